/*
 * Works out how much room a label takes and where its parts lie on the screen. The sizes of icon
 * and text feed textBox, which is relative to the anchor; the hit boxes move such boxes to the
 * anchor's screen position, and the shield's box is their union plus the margin. Icon sizes in
 * metres depend on the view, so they are converted on each call, while the text size is cached.
 */
#include "labelitem.h"

#include "view.h"

#include <QFontMetricsF>

namespace NimborIndoorMap {

namespace {

constexpr double MaxWrappedTextHeight = 1000.0;

QRectF centeredOn(QPointF center, QSizeF size)
{
    return {center - QPointF(size.width(), size.height()) / 2.0, size};
}

double toPixels(double length, Unit unit, const View *view)
{
    return unit == Unit::Meter ? view->mapMetersToScreen(length) : length;
}

}

// A shield moves the whole label into the icon phase, text included, even if it has no icon.
uint8_t LabelItem::renderPhases() const
{
    if (hasShield()) {
        return IconPhase;
    }
    return (flags & HasText ? LabelPhase : NoPhase) | (hasIcon() ? IconPhase : NoPhase);
}

// Stacks text and icon: an icon of 16 x 16 with a casing of 2 takes 20 x 20, and with a text of 40
// x 12 that makes 40 x 32 before the margin.
QRectF LabelItem::boundingRect(const View *view) const
{
    QSizeF size = flags & HasText ? textSize() : QSizeF(0.0, 0.0);
    if (hasIcon()) {
        const double casing = hasIconCasing() ? 2.0 * iconCasingWidth : 0.0;
        const QSizeF ofIcon = iconSize(view) + QSizeF(casing, casing);
        size = {std::max(size.width(), ofIcon.width()), size.height() + ofIcon.height()};
    }
    return centeredOn(pos, size + 2.0 * QSizeF(margin(), margin()));
}

bool LabelItem::hasShield() const
{
    return (casingWidth > 0.0 && casingColor.alpha() > 0) || (frameWidth > 0.0 && frameColor.alpha() > 0)
           || shieldColor.alpha() > 0;
}

QSizeF LabelItem::textSize() const
{
    if (textSizeCache.isEmpty() && flags & HasText) {
        const QFontMetricsF metrics(font);
        const QRectF block(0.0, 0.0, text.textWidth(), MaxWrappedTextHeight);
        textSizeCache =
            text.textWidth() > 0.0
                ? metrics.boundingRect(block, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text.text()).size()
                : metrics.size(0, text.text());
    }
    return textSizeCache;
}

QSizeF LabelItem::iconSize(const View *view) const
{
    if (!hasIcon()) {
        return {};
    }
    return {toPixels(iconWidth, iconWidthUnit, view), toPixels(iconHeight, iconHeightUnit, view)};
}

// With an icon 20 high and no offset, the top is -10 + 20 = 10, the icon's lower edge. An offset
// of 5 gives -5 instead.
QRectF LabelItem::textBox(const View *view) const
{
    if (!(flags & HasText)) {
        return {};
    }
    QRectF box = centeredOn({0.0, offset}, textSize());
    if (hasIcon()) {
        const double height = iconSize(view).height();
        box.moveTop(-height / 2.0 + (offset != 0.0 ? offset : height));
    }
    return box;
}

QRectF LabelItem::iconHitBox(const View *view) const
{
    return hasIcon() ? centeredOn(view->mapSceneToScreen(pos), iconSize(view)) : QRectF();
}

QRectF LabelItem::textHitBox(const View *view) const
{
    return flags & HasText ? textBox(view).translated(view->mapSceneToScreen(pos)) : QRectF();
}

QRectF LabelItem::shieldHitBox(const View *view) const
{
    return iconHitBox(view).united(textHitBox(view)).adjusted(-margin(), -margin(), margin(), margin());
}

QTransform LabelItem::turn(const View *view) const
{
    if (angle == 0.0) {
        return {};
    }
    const QPointF anchor = view->mapSceneToScreen(pos);
    return QTransform::fromTranslate(-anchor.x(), -anchor.y()) * QTransform().rotate(angle)
           * QTransform::fromTranslate(anchor.x(), anchor.y());
}

// Frame and halo share the same space, so the wider one counts: casing 1, frame 2 and halo 3 give
// 4.
double LabelItem::margin() const
{
    return casingWidth + std::max(frameWidth, haloRadius);
}

}
