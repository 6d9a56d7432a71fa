/*
 * Tells from the pens and brushes of a shape in which phases it draws, and how much of the scene
 * it covers. Pen widths stay in their own units until a view is given, so the extent of a line
 * depends on the zoom, while that of an area is its bare outline.
 */
#include "shapeitems.h"

#include "view.h"

namespace NimborIndoorMap {

double mapToSceneWidth(double width, Unit unit, const View *view)
{
    return unit == Unit::Meter ? view->mapMetersToScene(width) : view->mapScreenDistanceToSceneDistance(width);
}

uint8_t PolylineItem::renderPhases() const
{
    return (pen.style() != Qt::NoPen ? StrokePhase : NoPhase)
           | (casingPen.style() != Qt::NoPen ? CasingPhase : NoPhase);
}

QRectF PolylineItem::boundingRect(const View *view) const
{
    const double margin = totalWidth(view) / 2.0;
    return path.boundingRect().adjusted(-margin, -margin, margin, margin);
}

QRectF PolylineItem::hitBox(const View *view) const
{
    const double margin = totalWidth(view);
    return path.boundingRect().adjusted(-margin, -margin, margin, margin);
}

double PolylineItem::totalWidth(const View *view) const
{
    // The casing pen's width counts once, half of it showing on either side: a line of 3 with a
    // casing of 1 is 4 wide and reaches 2 beyond its path.
    return mapToSceneWidth(pen.widthF(), penWidthUnit, view)
           + mapToSceneWidth(casingPen.widthF(), casingPenWidthUnit, view);
}

uint8_t PolygonBaseItem::renderPhases() const
{
    // The stroke phase is claimed whatever the pen's style, because the fill takes the outline's
    // place there. That is also why no fill phase is reported.
    if (useCasingFillMode()) {
        return CasingPhase | StrokePhase;
    }
    return (pen.style() != Qt::NoPen ? StrokePhase : NoPhase) | (isFilled() ? FillPhase : NoPhase);
}

bool PolygonBaseItem::useCasingFillMode() const
{
    return casingPen.style() != Qt::NoPen && isFilled();
}

bool PolygonBaseItem::isFilled() const
{
    return fillBrush.style() != Qt::NoBrush || textureBrush.style() != Qt::NoBrush;
}

QRectF PolygonItem::boundingRect(const View *) const
{
    return polygon.boundingRect();
}

QRectF MultiPolygonItem::boundingRect(const View *) const
{
    return path.boundingRect();
}

}
