#include <nimbor/map/scene/iconcache.h>
#include <nimbor/map/scene/texturecache.h>
#include <nimbor/map/style/mapcssdeclaration.h>
#include <nimbor/map/style/mapcssparser.h>
#include <nimbor/map/style/mapcssresult.h>
#include <nimbor/map/style/mapcssstate.h>
#include <nimbor/map/style/mapcssstyle.h>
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

/** The colour that a theme gives a closed way with the tags "key=value,key=value" at zoom 20. */
QString colorOf(const QString &theme, const QByteArray &tags, MapCSSProperty property)
{
    OSM::DataSet dataSet;
    OSM::Way way{1, {}, {1, 2, 3, 1}, {}};
    for (const QByteArray &tag : tags.split(',')) {
        const QByteArrayList parts = tag.split('=');
        OSM::setTagValue(way.tags, dataSet.makeTagKey(parts.first().constData()), parts.last());
    }
    auto style = MapCSSParser().parse(theme);
    style.compile(dataSet);
    MapCSSState state{&way, 20.0};
    style.initializeState(state);
    MapCSSResult result;
    style.evaluate(state, result);
    const auto *declaration = result[{}].declaration(property);
    return declaration ? declaration->colorValue().name() : QString();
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

    /** A place's icon sits on the fill of its room, and must stand out from it. */
    void darkIconsStandOutFromRooms()
    {
        using enum MapCSSProperty;
        const QColor room(colorOf(u"ombrel-dark"_s, "indoor=room", FillColor));
        for (const char *tags : {"shop=clothes", "shop=bakery", "amenity=bank", "amenity=cafe", "amenity=pharmacy",
                                 "amenity=parking", "leisure=fitness_centre", "amenity=bank,qv:closed=yes",
                                 "shop=clothes,qv:closed=yes", "tourism=information"}) {
            const QColor icon(colorOf(u"ombrel-dark"_s, QByteArray("indoor=room,") + tags, IconColor));
            QVERIFY2(icon.isValid(), tags);
            QVERIFY2(contrast(icon, room) >= 3.0,
                     qPrintable(u"%1: %2 on %3 is %4:1"_s.arg(QLatin1StringView(tags), icon.name(), room.name())
                                    .arg(contrast(icon, room), 0, 'f', 2)));
        }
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
