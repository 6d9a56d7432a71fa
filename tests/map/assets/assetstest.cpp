#include <nimbor/map/scene/iconcache.h>
#include <nimbor/map/scene/texturecache.h>
#include <nimbor/map/style/mapcssdeclaration.h>
#include <nimbor/map/style/mapcssparser.h>
#include <nimbor/map/style/mapcssresult.h>
#include <nimbor/map/style/mapcssstate.h>
#include <nimbor/map/style/mapcssstyle.h>
#include <nimbor/map/style/openinghourscache.h>
#include <nimbor/osm/dataset.h>

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(u":/org.zarvo.nimborindoormap/assets/"_s + folder).entryList(QDir::Files);
}

QString textOfSheet(const QString &name)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    MapCSSParser().parse(name).write(&buffer);
    return QString::fromUtf8(buffer.data());
}

QStringList captures(const QString &text, const QString &pattern)
{
    QStringList result;
    for (const auto &match : QRegularExpression(pattern).globalMatch(text)) {
        result.push_back(match.captured(1));
    }
    return result;
}

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 32 ? 1 : 0;
        }
    }
    return count;
}

/** The colours that a theme gives an element with the tags "key=value,key=value", as an area or as a node. */
struct Look {
    QColor fill;
    QColor icon;
    QColor casing;
    bool iconShown = false;
};

Look lookOf(const QString &theme, const QByteArray &tags, double zoom = 20.0, bool area = true)
{
    OSM::DataSet dataSet;
    OSM::Way way{1, {}, {1, 2, 3, 1}, {}};
    OSM::Node node{.id = 1};
    for (const QByteArray &tag : tags.split(',')) {
        const QByteArrayList parts = tag.split('=');
        OSM::setTagValue(area ? way.tags : node.tags, dataSet.makeTagKey(parts.first().constData()), parts.last());
    }
    auto style = MapCSSParser().parse(theme);
    style.compile(dataSet);
    MapCSSState state{area ? OSM::Element(&way) : OSM::Element(&node), zoom};
    OpeningHoursCache openingHours;
    openingHours.setMapData(MapData());
    openingHours.setTimeRange(QDateTime::currentDateTimeUtc(), QDateTime::currentDateTimeUtc().addSecs(3600));
    state.openingHours = &openingHours;
    style.initializeState(state);
    MapCSSResult result;
    style.evaluate(state, result);
    const auto color = [&](MapCSSProperty property) {
        const auto *declaration = result[{}].declaration(property);
        return declaration ? declaration->colorValue() : QColor();
    };
    const auto *opacity = result[{}].declaration(MapCSSProperty::IconOpacity);
    const bool iconShown =
        result[{}].declaration(MapCSSProperty::IconImage) && (!opacity || opacity->doubleValue() > 0);
    Look look{color(MapCSSProperty::FillColor), color(MapCSSProperty::IconColor), color(MapCSSProperty::CasingColor),
              iconShown};
    if (iconShown && !look.icon.isValid()) {
        // An icon without a colour of its own takes the text colour of the canvas.
        style.evaluateCanvas(MapCSSState{{}, zoom}, result);
        look.icon = color(MapCSSProperty::TextColor);
    }
    return look;
}

/** The colour that a theme gives a closed way with the tags "key=value,key=value" at zoom 20. */
QString colorOf(const QString &theme, const QByteArray &tags, MapCSSProperty property)
{
    const Look look = lookOf(theme, tags);
    const QColor color = property == MapCSSProperty::FillColor   ? look.fill
                         : property == MapCSSProperty::IconColor ? look.icon
                                                                 : look.casing;
    return color.isValid() ? color.name() : QString();
}

/** The contrast ratio of two colours, from their relative luminance as the web's accessibility guidelines define it. */
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &color) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QImage paintIcon(const QString &name, const QColor &color)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    IconCache().lookup({name, QSizeF(-1, -1), color}).paint(&painter, image.rect());
    return image;
}

}

class AssetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void sheetsParseAndCompileWithoutWarning()
    {
        for (const auto name : {"ombrel-light", "ombrel-dark", "ombrel-common", "platform-overlay", "diagnostic"}) {
            MapCSSParser parser;
            auto style = parser.parse(QString::fromLatin1(name));
            QVERIFY2(!parser.hasError(), qPrintable(parser.errorMessage()));
            OSM::DataSet dataSet;
            style.compile(dataSet);
        }
    }

    void themesNameOnlyArtworkThatExists()
    {
        const auto text = textOfSheet(u"ombrel-light"_s) + textOfSheet(u"ombrel-dark"_s);
        auto icons = captures(text, u"icon-image: \"(.*)\""_s);
        // An icon named by a tag is safe only if each selector of its rule fixes the value of that tag.
        for (const auto &rule : text.split(u"}\n"_s)) {
            for (const auto &key : captures(rule, u"icon-image: ([\\w:]+);"_s)) {
                for (const auto &selector : rule.section(u'{', 0, 0).split(u',')) {
                    const auto values = captures(selector, u"\\[%1=\"?(\\w+)"_s.arg(key));
                    QVERIFY2(!values.isEmpty(), qPrintable(selector));
                    icons += values;
                }
            }
        }
        QVERIFY(!icons.isEmpty());
        const auto iconFiles = filesIn(u"icons"_s);
        for (const auto &icon : std::as_const(icons)) {
            QVERIFY2(iconFiles.contains(icon + u".svg"_s), qPrintable(icon));
        }

        auto textures = captures(text, u"fill-image: \"(.*)\""_s);
        textures.removeDuplicates();
        textures.sort();
        QCOMPARE(textures, filesIn(u"textures"_s));
    }

    void specificRulesWinOverGeneralOnes()
    {
        using enum MapCSSProperty;
        const struct {
            const char *tags;
            MapCSSProperty property;
            const char *light;
            const char *dark;
        } cases[] = {
            {"indoor=room,highway=elevator", FillColor, "#006e28", "#27ae60"},
            {"indoor=room,highway=elevator,qv:realtime_status=0", FillColor, "#ed1515", "#ed1515"},
            {"indoor=room,amenity=toilets,access=private", FillColor, "#888786", "#4d4d4d"},
            {"highway=steps,conveying=forward,qv:realtime_status=1", CasingColor, "#27ae60", "#11d116"},
            {"railway=rail,service=yard", CasingColor, "#7f8c8d", "#7f8c8d"},
            {"amenity=parking,access=private", IconColor, "#7f8c8d", "#bdc3c7"},
            {"amenity=bicycle_rental,qv:realtime_available=0", IconColor, "#da4453", "#da4453"},
            {"amenity=vending_machine,vending=public_transport_tickets", IconColor, "#fcfcfc", "#fcfcfc"},
        };
        for (const auto &[tags, property, light, dark] : cases) {
            QVERIFY2(colorOf(u"ombrel-light"_s, tags, property) == QLatin1StringView(light), tags);
            QVERIFY2(colorOf(u"ombrel-dark"_s, tags, property) == QLatin1StringView(dark), tags);
        }
    }

    /** A place's icon sits on the fill of its own room or area, or of the room that holds its node, and must stand
     *  out from it: every element that the dark theme gives an icon is tried as a room, as an indoor area and as a
     *  node in a room with the same tags, open and closed. Signposts, monuments and the like are not places. */
    void darkIconsStandOutFromRooms()
    {
        const QString theme = u"ombrel-dark"_s;
        QList<QByteArray> places;
        for (const auto &rule : textOfSheet(theme).split(u"}\n"_s)) {
            if (!rule.contains(u"icon-image:"_s)) {
                continue;
            }
            for (const auto &selector : rule.section(u'{', 0, 0).split(u',')) {
                QByteArrayList tags;
                for (const auto &match :
                     QRegularExpression(u"\\[([\\w:]+)(?:=\"?([\\w:]+)\"?)?\\]"_s).globalMatch(selector)) {
                    tags.push_back(
                        (match.captured(1) + u'=' + (match.hasCaptured(2) ? match.captured(2) : u"yes"_s)).toUtf8());
                }
                static const QRegularExpression placeKeys(u"^(amenity|leisure|office|room|shop|tourism)="_s);
                if (!tags.isEmpty() && QString::fromUtf8(tags.first()).contains(placeKeys)
                    && !selector.trimmed().startsWith(u"node"_s)) {
                    places.push_back(tags.join(','));
                }
            }
        }
        std::ranges::sort(places);
        places.erase(std::unique(places.begin(), places.end()), places.end());
        QVERIFY(places.size() > 100);

        QStringList failures;
        int pairs = 0;
        const auto check = [&](const QByteArray &tags, const Look &on, const Look &icon) {
            if (!icon.iconShown || !on.fill.isValid()) {
                return;
            }
            ++pairs;
            const double ratio = contrast(icon.icon, on.fill);
            if (ratio < 3.0) {
                failures.push_back(
                    u"%1: %2 on %3 is %4:1"_s.arg(QLatin1StringView(tags), icon.icon.name(), on.fill.name())
                        .arg(ratio, 0, 'f', 2));
            }
        };
        for (const QByteArray &place : std::as_const(places)) {
            for (const char *state : {"", ",opening_hours=off"}) {
                const QByteArray tags = place + state;
                const Look room = lookOf(theme, "indoor=room," + tags, 21.0);
                check("indoor=room," + tags, room, room);
                check("indoor=room," + tags + " (node)", room, lookOf(theme, tags, 21.0, false));
                const Look area = lookOf(theme, "indoor=area," + tags, 21.0);
                check("indoor=area," + tags, area, area);
            }
        }
        QVERIFY(pairs > 300);
        QCOMPARE_NE(lookOf(theme, "shop=clothes,opening_hours=off", 21.0).icon,
                    lookOf(theme, "shop=clothes", 21.0).icon);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    void iconsAreVisibleRecolouredAndDistinct()
    {
        QList<QImage> seen;
        for (const auto &file : filesIn(u"icons"_s)) {
            const auto image = paintIcon(file.chopped(4), Qt::red);
            QVERIFY2(inkedPixels(image) > 30, qPrintable(file));
            for (int i = 0; i < 16 * 16; ++i) {
                const auto pixel = image.pixel(i % 16, i / 16);
                QVERIFY2(qAlpha(pixel) < 128 || qRed(pixel) > 240, qPrintable(file));
            }
            QVERIFY2(!seen.contains(image), qPrintable(file));
            seen.push_back(image);
        }
        QCOMPARE(seen.size(), 186);
    }

    void texturesAreVisibleButSparse()
    {
        for (const auto &file : filesIn(u"textures"_s)) {
            const auto image = TextureCache().lookup(file);
            const auto inked = inkedPixels(image);
            QVERIFY2(inked > 0 && inked < image.width() * image.height() / 4, qPrintable(file));
        }
    }
};

QTEST_MAIN(AssetsTest)

#include "assetstest.moc"
