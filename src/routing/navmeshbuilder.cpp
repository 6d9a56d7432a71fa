/*
 * Makes a navigation mesh from a map in two steps. start() collects the input itself and hands it
 * to a background task, whose result is a function that stores the new mesh and then emits
 * finished(). Paths for debug files count only if they are set before start().
 */
#include "navmeshbuilder.h"

#include "backgroundwork_p.h"
#include "logging_p.h"
#include "meshinputcollector_p.h"
#include "navmesh_p.h"
#include "tiledmesh_p.h"

using NimborIndoorMap::AbstractOverlaySource;

namespace NimborIndoorRouting {
namespace {

/** Turns true at the next update. The source alone owns the connection, since a mesh may die on any thread. */
std::shared_ptr<const std::atomic<bool>> watchForUpdate(const AbstractOverlaySource *source)
{
    auto hasUpdated = std::make_shared<std::atomic<bool>>(false);
    const auto noteUpdate = [hasUpdated] {
        qCDebug(Log) << "nav mesh invalidated";
        *hasUpdated = true;
    };
    // Without equipment the flag stays false, so the mesh never becomes outdated.
    if (source) {
        QObject::connect(source, &AbstractOverlaySource::update, source, noteUpdate, Qt::SingleShotConnection);
    }
    return hasUpdated;
}

}

NavMeshBuilder::NavMeshBuilder(QObject *parent)
    : QObject(parent)
{
}

NavMeshBuilder::~NavMeshBuilder() = default;

void NavMeshBuilder::writeDebugNavMesh(const QString &geometrySetPath, const QString &objPath)
{
    m_geometrySetPath = geometrySetPath;
    m_objPath = objPath;
}

void NavMeshBuilder::start()
{
    // Watching begins before the input is collected, so that an update after that is not missed.
    const auto isOutdated = watchForUpdate(m_equipment);
    const auto input = std::make_shared<const MeshInput>(collectMeshInput(m_mapData, m_equipment));
    if (!m_geometrySetPath.isEmpty()) {
        input->writeDebugFiles(m_geometrySetPath, m_objPath);
    }
    qCDebug(Log) << "Vertex data size:" << 3 * input->vertices.size()
                 << "Triangle index size:" << 3 * input->triangles.size()
                 << "Triangle area size:" << input->triangles.size() << "Off-mesh data size:" << input->links.size();

    // The task shares ownership of the input and the flag, so both outlast start().
    m_work = std::make_unique<BackgroundWork>([this, input, isOutdated](const std::atomic<bool> &isAbandoned) {
        NavMesh result;
        // Without a mesh the result stays null, and the function returned below then replaces the
        // previous mesh with that null handle.
        if (auto mesh = buildTiledMesh(*input, isAbandoned)) {
            result.d = std::make_shared<NavMeshPrivate>(NavMeshPrivate{std::move(mesh), input->transform, isOutdated});
            qCDebug(Log) << "done";
        }
        return [this, result] {
            m_navMesh = result;
            Q_EMIT finished();
        };
    });
}

}
