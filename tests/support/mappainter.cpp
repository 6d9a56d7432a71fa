/*
 * Turns map data into a scene and the scene into an image, with one view, controller and style
 * kept between calls. Each change of data, style or overlays compiles the style against the
 * current data set before the next scene update. Painting brings the scene up to date itself,
 * while finding an element reads the scene as the last update left it.
 */
#include "mappainter.h"

#include <nimbor/map/renderer/hitdetector.h>
#include <nimbor/map/style/mapcssparser.h>

#include <QPainter>
#include <QTemporaryFile>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

namespace TestSupport {

MapPainter::MapPainter(const MapData &data, QSize screenSize)
{
    view.setScreenSize(screenSize);
    controller.setView(&view);
    setMapData(data);
}

void MapPainter::setMapData(const MapData &newData)
{
    // The copy comes first, because the bounding box, the controller and the style all read the
    // member.
    data = newData;
    view.setSceneBoundingBox(data.boundingBox());
    controller.setMapData(data);
    m_style.compile(data.dataSet());
}

void MapPainter::setStyleSheet(const QString &name)
{
    MapCSSParser parser;
    m_style = parser.parse(name);
    if (parser.hasError()) {
        qFatal("%s", qPrintable(parser.errorMessage()));
    }
    // A newly parsed style knows nothing of the data set yet, so it is compiled before the
    // controller gets it.
    m_style.compile(data.dataSet());
    controller.setStyleSheet(&m_style);
    m_hasStyle = true;
}

void MapPainter::setStyleSheetText(const QByteArray &mapCss)
{
    QTemporaryFile file;
    // The parser opens the file by name, so bytes still buffered in this handle would be missing
    // without the flush.
    if (!file.open() || file.write(mapCss) != mapCss.size() || !file.flush()) {
        qFatal("Cannot write a stylesheet: %s", qPrintable(file.errorString()));
    }
    setStyleSheet(file.fileName());
}

void MapPainter::setOverlays(const std::vector<AbstractOverlaySource *> &overlays)
{
    for (AbstractOverlaySource *overlay : overlays) {
        // The view is the context object, as this class is no QObject; the connection ends with
        // it.
        QObject::connect(overlay, &AbstractOverlaySource::reset, &view, [this] { m_style.compile(data.dataSet()); });
    }
    m_style.compile(data.dataSet());
    controller.setOverlaySources({overlays.begin(), overlays.end()});
}

void MapPainter::setDevicePixelRatio(double ratio)
{
    view.setDeviceTransform(QTransform::fromScale(ratio, ratio));
}

void MapPainter::lookAt(OSM::Coordinate center, double zoom)
{
    view.setZoomLevel(zoom, {});
    // Centering comes last, so that the zoom cannot move the coordinate away from the middle.
    view.centerOnGeoCoordinate({center.lonF(), center.latF()});
}

const SceneGraph &MapPainter::updateScene()
{
    // The default is parsed only if no test has set a style by the first update.
    if (!m_hasStyle) {
        setStyleSheet(u"ombrel-light"_s);
    }
    controller.updateScene(sceneGraph);
    return sceneGraph;
}

const QImage &MapPainter::paint()
{
    // The image is in device pixels: a screen of 800 by 800 at a ratio of 2 needs 1600 by 1600.
    const QSize size = view.deviceTransform().mapRect(QRect(0, 0, view.screenWidth(), view.screenHeight())).size();
    if (m_image.size() != size) {
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
    }
    QPainter painter(&m_image);
    m_renderer.setPainter(&painter);
    m_renderer.render(updateScene(), &view);
    return m_image;
}

QPoint MapPainter::pixelOf(OSM::Coordinate coordinate) const
{
    return view.deviceTransform().map(view.mapSceneToScreen(View::mapGeoToScene(coordinate))).toPoint();
}

OSM::Element MapPainter::elementAt(QPointF screenPos) const
{
    // Screen positions are not scaled by the device pixel ratio, unlike the result of pixelOf().
    const SceneGraphItem *item = HitDetector().itemAt(screenPos, sceneGraph, &view);
    return item ? item->element : OSM::Element();
}

}
