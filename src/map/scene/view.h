#pragma once

#include <nimbor/map/export.h>
#include <nimbor/osm/coordinate.h>

#include <QDateTime>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QTransform>

namespace NimborIndoorMap {

/**
 * How the map is looked at: the visible part of the scene, the floor and the time range.
 *
 * Positions come in three kinds. Geographic ones are degrees. Scene coordinates are spherical Mercator on a square of
 * 256 by 256 units, with y growing southwards. Screen coordinates are logical pixels, before the device transform.
 * Until the view has a screen size and a scene box with an area it shows nothing, and its zoom and pan values are 0.
 */
class NIMBORINDOORMAP_EXPORT View : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double panX READ panX NOTIFY transformationChanged)
    Q_PROPERTY(double panY READ panY NOTIFY transformationChanged)
    Q_PROPERTY(double panWidth READ panWidth NOTIFY transformationChanged)
    Q_PROPERTY(double panHeight READ panHeight NOTIFY transformationChanged)
    Q_PROPERTY(int floorLevel READ level WRITE setLevel NOTIFY floorLevelChanged)
    Q_PROPERTY(QRectF viewport READ viewport NOTIFY transformationChanged)
    Q_PROPERTY(double zoomLevel READ zoomLevel NOTIFY transformationChanged)
    Q_PROPERTY(QDateTime beginTime READ beginTime WRITE setBeginTime NOTIFY timeChanged)
    Q_PROPERTY(QDateTime endTime READ endTime WRITE setEndTime NOTIFY timeChanged)

public:
    explicit View(QObject *parent = nullptr);

    [[nodiscard]] static QPointF mapGeoToScene(OSM::Coordinate coordinate);
    /** The null rectangle for an invalid box. */
    [[nodiscard]] static QRectF mapGeoToScene(OSM::BoundingBox box);
    [[nodiscard]] static OSM::Coordinate mapSceneToGeo(QPointF scenePos);
    Q_INVOKABLE static OSM::BoundingBox mapSceneToGeo(const QRectF &box);

    /** -1 until the size is known. */
    [[nodiscard]] int screenWidth() const { return m_screenSize.width(); }
    [[nodiscard]] int screenHeight() const { return m_screenSize.height(); }
    /** Keeps the scale. Ignores a size without area. */
    void setScreenSize(QSize size);

    [[nodiscard]] QRectF sceneBoundingBox() const { return m_sceneBoundingBox; }
    /** A box other than the current one also resets the viewport, so that the scene fills the screen. */
    void setSceneBoundingBox(OSM::BoundingBox box);
    void setSceneBoundingBox(const QRectF &box);

    /** The visible part of the scene, in scene coordinates. */
    [[nodiscard]] QRectF viewport() const { return m_viewport; }
    void setViewport(const QRectF &viewport);
    /** @p viewport, shrunk and moved so that it shows as little beyond the scene as it can. */
    [[nodiscard]] QRectF constrainedViewport(QRectF viewport) const;
    /** Constrains the viewport without updating the transforms or emitting a signal. */
    void constrainViewToScene();
    /** The viewport at @p zoom (21 at most) that keeps the scene point under @p screenCenter in place. */
    [[nodiscard]] QRectF viewportForZoom(double zoom, QPointF screenCenter) const;

    /** Each step up doubles the scale. */
    [[nodiscard]] double zoomLevel() const;
    Q_INVOKABLE void setZoomLevel(double zoom, QPointF screenCenter);

    /** The floor shown, in tenths of a floor. */
    [[nodiscard]] int level() const { return m_floorLevel; }
    void setLevel(int level);

    [[nodiscard]] QPointF mapSceneToScreen(QPointF scenePos) const;
    [[nodiscard]] QRectF mapSceneToScreen(const QRectF &sceneRect) const;
    Q_INVOKABLE QPointF mapScreenToScene(QPointF screenPos) const;
    [[nodiscard]] QTransform sceneToScreenTransform() const { return m_sceneToScreen; }

    /** From screen coordinates to those of the paint device: a scale by the device pixel ratio. */
    [[nodiscard]] QTransform deviceTransform() const { return m_deviceTransform; }
    void setDeviceTransform(const QTransform &transform);

    [[nodiscard]] double mapMetersToScene(double meters) const;
    Q_INVOKABLE double mapMetersToScreen(double meters) const;
    Q_INVOKABLE double mapScreenToMeters(int pixels) const;
    [[nodiscard]] double mapScreenDistanceToSceneDistance(double pixels) const;

    Q_INVOKABLE void zoomIn(QPointF screenCenter);
    Q_INVOKABLE void zoomOut(QPointF screenCenter);

    /** Pan coordinates describe the whole scene as a scrollable area, in screen pixels at the current scale. */
    [[nodiscard]] double panX() const;
    [[nodiscard]] double panY() const;
    [[nodiscard]] double panWidth() const;
    [[nodiscard]] double panHeight() const;
    Q_INVOKABLE void panTopLeft(double x, double y);
    /** Moves the viewport by @p offset pixels. */
    void panScreenSpace(QPoint offset);
    /** x is the longitude and y the latitude. */
    Q_INVOKABLE void centerOnGeoCoordinate(QPointF geoCoord);
    /** x is the longitude and y the latitude. */
    Q_INVOKABLE static QPointF mapSceneToGeoPoint(QPointF p);

    /** The time range for styling by opening hours, to the minute. It begins now and has no end unless set. */
    [[nodiscard]] QDateTime beginTime() const { return m_beginTime; }
    void setBeginTime(const QDateTime &time);
    [[nodiscard]] QDateTime endTime() const { return m_endTime; }
    void setEndTime(const QDateTime &time);

Q_SIGNALS:
    void transformationChanged();
    void floorLevelChanged();
    void timeChanged();

private:
    [[nodiscard]] bool showsArea() const;
    void fitViewportToScene();
    void moveViewportTo(QPointF topLeft);
    void updateTransforms();
    void setTime(QDateTime &field, const QDateTime &time);

    QRectF m_sceneBoundingBox;
    QRectF m_viewport;
    QSize m_screenSize;
    QTransform m_deviceTransform;
    int m_floorLevel = 0;
    double m_screenWidthInMeters = 1.0;
    QTransform m_sceneToScreen;
    QTransform m_screenToScene;
    QDateTime m_beginTime;
    QDateTime m_endTime;
};

}
