#pragma once

#include <nimbor/map/content/overlaysource.h>
#include <nimbor/map/loader/mapdata.h>
#include <nimbor/map/renderer/painterrenderer.h>
#include <nimbor/map/scene/scenecontroller.h>
#include <nimbor/map/scene/scenegraph.h>
#include <nimbor/map/scene/view.h>
#include <nimbor/map/style/mapcssstyle.h>

#include <QImage>

namespace TestSupport {

/**
 * Paints map data with overlays to an image, as the map item would. Link MapTestSupport for it.
 *
 * It starts on floor 0 in the light style, with the map filling the screen. Change the floor through the view.
 */
class MapPainter
{
public:
    explicit MapPainter(const NimborIndoorMap::MapData &data, QSize screenSize = {800, 800});

    void setMapData(const NimborIndoorMap::MapData &newData);
    /** A built-in name such as "ombrel-dark", or a path. These end the program if the sheet does not parse. */
    void setStyleSheet(const QString &name);
    void setStyleSheetText(const QByteArray &mapCss);
    /** Not owned. */
    void setOverlays(const std::vector<NimborIndoorMap::AbstractOverlaySource *> &overlays);
    void setDevicePixelRatio(double ratio);
    void lookAt(OSM::Coordinate center, double zoom);

    /** Brings the scene up to date without painting it. */
    const NimborIndoorMap::SceneGraph &updateScene();
    /** The next call paints into the same image, so copy it to keep it. */
    const QImage &paint();

    /** Where @p coordinate is in the image. */
    [[nodiscard]] QPoint pixelOf(OSM::Coordinate coordinate) const;
    /** What a tap would find in the scene as it is. */
    [[nodiscard]] OSM::Element elementAt(QPointF screenPos) const;

    NimborIndoorMap::MapData data;
    NimborIndoorMap::View view;
    NimborIndoorMap::SceneGraph sceneGraph;
    NimborIndoorMap::SceneController controller;

private:
    NimborIndoorMap::MapCSSStyle m_style;
    bool m_hasStyle = false;
    NimborIndoorMap::PainterRenderer m_renderer;
    QImage m_image;
};

}
