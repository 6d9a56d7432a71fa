#pragma once

#include "mapcssstate.h"

#include <string_view>

class QIODevice;

namespace NimborIndoorMap {

/** The part of a selector that does not depend on tags or classes: object type, zoom range and pseudo class. */
class MapCSSScope
{
public:
    /** The object types that the element of @p state counts as, in the form that admits() takes. */
    [[nodiscard]] static unsigned typesOf(const MapCSSState &state);

    /** An unknown name selects any object. */
    void setObjectType(std::string_view name);
    /** A bound of 0 is no bound. @p high is exclusive, unless it equals @p low and so names one whole zoom level. */
    void setZoomRange(int low, int high);
    /** Any leading part of a name will do. An unknown name is reported and ignored. */
    void setPseudoClass(std::string_view name);

    [[nodiscard]] bool admits(const MapCSSState &state, unsigned types) const
    {
        return (types & bit(m_objectType)) && admitsZoom(state.zoomLevel)
               && (!m_interaction || (state.state & m_interaction));
    }
    [[nodiscard]] bool admitsCanvas(const MapCSSState &state) const;
    /** True only if this admits every element that @p other does. */
    [[nodiscard]] bool covers(const MapCSSScope &other) const;

    /** The three pieces as a selector spells them; the last two may be empty. */
    [[nodiscard]] QByteArray objectTypeText() const;
    [[nodiscard]] QByteArray zoomRangeText() const;
    [[nodiscard]] QByteArray pseudoClassText() const;

private:
    static constexpr unsigned bit(MapCSSObjectType type) { return 1U << static_cast<unsigned>(type); }

    [[nodiscard]] double zoomEnd() const { return m_zoomHigh + (m_zoomLow == m_zoomHigh ? 1.0 : 0.0); }
    [[nodiscard]] bool admitsZoom(double zoom) const
    {
        return !(m_zoomLow > 0 && zoom < m_zoomLow) && !(m_zoomHigh > 0 && zoom >= zoomEnd());
    }

    MapCSSObjectType m_objectType = MapCSSObjectType::Any;
    int m_zoomLow = 0;
    int m_zoomHigh = 0;
    int m_interaction = 0;
};

}
