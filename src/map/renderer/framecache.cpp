/*
 * Keeps the painted shapes in stacked images and, when the map has merely moved by whole device
 * pixels, shifts them and paints just the uncovered strips. suits() has to accept the painter
 * before update() is called. update() compares a key of what shapes the picture with that of the
 * last frame, then reaches paintParts() either through scroll() or with the full image area.
 * drawInto() lays down the result; image 0 has to go first, since it replaces what is on the
 * device and the others blend over it.
 */
#include "framecache_p.h"

#include <nimbor/map/scene/scenegraph.h>

#include <QPainter>

#include <cmath>
#include <cstring>

namespace NimborIndoorMap {

namespace {

/** In device pixels. A pan that lands further than this from whole pixels would move edges within their pixels. */
constexpr double ShiftTolerance = 1e-6;

// 3.0000005 passes as whole, 3.25 does not. NaN fails too, as the comparison is then false.
bool isWhole(double value)
{
    return std::abs(value - std::round(value)) <= ShiftTolerance;
}

bool isWhole(const QRectF &rect)
{
    return isWhole(rect.x()) && isWhole(rect.y()) && isWhole(rect.width()) && isWhole(rect.height());
}

}

bool FrameCache::suits(const QPainter &painter, const Frame &frame, const QColor &background)
{
    const QPaintDevice *device = painter.device();
    // The unchecked casts to QImage, here and in update(), rest on this test.
    if (!device || device->devType() != QInternal::Image) {
        return false;
    }
    const auto format = static_cast<const QImage *>(device)->format();
    const QTransform transform = frame.view.deviceTransform();
    // Anything but an opaque background, or a painter that blends, would mix the copy with what was there.
    return (format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32)
           && background.alpha() == 255 && painter.opacity() == 1.0
           && painter.compositionMode() == QPainter::CompositionMode_SourceOver && !painter.hasClipping()
           && transform.type() <= QTransform::TxScale && transform.m11() == transform.m22() && isWhole(frame.screenRect)
           && !frame.screenRect.isEmpty();
}

void FrameCache::update(const Frame &frame, const SceneGraph &sg, const std::vector<size_t> &layerEnds,
                        const PaintFunction &paint)
{
    const auto format = static_cast<const QImage *>(frame.painter.device())->format();
    // The anchor's position is left out of the key: it is what a pan changes, and it is compared
    // separately as the shift.
    Key key{&sg,
            sg.revision(),
            layerEnds,
            frame.scale,
            frame.sceneScale,
            frame.view.sceneBoundingBox(),
            frame.geometryCell,
            frame.screenRect,
            sg.backgroundColor().rgba(),
            format};
    const QSize size = frame.screenRect.size().toSize();
    // If the anchor goes from x = 10.25 to 7.25, the shift is -3: the kept pixels move three to
    // the left, although the anchor itself is not on a whole pixel.
    const QPointF shift = frame.anchorPixels - m_anchorPixels;
    // An equal key implies equal layerEnds, size and format, so the images at hand fit. A shift as
    // large as the image leaves nothing to keep, and a shift of zero would uncover no strips, so
    // both take the full repaint.
    const bool movable = m_canScroll && key == m_key && isWhole(shift.x()) && isWhole(shift.y())
                         && std::abs(shift.x()) < size.width() && std::abs(shift.y()) < size.height()
                         && shift.toPoint() != QPoint();

    m_key = std::move(key);
    m_anchorPixels = frame.anchorPixels;
    if (movable) {
        paintParts(frame, scroll(shift.toPoint()), paint);
        return;
    }
    m_images.resize(layerEnds.size());
    for (size_t i = 0; i < m_images.size(); ++i) {
        // Images that still fit are reused with their old content; painting replaces it, see
        // paintParts().
        if (m_images[i].size() != size
            || m_images[i].format() != (i == 0 ? format : QImage::Format_ARGB32_Premultiplied)) {
            m_images[i] = QImage(size, i == 0 ? format : QImage::Format_ARGB32_Premultiplied);
        }
    }
    // Has to be set before painting, because paintParts() can only turn it to false.
    m_canScroll = true;
    paintParts(frame, {QRect(QPoint(), size)}, paint);
}

void FrameCache::drawInto(QPainter &painter, size_t image) const
{
    // The first image overwrites the target without blending. The later ones are transparent where
    // they hold no shape and must blend.
    if (image == 0) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(), m_images[image]);
        painter.restore();
    } else {
        painter.drawImage(QPoint(), m_images[image]);
    }
}

// The strips do not overlap, so no corner is painted twice. For images of 100 x 80 and a shift of
// (3, -2) they are 3 x 80 at (0, 0) and 97 x 2 at (3, 78).
std::vector<QRect> FrameCache::scroll(QPoint shift)
{
    for (QImage &image : m_images) {
        scroll(image, shift);
    }
    const int width = m_images.front().width();
    const int height = m_images.front().height();
    std::vector<QRect> uncovered;
    if (shift.x() != 0) {
        uncovered.emplace_back(shift.x() > 0 ? 0 : width + shift.x(), 0, std::abs(shift.x()), height);
    }
    if (shift.y() != 0) {
        uncovered.emplace_back(std::max(shift.x(), 0), shift.y() > 0 ? 0 : height + shift.y(),
                               width - std::abs(shift.x()), std::abs(shift.y()));
    }
    return uncovered;
}

void FrameCache::scroll(QImage &image, QPoint shift)
{
    const int height = image.height();
    const int pixelSize = image.depth() / 8;
    const int rowLength = (image.width() - std::abs(shift.x())) * pixelSize;
    // Byte offsets within a row. With four bytes per pixel, a shift of -3 reads from byte 12 and
    // writes to byte 0; a shift of 3 does the reverse.
    const int from = std::max(-shift.x(), 0) * pixelSize;
    const int to = std::max(shift.x(), 0) * pixelSize;
    const auto moveRow = [&](int y) {
        // With no vertical shift, source and target overlap in the same row, which memmove allows
        // and memcpy does not.
        std::memmove(image.scanLine(y) + to, image.constScanLine(y - shift.y()) + from, size_t(rowLength));
    };
    // Rows move away from the side they are taken from, so that none is overwritten before it moved.
    if (shift.y() > 0) {
        for (int y = height - 1; y >= shift.y(); --y) {
            moveRow(y);
        }
    } else {
        for (int y = 0; y < height + shift.y(); ++y) {
            moveRow(y);
        }
    }
}

void FrameCache::paintParts(const Frame &frame, const std::vector<QRect> &parts, const PaintFunction &paint)
{
    for (size_t i = 0; i < m_images.size(); ++i) {
        QPainter painter(&m_images[i]);
        painter.setRenderHints(frame.painter.renderHints());
        for (const QRect &part : parts) {
            painter.save();
            // Old pixels would show through the new shapes, so the part is emptied first. The
            // first image needs no such step, as its background is opaque.
            if (i > 0) {
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(part, Qt::transparent);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
            // paint() comes first in the condition so that it runs even when m_canScroll is
            // already false. One false result lasts until update() paints everything whole again.
            m_canScroll = paint(frame.restrictedTo(painter, part), i) && m_canScroll;
            painter.restore();
        }
    }
}

}
