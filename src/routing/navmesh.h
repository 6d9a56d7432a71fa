#pragma once

#include <nimbor/routing/export.h>

#include <QTransform>

#include <memory>

namespace NimborIndoorRouting {

struct NavMeshPrivate;

/** A shared handle on a navigation mesh, which NavMeshBuilder makes. The mesh never changes; any thread may search it.
 */
class NIMBORINDOORROUTING_EXPORT NavMesh
{
public:
    [[nodiscard]] bool isNull() const { return !d; }
    /** False too once the equipment has changed since the build began. Searches still work then, on the old state. */
    [[nodiscard]] bool isValid() const;
    void clear() { d.reset(); }

    /** From longitude and latitude in degrees to the x and z of an rcVec3. */
    [[nodiscard]] QTransform transform() const;

    /** Stores the tiles in Detour's format, for looking at them in mesh tools. Warns on failure. */
    void writeToFile(const QString &fileName) const;

private:
    friend class NavMeshBuilder;
    friend class RoutingJob;

    std::shared_ptr<const NavMeshPrivate> d;
};

}
