#pragma once

#include "iconcache.h"
#include "innermostpointfinder.h"
#include "labelitem.h"

#include <nimbor/osm/languages.h>

namespace NimborIndoorMap {

class MapCSSResultLayer;
struct MapCSSState;

/** Makes the label that a result layer declares: its text, icon and shield, and its place on the element. */
class LabelStyler
{
public:
    LabelStyler();

    /**
     * What labels look like where the stylesheet says nothing. An icon's casing without a colour takes whichever of
     * @p textColor and @p backgroundColor stands out more from the icon.
     */
    void setDefaults(const QFont &font, const QColor &textColor, const QColor &backgroundColor);

    /**
     * Null if there is nothing to show. @p path is the element's line or outer ring, if the layer draws one.
     * @p previous, the label of the last scene or null, saves placing and measuring it again.
     */
    [[nodiscard]] std::unique_ptr<LabelItem> createLabel(const MapCSSState &state, const MapCSSResultLayer &layer,
                                                         const QPolygonF &path, const View *view,
                                                         const LabelItem *previous);

private:
    [[nodiscard]] QString labelText(const MapCSSState &state, const MapCSSResultLayer &layer) const;
    void applyIcon(LabelItem &label, OSM::Element element, const MapCSSResultLayer &layer);
    [[nodiscard]] QPointF findPosition(OSM::Element element, const MapCSSResultLayer &layer, const QPolygonF &path);

    OSM::Languages m_languages;
    QFont m_defaultFont;
    QColor m_defaultTextColor;
    QColor m_backgroundColor;
    IconCache m_iconCache;
    InnermostPointFinder m_innermostPointFinder;
};

}
