#pragma once

#include "platform.h"

#include <optional>
#include <unordered_map>

namespace NimborIndoorMap {

/** An IFOPT such as de:05315:11212 names a whole stop area; only further parts name one of its platforms. */
constexpr int StopAreaParts = 3;
[[nodiscard]] bool namesPlatform(const QString &ifopt);

/** Platform::isSame for many pairs: it keeps the outlines it has resolved, so the data set must not change meanwhile.
 */
class PlatformComparison
{
public:
    explicit PlatformComparison(const OSM::DataSet &dataSet);

    [[nodiscard]] bool isSame(const Platform &lhs, const Platform &rhs);

private:
    using Path = std::vector<const OSM::Node *>;
    struct Connections {
        bool edges;
        bool areas;
        bool tracks;
        bool sharesTrack;
    };

    [[nodiscard]] const Path &outline(OSM::Element element);
    [[nodiscard]] static bool differInAttributes(const Platform &lhs, const Platform &rhs);
    [[nodiscard]] Connections connections(const Platform &lhs, const Platform &rhs) const;
    [[nodiscard]] static bool differInElements(const Platform &lhs, const Platform &rhs, Connections connected);
    [[nodiscard]] bool isEdgeOutsideArea(OSM::Element edge, OSM::Element area);
    [[nodiscard]] std::optional<bool> isStopBeside(OSM::Element Platform::*part, const Platform &lhs,
                                                   const Platform &rhs);
    [[nodiscard]] std::optional<bool> areSectionsBeside(const Platform &platform,
                                                        const std::vector<PlatformSection> &sections);

    const OSM::DataSet &m_dataSet;
    std::unordered_map<OSM::Element, Path> m_outlines;
};

}
