/*
 * Checks the bundled style sheets, icons and textures against one another. Some tests search the
 * text that textOfSheet() writes back from a parsed sheet for the artwork and selectors it names;
 * others have lookOf() evaluate a theme for an element made up of tags and compare the resulting
 * colours. The parsed sheets are shared, but each evaluation compiles its sheet for its own data
 * set, so a sheet serves only the data set it was last compiled for. Artwork is also painted and
 * judged by its pixels.
 */
#include <nimbor/map/scene/iconcache.h>
#include <nimbor/map/scene/stylevalues_p.h>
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

// The names keep their extension. A folder that does not exist gives an empty list rather than an
// error.
QStringList filesIn(const QString &folder)
{
    return QDir(u":/org.zarvo.nimborindoormap/assets/"_s + folder).entryList(QDir::Files);
}

QString textOfSheet(const QString &name)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Writing the parsed sheet back gives every rule the same layout, and the patterns in the
    // tests depend on it, such as "}" with a line break at the end of a rule.
    MapCSSParser().parse(name).write(&buffer);
    return QString::fromUtf8(buffer.data());
}

// Returns only the first group of each match, so a pattern must have one.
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
            // Alpha runs to 255, so the faintest edges of smoothed shapes do not count as ink.
            count += qAlpha(image.pixel(x, y)) > 32 ? 1 : 0;
        }
    }
    return count;
}

/** The colours that a theme gives an element with the tags "key=value,key=value", as an area or as a node. */
struct Look {
    // Invalid where the theme sets none; a place's icon is then not checked against its own fill.
    QColor fill;
    QColor icon;
    QColor casing;
    /** That of the icon, in screen pixels; its colour is that of the canvas's fill or text that contrasts more. */
    double iconCasingWidth = 0.0;
    QColor iconCasing;
    double iconOpacity = 1.0;
    bool iconShown = false;
};

/** Parsed once, and compiled against each data set. */
MapCSSStyle &sheet(const QString &name, OSM::DataSet &dataSet)
{
    // A std::map leaves its entries in place when others are added, so references returned earlier
    // stay valid.
    static std::map<QString, MapCSSStyle> sheets;
    auto it = sheets.find(name);
    if (it == sheets.end()) {
        it = sheets.emplace(name, MapCSSParser().parse(name)).first;
    }
    // Repeated for a sheet that is already known too, because callers bring a new data set with
    // tag keys of its own.
    it->second.compile(dataSet);
    return it->second;
}

/** The canvas's fill and text colour on @p level. */
std::pair<QColor, QColor> canvasOf(const QString &theme, int level = 0)
{
    OSM::DataSet dataSet;
    MapCSSResult result;
    sheet(theme, dataSet).evaluateCanvas(MapCSSState{.zoomLevel = 21.0, .floorLevel = level}, result);
    // The theme must set both colours on its canvas, as the two declarations are read directly.
    return {result[{}].declaration(MapCSSProperty::FillColor)->colorValue(),
            result[{}].declaration(MapCSSProperty::TextColor)->colorValue()};
}

Look lookOf(const QString &theme, const QByteArray &tags, double zoom = 20.0, bool area = true, int level = 0)
{
    OSM::DataSet dataSet;
    // The node list ends with the node it starts with, which closes the way so that it can be an
    // area.
    OSM::Way way{1, {}, {1, 2, 3, 1}, {}};
    OSM::Node node{.id = 1};
    for (const QByteArray &tag : tags.split(',')) {
        const QByteArrayList parts = tag.split('=');
        // Only the chosen element gets the tags; the other stays bare and is not evaluated.
        OSM::setTagValue(area ? way.tags : node.tags, dataSet.makeTagKey(parts.first().constData()), parts.last());
    }
    const MapCSSStyle &style = sheet(theme, dataSet);
    MapCSSState state{area ? OSM::Element(&way) : OSM::Element(&node), zoom, level};
    OpeningHoursCache openingHours;
    openingHours.setMapData(MapData());
    // The state "opening_hours=off" is closed at whatever time the test runs, so the range can
    // start now.
    openingHours.setTimeRange(QDateTime::currentDateTimeUtc(), QDateTime::currentDateTimeUtc().addSecs(3600));
    state.openingHours = &openingHours;
    style.initializeState(state);
    MapCSSResult result;
    style.evaluate(state, result);
    const auto declaration = [&](MapCSSProperty property) { return result[{}].declaration(property); };
    const auto color = [&](MapCSSProperty property) {
        const auto *found = declaration(property);
        return found ? found->colorValue() : QColor();
    };
    Look look{.fill = color(MapCSSProperty::FillColor),
              .icon = color(MapCSSProperty::IconColor),
              .casing = color(MapCSSProperty::CasingColor),
              .iconOpacity = StyleValues::opacity(declaration(MapCSSProperty::IconOpacity))};
    // An icon faded to nothing counts as not shown, and then does not take the canvas's text
    // colour below.
    look.iconShown = declaration(MapCSSProperty::IconImage) && look.iconOpacity > 0;
    // Without a declared width it stays 0, and the contrast test then ignores the casing.
    if (const auto *width = declaration(MapCSSProperty::IconCasingWidth)) {
        look.iconCasingWidth = width->doubleValue();
    }
    // This compiles the same shared sheet for another data set, so it may only run after the
    // element has been evaluated.
    const auto [canvasFill, canvasText] = canvasOf(theme, level);
    if (look.iconShown && !look.icon.isValid()) {
        // An icon without a colour of its own takes the text colour of the canvas.
        look.icon = canvasText;
    }
    look.iconCasing = declaration(MapCSSProperty::IconCasingColor)
                          ? color(MapCSSProperty::IconCasingColor)
                          : StyleValues::moreContrasting(look.icon, canvasFill, canvasText);
    return look;
}

/** The colour that a theme gives a closed way with the tags "key=value,key=value" at zoom 20. */
QString colorOf(const QString &theme, const QByteArray &tags, MapCSSProperty property)
{
    const Look look = lookOf(theme, tags);
    // Any property other than the first two reads the casing, so callers pass only FillColor,
    // IconColor or CasingColor.
    const QColor color = property == MapCSSProperty::FillColor   ? look.fill
                         : property == MapCSSProperty::IconColor ? look.icon
                                                                 : look.casing;
    // The name has the form "#rrggbb" without alpha, so the expected colours say nothing about
    // translucency. An unset colour gives an empty text, which matches no expectation.
    return color.isValid() ? color.name() : QString();
}

QImage paintIcon(const QString &name, const QColor &color)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and inkedPixels() would count what happened to be there.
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
    // Runs before every test because the setting lasts for one test function only. It turns each
    // warning into a failure.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void sheetsParseAndCompileWithoutWarning()
    {
        for (const auto name : {"ombrel-light", "ombrel-dark", "ombrel-common", "platform-overlay", "diagnostic"}) {
            MapCSSParser parser;
            auto style = parser.parse(QString::fromLatin1(name));
            QVERIFY2(!parser.hasError(), qPrintable(parser.errorMessage()));
            OSM::DataSet dataSet;
            // Compiling returns nothing to check here; a warning from it fails the test through
            // init().
            style.compile(dataSet);
        }
    }

    void themesNameOnlyArtworkThatExists()
    {
        const auto text = textOfSheet(u"ombrel-light"_s) + textOfSheet(u"ombrel-dark"_s);
        // The dot does not match a line break, so each match stays within one declaration's line.
        auto icons = captures(text, u"icon-image: \"(.*)\""_s);
        // An icon named by a tag is safe only if each selector of its rule fixes the value of that tag.
        for (const auto &rule : text.split(u"}\n"_s)) {
            // A name without quotes is a tag key. For "icon-image: amenity;" the selector
            // [amenity=cafe] requires cafe.svg, while a bare [amenity] yields no value and fails.
            for (const auto &key : captures(rule, u"icon-image: ([\\w:]+);"_s)) {
                for (const auto &selector : rule.section(u'{', 0, 0).split(u',')) {
                    const auto values = captures(selector, u"\\[%1=\"?(\\w+)"_s.arg(key));
                    QVERIFY2(!values.isEmpty(), qPrintable(selector));
                    icons += values;
                }
            }
        }
        // Guards against patterns that find nothing, with which the loop below would pass
        // untested.
        QVERIFY(!icons.isEmpty());
        const auto iconFiles = filesIn(u"icons"_s);
        for (const auto &icon : std::as_const(icons)) {
            QVERIFY2(iconFiles.contains(icon + u".svg"_s), qPrintable(icon));
        }

        auto textures = captures(text, u"fill-image: \"(.*)\""_s);
        textures.removeDuplicates();
        textures.sort();
        // Compared both ways, unlike the icons: a texture that no theme uses fails as well as one
        // that is missing.
        QCOMPARE(textures, filesIn(u"textures"_s));
    }

    void specificRulesWinOverGeneralOnes()
    {
        using enum MapCSSProperty;
        // Each row has tags that a general and a narrower rule can both match. The lift in the
        // first row is green, and the same lift with realtime_status=0 must turn to "#ed1515".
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

    /**
     * An icon must stand out, by 3:1, from the floor it lies on, or else from its casing. A place's icon lies on the
     * fill of its own room or area, and a node's on any floor: every element that a theme gives an icon is tried as a
     * room and as an indoor area with the same tags, and as a node on each floor, open, closed and with live states.
     * Tree crowns and shrubs are a faint shade over the ground, not things to find, and are left out.
     */
    void iconsStandOutFromTheirFloor_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << u"ombrel-light"_s;
        QTest::newRow("dark") << u"ombrel-dark"_s;
    }
    void iconsStandOutFromTheirFloor()
    {
        QFETCH(QString, theme);
        QList<QByteArray> places;
        QList<QByteArray> nodes;
        for (const auto &rule : textOfSheet(theme).split(u"}\n"_s)) {
            if (!rule.contains(u"icon-image:"_s)) {
                continue;
            }
            for (const auto &selector : rule.section(u'{', 0, 0).split(u',')) {
                QByteArrayList tags;
                // Turns the conditions of a selector into tags: [amenity=cafe][access] gives
                // "amenity=cafe" and "access=yes". Conditions with another operator, such as !=,
                // do not match the pattern and are passed over.
                for (const auto &match :
                     QRegularExpression(u"\\[([\\w:]+)(?:=\"?([\\w:]+)\"?)?\\]"_s).globalMatch(selector)) {
                    tags.push_back(
                        (match.captured(1) + u'=' + (match.hasCaptured(2) ? match.captured(2) : u"yes"_s)).toUtf8());
                }
                static const QRegularExpression placeKeys(u"^(amenity|leisure|office|room|shop|tourism)="_s);
                // Cuts the selector at the first '|', '[' or '.', so "node|z18-[amenity=cafe]"
                // leaves "node". A "*" selector can land in both lists.
                const QString type = selector.trimmed().section(u'|', 0, 0).section(u'[', 0, 0).section(u'.', 0, 0);
                if (tags.isEmpty()) {
                    continue;
                }
                if (QString::fromUtf8(tags.first()).contains(placeKeys) && type != u"node"_s) {
                    places.push_back(tags.join(','));
                }
                if (type == u"*"_s || type == u"node"_s) {
                    nodes.push_back(tags.join(','));
                }
            }
        }
        for (auto *list : {&places, &nodes}) {
            // std::unique removes only neighbouring duplicates, so the list has to be sorted
            // first.
            std::ranges::sort(*list);
            list->erase(std::unique(list->begin(), list->end()), list->end());
        }
        // These lower bounds show that the selectors were really found and read.
        QVERIFY(places.size() > 100);
        QVERIFY(nodes.size() > 150);

        struct Floor {
            QByteArray name;
            QColor fill;
            int level;
        };
        std::vector<Floor> floors;
        for (const int level : {-10, 0, 10}) {
            // The canvases come first and in this order, because the blending below takes
            // floors[1] as the canvas on level 0.
            floors.push_back({"canvas on " + QByteArray::number(level), canvasOf(theme, level).first, level});
        }
        for (const char *tags :
             {"indoor=corridor", "indoor=area", "indoor=room,room=corridor", "highway=pedestrian,area=yes",
              "highway=pedestrian,area=yes,indoor=yes", "indoor=room", "indoor=room,shop=ticket",
              "indoor=room,tourism=information", "indoor=room,amenity=toilets", "indoor=room,room=shower",
              "indoor=room,access=private", "indoor=room,shop=vacant", "indoor=room,elevator=yes",
              "indoor=room,elevator=yes,qv:realtime_status=0", "indoor=room,elevator=yes,qv:realtime_status=1",
              "railway=platform", "amenity=parking", "building=yes", "indoor=yes"}) {
            QColor fill = lookOf(theme, tags, 21.0).fill;
            // A translucent fill shows the canvas through it.
            const QColor canvas = floors[1].fill;
            // Weighs each channel by the alpha: with alpha 0.5, red 1.0 over a canvas of 0.8 gives
            // 0.9.
            const double alpha = fill.alphaF();
            fill = QColor::fromRgbF(float(fill.redF() * alpha + canvas.redF() * (1 - alpha)),
                                    float(fill.greenF() * alpha + canvas.greenF() * (1 - alpha)),
                                    float(fill.blueF() * alpha + canvas.blueF() * (1 - alpha)));
            floors.push_back({tags, fill, 0});
        }

        QStringList failures;
        int pairs = 0;
        const auto check = [&](const QByteArray &tags, const QByteArray &floor, const QColor &fill, const Look &icon) {
            // Returns before the count goes up, so pairs holds only the combinations that were
            // compared.
            if (!icon.iconShown || icon.iconOpacity < 1.0 || !fill.isValid()) {
                return;
            }
            ++pairs;
            double ratio = StyleValues::contrastRatio(icon.icon, fill);
            // A casing at least one pixel wide can save an icon: at 2.1:1 against the floor but
            // 4.5:1 against its casing, the better ratio counts and it passes.
            if (icon.iconCasingWidth >= 1.0) {
                ratio = std::max(ratio, StyleValues::contrastRatio(icon.icon, icon.iconCasing));
            }
            if (ratio < 3.0) {
                failures.push_back(
                    u"%1 on %2: %3 on %4 is %5:1"_s
                        .arg(QLatin1StringView(tags), QLatin1StringView(floor), icon.icon.name(), fill.name())
                        .arg(ratio, 0, 'f', 2));
            }
        };
        // Each state starts with a comma because it is appended to tags: "amenity=cafe" becomes
        // "amenity=cafe,access=private".
        const char *states[] = {"",
                                ",opening_hours=off",
                                ",access=private",
                                ",qv:realtime_status=0",
                                ",qv:realtime_status=1",
                                ",qv:realtime_available=0",
                                ",qv:realtime_available=3"};
        for (const char *state : states) {
            for (const QByteArray &place : std::as_const(places)) {
                const QByteArray tags = place + state;
                for (const char *indoor : {"indoor=room,", "indoor=area,"}) {
                    const Look look = lookOf(theme, indoor + tags, 21.0);
                    check(indoor + tags, "itself", look.fill, look);
                }
            }
            for (const QByteArray &node : std::as_const(nodes)) {
                const QByteArray tags = node + state;
                // The look of a node depends on the level but not on the floor beneath it, so the
                // 22 floors need only three evaluations.
                std::map<int, Look> onLevel;
                for (const Floor &floor : floors) {
                    if (!onLevel.contains(floor.level)) {
                        onLevel[floor.level] = lookOf(theme, tags, 21.0, false, floor.level);
                    }
                    check(tags, floor.name, floor.fill, onLevel[floor.level]);
                }
            }
        }
        // Without this the test could pass because check() had skipped nearly everything.
        QVERIFY(pairs > 10000);
        // Shows that closing a shop really changes its icon's colour, so the closed state above is
        // a case of its own.
        QCOMPARE_NE(lookOf(theme, "shop=clothes,opening_hours=off", 21.0).icon,
                    lookOf(theme, "shop=clothes", 21.0).icon);
        // Failures are collected and reported together, so one run names every pair that falls
        // short.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    void iconsAreVisibleRecolouredAndDistinct()
    {
        QList<QImage> seen;
        for (const auto &file : filesIn(u"icons"_s)) {
            // Drops ".svg", since icons are looked up without their extension.
            const auto image = paintIcon(file.chopped(4), Qt::red);
            QVERIFY2(inkedPixels(image) > 30, qPrintable(file));
            for (int i = 0; i < 16 * 16; ++i) {
                const auto pixel = image.pixel(i % 16, i / 16);
                // Pixels at least half opaque must be almost pure red, which shows that the
                // requested colour reached the whole drawing. Fainter edge pixels are exempt.
                QVERIFY2(qAlpha(pixel) < 128 || qRed(pixel) > 240, qPrintable(file));
            }
            // Compared with every earlier icon, so two that look the same at 16 by 16 pixels fail,
            // whatever their names.
            QVERIFY2(!seen.contains(image), qPrintable(file));
            seen.push_back(image);
        }
        // Adding or removing an icon means changing this number.
        QCOMPARE(seen.size(), 186);
    }

    void texturesAreVisibleButSparse()
    {
        for (const auto &file : filesIn(u"textures"_s)) {
            const auto image = TextureCache().lookup(file);
            const auto inked = inkedPixels(image);
            // Less than a quarter may be inked: a texture of 64 by 64 pixels passes with 1 to
            // 1023. An image without pixels fails the first condition.
            QVERIFY2(inked > 0 && inked < image.width() * image.height() / 4, qPrintable(file));
        }
    }
};

// Painting icons calls for a GUI application, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(AssetsTest)

#include "assetstest.moc"
