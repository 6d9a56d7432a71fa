/*
 * Writes the mesh input as two text files: a geometry set with the build settings, bounds and
 * links, and an OBJ file with the vertices and triangles. The set refers to the OBJ file by the
 * path given here. Failures are logged and do not reach the caller.
 */
#include "meshinput_p.h"

#include "logging_p.h"

#include <QFile>
#include <QTextStream>

namespace NimborIndoorRouting {
namespace {

QTextStream &operator<<(QTextStream &out, rcVec3 point)
{
    return out << point.x << ' ' << point.y << ' ' << point.z;
}

template<typename Function>
void writeTextFile(const QString &path, Function writeContent)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QTextStream out(&file);
        writeContent(out);
    }
    // Checked after the stream's block has ended, since the stream flushes on destruction. This
    // also catches a failed open.
    if (file.error() != QFile::NoError) {
        qCWarning(Log) << path << file.errorString();
    }
}

}

void MeshInput::writeDebugFiles(const QString &geometrySetPath, const QString &objPath) const
{
    using namespace MeshSettings;
    writeTextFile(geometrySetPath, [&](QTextStream &out) {
        constexpr float MaxSlope = 75;
        constexpr float WatershedPartition = 0;
        out << "f " << objPath << "\ns ";
        // The values carry no names, so their order gives them their meaning.
        for (const float value :
             {CellSize, CellHeight, AgentHeight, AgentRadius, AgentClimb, MaxSlope, float(MinRegionSide),
              float(MergeRegionSide), MaxEdgeLength, MaxEdgeError, float(VerticesPerPolygon), DetailSampleDistance,
              DetailSampleError, WatershedPartition}) {
            out << value << ' ';
        }
        // Lowest corner, then highest, with the level as the middle coordinate, as in the
        // vertices.
        out << bounds.left() << ' ' << lowestLevel << ' ' << bounds.top() << ' ' << bounds.right() << ' '
            << highestLevel << ' ' << bounds.bottom() << " 0\n";
        for (const MeshLink &link : links) {
            out << "c " << link.start << ' ' << link.end << ' ' << LinkRadius << ' ' << int(link.isTwoWay) << ' '
                << int(link.area) << ' ' << flagsForAreaType(link.area).toInt() << '\n';
        }
    });
    writeTextFile(objPath, [&](QTextStream &out) {
        for (const rcVec3 &vertex : vertices) {
            out << "v " << vertex << '\n';
        }
        for (const auto &[corners, area] : triangles) {
            // OBJ counts vertices from 1, so corners 0, 1, 2 become 1 2 3.
            out << "f " << corners[0] + 1 << ' ' << corners[1] + 1 << ' ' << corners[2] + 1 << '\n';
        }
    });
}

}
