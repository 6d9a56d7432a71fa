#include "navmeshbuilder.h"

#include "backgroundwork_p.h"
#include "logging_p.h"
#include "meshinputcollector_p.h"
#include "navmesh_p.h"
#include "tiledmesh_p.h"

namespace NimborIndoorRouting {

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
    const auto equipment = std::make_shared<const ChangeWatch>(m_equipment);
    const auto input = std::make_shared<const MeshInput>(collectMeshInput(m_mapData, m_equipment));
    if (!m_geometrySetPath.isEmpty()) {
        input->writeDebugFiles(m_geometrySetPath, m_objPath);
    }
    qCDebug(Log) << "Vertex data size:" << 3 * input->vertices.size()
                 << "Triangle index size:" << 3 * input->triangles.size()
                 << "Triangle area size:" << input->triangles.size() << "Off-mesh data size:" << input->links.size();

    m_work = std::make_unique<BackgroundWork>(this, [this, input, equipment](const std::atomic<bool> &isAbandoned) {
        NavMesh result;
        if (auto mesh = buildTiledMesh(*input, isAbandoned)) {
            result.d = std::make_shared<NavMeshPrivate>(NavMeshPrivate{std::move(mesh), input->transform, equipment});
            qCDebug(Log) << "done";
        }
        return [this, result] {
            m_navMesh = result;
            Q_EMIT finished();
        };
    });
}

}
