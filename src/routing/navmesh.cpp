/*
 * Answers for a handle on a mesh and writes that mesh to a file. The file holds a header with the
 * tile count, then the mesh's parameters, then each tile as its reference, its size and its raw
 * bytes. A null handle is not valid, has the identity as its transform and writes nothing.
 */
#include "navmesh_p.h"

#include "logging_p.h"

#include <QDataStream>
#include <QFile>

namespace NimborIndoorRouting {
namespace {

constexpr qint32 FileMagic = 0x4D534554;
constexpr qint32 FileVersion = 1;

void writeMesh(QDataStream &out, const dtNavMesh &mesh)
{
    std::vector<const dtMeshTile *> tiles;
    // Slots without a header hold no tile. The others are gathered first, since their count goes
    // ahead of them.
    for (int slot = 0; slot < mesh.getMaxTiles(); ++slot) {
        if (const dtMeshTile *tile = mesh.getTile(slot); tile->header && tile->dataSize > 0) {
            tiles.push_back(tile);
        }
    }
    const dtNavMeshParams &parameters = *mesh.getParams();
    out.setByteOrder(QDataStream::LittleEndian);
    // Without this, the stream would write each float as a double.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << FileMagic << FileVersion << qint32(tiles.size());
    out << parameters.orig[0] << parameters.orig[1] << parameters.orig[2] << parameters.tileWidth
        << parameters.tileHeight;
    out << parameters.maxTiles << parameters.maxPolys;
    for (const dtMeshTile *tile : tiles) {
        out << quint32(mesh.getTileRef(tile)) << tile->dataSize;
        out.writeRawData(reinterpret_cast<const char *>(tile->data), tile->dataSize);
    }
}

}

bool NavMesh::isValid() const
{
    return d && !*d->isOutdated;
}

QTransform NavMesh::transform() const
{
    return d ? d->transform : QTransform();
}

void NavMesh::writeToFile(const QString &fileName) const
{
    if (!d) {
        qCWarning(Log) << "There is no navigation mesh to write to" << fileName;
        return;
    }
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        QDataStream out(&file);
        writeMesh(out, *d->mesh);
    }
    // Catches a failed open as well as a failed write.
    if (file.error() != QFile::NoError) {
        qCWarning(Log) << fileName << file.errorString();
    }
}

}
