#include "labelpainter_p.h"

#include <QPainter>

#include <cmath>

namespace NimborIndoorMap {

namespace {

/** In screen pixels, between the content of a shield and its frame. */
constexpr double ShieldPadding = 2.0;
/** In device pixels. Sizes in metres have no bound of their own, and the painter counts in int. */
constexpr double MaxExtent = 16'000.0;
/** In device pixels. A larger icon stands out by its size, and its casing would take long to make. */
constexpr int MaxCasedIconSide = 256;

int wholePixels(double length)
{
    return qRound(std::clamp(length, -MaxExtent, MaxExtent));
}

/** The rectangle of whole pixels around the origin that is nearest to @p size. */
QRect centeredRect(QSizeF size)
{
    const QSize whole(wholePixels(size.width()), wholePixels(size.height()));
    return {QPoint(-whole.width() / 2, -whole.height() / 2), whole};
}

}

LabelPainter::LabelPainter(const Frame &frame, LabelImages &images)
    : m_frame(frame)
    , m_images(images)
{
}

bool LabelPainter::isOnScreen(const LabelItem &label) const
{
    // The text can hang below the anchor or be turned about it, so this allows for either.
    const QSizeF size = label.boundingRect(&m_frame.view).size();
    const double halfWidth = size.width() / 2.0;
    const double drop = size.height() + std::abs(label.offset);
    const QSizeF reach = label.angle == 0.0 ? QSizeF(halfWidth, drop) : QSizeF(halfWidth + drop, halfWidth + drop);
    const double dx = std::min((reach.width() + ShieldPadding) * m_frame.scale, MaxExtent);
    const double dy = std::min((reach.height() + ShieldPadding) * m_frame.scale, MaxExtent);
    return m_frame.screenRect.adjusted(-dx, -dy, dx, dy).contains(m_frame.toPixels(label.pos));
}

void LabelPainter::renderIcon(const LabelItem &label) const
{
    QPainter &painter = m_frame.painter;
    const QTransform previous = painter.transform();
    painter.translate(anchor(label));
    painter.rotate(label.angle);
    if (label.hasShield()) {
        drawShield(label);
    }
    if (label.hasIcon()) {
        drawIcon(label);
    }
    painter.setTransform(previous);

    if (label.hasShield() && label.flags & LabelItem::HasText) {
        renderText(label);
    }
}

void LabelPainter::renderText(const LabelItem &label) const
{
    const QImage image = m_images.texts.lookup(label, m_frame.scale);
    const QPointF middle = QTransform().rotate(label.angle).map(label.textBox(&m_frame.view).center()) * m_frame.scale;
    const QPoint topLeft(wholePixels(middle.x()) - image.width() / 2, wholePixels(middle.y()) - image.height() / 2);
    m_frame.painter.drawImage(anchor(label) + topLeft, image);
}

QPoint LabelPainter::anchor(const LabelItem &label) const
{
    return m_frame.toPixels(label.pos).toPoint();
}

void LabelPainter::drawShield(const LabelItem &label) const
{
    const QRectF content = label.shieldHitBox(&m_frame.view).translated(-m_frame.view.mapSceneToScreen(label.pos));
    const QRect box =
        centeredRect(content.size() * m_frame.scale).translated(0, wholePixels(content.center().y() * m_frame.scale));
    const auto fill = [this, &box](double border, const QColor &color) {
        const int grow = wholePixels((ShieldPadding + border) * m_frame.scale);
        m_frame.painter.fillRect(box.adjusted(-grow, -grow, grow, grow), color);
    };

    if (label.casingWidth > 0.0) {
        fill(label.frameWidth + label.casingWidth, label.casingColor);
    }
    if (label.frameWidth > 0.0) {
        fill(label.frameWidth, label.frameColor);
    }
    fill(0.0, label.shieldColor);
}

void LabelPainter::drawIcon(const LabelItem &label) const
{
    const QRect rect = centeredRect(label.iconSize(&m_frame.view) * m_frame.scale);
    if (rect.isEmpty()) {
        return;
    }
    m_frame.painter.setOpacity(label.iconOpacity);
    if (label.hasIconCasing() && std::max(rect.width(), rect.height()) <= MaxCasedIconSide) {
        const int margin = IconImageCache::margin(label, m_frame.scale);
        m_frame.painter.drawImage(rect.topLeft() - QPoint(margin, margin),
                                  m_images.icons.lookup(label, rect.size(), m_frame.scale));
    } else {
        label.icon.paint(&m_frame.painter, rect);
    }
    m_frame.painter.setOpacity(1.0);
}

}
