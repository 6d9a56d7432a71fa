#pragma once

#include "navmesh.h"

#include <nimbor/map/content/overlaysource.h>
#include <nimbor/map/loader/mapdata.h>

#include <QPointer>

namespace NimborIndoorRouting {

class BackgroundWork;

/**
 * Builds the navigation mesh of a map.
 *
 * start() reads the map and the equipment on the calling thread, and leaves the rest to the global thread pool. From
 * then on both may change or go, and destroying the builder abandons the build.
 */
class NIMBORINDOORROUTING_EXPORT NavMeshBuilder : public QObject
{
    Q_OBJECT
public:
    explicit NavMeshBuilder(QObject *parent = nullptr);
    ~NavMeshBuilder() override;

    void setMapData(const NimborIndoorMap::MapData &mapData) { m_mapData = mapData; }
    /** Optional, and not owned. Its elements replace those that it hides, and its update() invalidates the mesh. */
    void setEquipmentModel(NimborIndoorMap::AbstractOverlaySource *source) { m_equipment = source; }
    /** Has start() write what it collected, as a geometry set and the OBJ file that this names. */
    void writeDebugNavMesh(const QString &geometrySetPath, const QString &objPath);

    void start();
    /** Null until a build has succeeded. */
    [[nodiscard]] NavMesh navMesh() const { return m_navMesh; }

Q_SIGNALS:
    /** Comes once, from the event loop, whether the build succeeded or not. */
    void finished();

private:
    NimborIndoorMap::MapData m_mapData;
    QPointer<NimborIndoorMap::AbstractOverlaySource> m_equipment;
    QString m_geometrySetPath;
    QString m_objPath;
    NavMesh m_navMesh;
    std::unique_ptr<BackgroundWork> m_work;
};

}
