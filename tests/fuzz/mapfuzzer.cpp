// Takes hostile map data through levels, platforms, scene building, painting and hit testing.

#include "maptext.h"

#include <support/mappainter.h>

#include <nimbor/map/content/equipmentmodel.h>
#include <nimbor/map/content/gatemodel.h>
#include <nimbor/map/content/platformmodel.h>

#include <QGuiApplication>

#include <array>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

namespace {

constexpr int ScreenSide = 96;
// Bounds the time an input with many levels can take; level 0 is painted even beyond this count.
constexpr size_t MaxFloorsPainted = 3;

/** Draws every element in every way there is, with as many values as possible taken from its tags. */
constexpr char DemandingStyle[] = R"(
    line, relation { width: width; color: #ff0000; casing-width: 2; casing-color: #000000; text-position: line; }
    line[railway], line[barrier] { width: gauge; dashes: 2,2; casing-dashes: 0.2,1; linejoin: miter; }
    line[highway] { width: 4; linecap: round; casing-width: width; casing-linecap: round; }
    area { fill-color: #8000ff00; width: 1; color: #0000ff; text-position: center; }
    area[indoor], area[building] { casing-width: 0; }
    area[landuse] { fill-image: url("scrub.png"); fill-opacity: 0.5; }
    *:hovered::hover { width: 4px; color: #ff8000; opacity: 0.5; }
    * { text: name; max-width: 60; text-halo-color: #ffffff; text-halo-radius: 2; icon-image: amenity; }
    *[ref] { text: ref; shield-color: #0000ff; shield-casing-color: #ffffff; shield-casing-width: 1; }
    node[natural], node[width] { icon-image: "circle"; icon-width: diameter_crown; icon-height: width; }
    *[qv:closed] { icon-color: #808080; }
)";

void paintAndTap(TestSupport::MapPainter &map)
{
    map.paint();
    // Tests the middle of the screen, at 48 by 48 pixels. Nothing may be there, so the calls below
    // also have to cope with an empty element.
    const OSM::Element tapped = map.elementAt({ScreenSide / 2.0, ScreenSide / 2.0});
    (void)tapped.url();
    // Takes effect in the next paint, where the hover rule of DemandingStyle can then match.
    map.controller.setHoveredElement(tapped);
}

// Paints a floor in up to three views: zoomed out, close to its last element, and closer still to
// its first. A floor without elements gets the first view only, as front() and back() need at
// least one.
void explore(TestSupport::MapPainter &map, int level, const std::vector<OSM::Element> &elements)
{
    map.view.setLevel(level);
    map.view.setZoomLevel(0, {});
    paintAndTap(map);
    if (!elements.empty()) {
        map.lookAt(elements.back().center(), 18.3);
        paintAndTap(map);
        map.lookAt(elements.front().center(), 21);
        paintAndTap(map);
    }
}

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Never destroyed, since fonts and icons in other statics outlive it.
    [[maybe_unused]] static const auto *application = new QGuiApplication(*argc, *argv);
    // Hostile input would otherwise flood the log with warnings. A qFatal still aborts after the
    // handler returns, so failures are not hidden, only their text.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    // Parsing a stylesheet would take longer than all the rest, so the painters serve all inputs.
    static auto *const painters = [] {
        // The first painter keeps its default style and the second gets DemandingStyle. The lambda
        // runs once, on the first input, and the pair is never deleted.
        auto *both = new std::array{TestSupport::MapPainter({}, {ScreenSide, ScreenSide}),
                                    TestSupport::MapPainter({}, {ScreenSide, ScreenSide})};
        both->back().setStyleSheetText(DemandingStyle);
        return both;
    }();
    const MapData data = MapText::parse(bytes, size);

    PlatformModel platforms;
    platforms.setMapData(data);
    platforms.setDeparturePlatform(u"1"_s, Platform::Rail);
    GateModel gates;
    gates.setMapData(data);
    EquipmentModel equipment;
    equipment.setMapData(data);
    // Delivers events that are already queued before the overlays are built from the models.
    QCoreApplication::processEvents();
    ModelOverlaySource platformOverlay(&platforms, nullptr);
    ModelOverlaySource gateOverlay(&gates, nullptr);

    // The length of the input picks the style: 40 bytes go to the default one, 41 to
    // DemandingStyle. Adding or removing a single byte thus tries the same map in the other style.
    TestSupport::MapPainter &map = (*painters)[size % 2];
    map.setMapData(data);
    map.setOverlays({&platformOverlay, &gateOverlay, &equipment});
    size_t floors = 0;
    for (const auto &[level, elements] : data.levelMap()) {
        // The count goes up on the left of the or, so it advances for every level. With five
        // levels of which the fourth is level 0, the first four are painted and the fifth is
        // skipped.
        if (++floors <= MaxFloorsPainted || level.numericLevel() == 0) {
            explore(map, level.numericLevel(), elements);
        }
    }
    return 0;
}
