#pragma once

#include "scenegraphitem.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

/* The payloads that scale with the map. Their geometry is in scene coordinates, their pen widths in a unit each. */
namespace NimborIndoorMap {

/** A line, on top of a casing that is wider than it by the width of the casing pen. */
class NIMBORINDOORMAP_EXPORT PolylineItem final : public SceneGraphItemPayload
{
public:
    [[nodiscard]] uint8_t renderPhases() const override;
    [[nodiscard]] QRectF boundingRect(const View *view) const override;
    /** The width of line and casing together, in scene units. */
    [[nodiscard]] double totalWidth(const View *view) const;
    /**
     * Where a tap can hit the line: the path grown by totalWidth() on every side, as a finger may miss by the full
     * width whichever way the line runs. Larger than boundingRect(), which holds only what is drawn.
     */
    [[nodiscard]] QRectF hitBox(const View *view) const;

    QPolygonF path;
    QPen pen;
    QPen casingPen;
    Unit penWidthUnit = Unit::Meter;
    Unit casingPenWidthUnit = Unit::Pixel;
};

/** How an area is filled and outlined. */
class NIMBORINDOORMAP_EXPORT PolygonBaseItem : public SceneGraphItemPayload
{
public:
    [[nodiscard]] uint8_t renderPhases() const override;
    /** Whether the fill is drawn over the casing in place of the outline, so that adjoining areas merge. */
    [[nodiscard]] bool useCasingFillMode() const;

    QBrush fillBrush;
    /** The alpha of its colour is the texture's opacity. */
    QBrush textureBrush;
    QPen pen;
    QPen casingPen;
    Unit penWidthUnit = Unit::Pixel;
    Unit casingPenWidthUnit = Unit::Pixel;

private:
    [[nodiscard]] bool isFilled() const;
};

/** An area with a single ring. */
class NIMBORINDOORMAP_EXPORT PolygonItem final : public PolygonBaseItem
{
public:
    [[nodiscard]] QRectF boundingRect(const View *view) const override;

    QPolygonF polygon;
};

/** An area with several rings, filled by the odd-even rule. */
class NIMBORINDOORMAP_EXPORT MultiPolygonItem final : public PolygonBaseItem
{
public:
    [[nodiscard]] QRectF boundingRect(const View *view) const override;

    /** Straight lines only. The first subpath is the ring that carries the label. */
    QPainterPath path;
};

/** @p width in scene units, at the scale of @p view. */
[[nodiscard]] NIMBORINDOORMAP_EXPORT double mapToSceneWidth(double width, Unit unit, const View *view);

}
