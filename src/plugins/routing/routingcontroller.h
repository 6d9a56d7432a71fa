#pragma once

#include <nimbor/plugins/routing/export.h>
#include <nimbor/routing/navmeshbuilder.h>
#include <nimbor/routing/routeoverlay.h>
#include <nimbor/routing/routingjob.h>

#include <QtQml/qqmlregistration.h>

namespace NimborIndoorRouting {

/**
 * Routing for QML: set the two ends, call searchRoute(), and put routeOverlay on the map.
 *
 * The first search on a map builds its navigation mesh in the background. When the elevator model changes, the route
 * that is being searched or built for is still found and shown, and then the mesh is built once more and the route
 * searched again, however often the model changes meanwhile. Nothing else is searched unasked.
 */
class NIMBORINDOORROUTINGQUICK_EXPORT RoutingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY progressChanged)
    /** Another map clears both ends and the route, and abandons running work. */
    Q_PROPERTY(NimborIndoorMap::MapData mapData READ mapData WRITE setMapData NOTIFY mapDataChanged)
    Q_PROPERTY(NimborIndoorMap::AbstractOverlaySource *elevatorModel READ elevatorModel WRITE setElevatorModel NOTIFY
                   elevatorModelChanged)
    Q_PROPERTY(NimborIndoorMap::AbstractOverlaySource *routeOverlay READ routeOverlay CONSTANT)
    Q_PROPERTY(NimborIndoorRouting::RoutingProfile profile READ profile WRITE setProfile NOTIFY profileChanged)
    /** Whether the last route found reaches the end. One that does not stops as near to it as it can get. */
    Q_PROPERTY(bool arrives READ arrives NOTIFY routeChanged)
    /** Whether the last search found a way at all, even one that stops short. */
    Q_PROPERTY(bool hasRoute READ hasRoute NOTIFY routeChanged)
public:
    explicit RoutingController(QObject *parent = nullptr);

    [[nodiscard]] bool available() const { return true; }
    [[nodiscard]] bool inProgress() const { return m_builder || m_job; }
    [[nodiscard]] NimborIndoorMap::MapData mapData() const { return m_mapData; }
    void setMapData(const NimborIndoorMap::MapData &data);
    [[nodiscard]] NimborIndoorMap::AbstractOverlaySource *elevatorModel() const { return m_elevatorModel; }
    void setElevatorModel(NimborIndoorMap::AbstractOverlaySource *model);
    [[nodiscard]] NimborIndoorMap::AbstractOverlaySource *routeOverlay() const { return m_routeOverlay; }
    [[nodiscard]] RoutingProfile profile() const { return m_profile; }
    void setProfile(const RoutingProfile &profile);
    [[nodiscard]] bool arrives() const { return m_route.arrives(); }
    [[nodiscard]] bool hasRoute() const { return m_route.steps().size() > 1; }

    /** In degrees, and tenths of a floor. */
    Q_INVOKABLE void setStartPosition(double lat, double lon, int floorLevel);
    Q_INVOKABLE void setEndPosition(double lat, double lon, int floorLevel);

public Q_SLOTS:
    /** Does nothing until both ends are set. Replaces a search that is still running. */
    void searchRoute();

Q_SIGNALS:
    void progressChanged();
    void mapDataChanged();
    void elevatorModelChanged();
    void profileChanged();
    /** After each search, and when another map drops the route. */
    void routeChanged();

private:
    void startBuilder();
    void builderFinished();
    void startJob();
    void jobFinished();
    void abandonWork();
    [[nodiscard]] rcVec3 toMesh(RouteStep place) const;

    NimborIndoorMap::MapData m_mapData;
    QPointer<NimborIndoorMap::AbstractOverlaySource> m_elevatorModel;
    NavMesh m_navMesh;
    RoutingProfile m_profile;
    RouteStep m_start;
    RouteStep m_end;
    Route m_route;

    // Children. There is never both a builder and a job.
    NavMeshBuilder *m_builder = nullptr;
    RoutingJob *m_job = nullptr;
    RouteOverlay *m_routeOverlay = new RouteOverlay(this);
};

}
