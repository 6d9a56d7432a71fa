/*
 * Keeps the painted shapes of the map in square images and copies them into each frame, so that a
 * pan by whole pixels paints just the squares that newly come into view. update() compares a key
 * of what the pixels depend on with the last one, drops squares that left the screen and paints
 * those that are absent. drawInto() then lays down one image of each square at the offset update()
 * stored, so update() has to run first. Images of dropped squares go to a spare list that
 * paintTile() draws on. A frame has to pass suits() beforehand, because update() casts the paint
 * device to QImage unchecked.
 */
#include "shapetilecache_p.h"

#include <nimbor/map/scene/scenegraph.h>

#include <QPainter>

#include <cmath>

namespace NimborIndoorMap {

namespace {

bool isWhole(const QRectF &rect)
{
    constexpr double Tolerance = 1e-6;
    const auto isWhole = [](double value) { return std::abs(value - std::round(value)) <= Tolerance; };
    return isWhole(rect.x()) && isWhole(rect.y()) && isWhole(rect.width()) && isWhole(rect.height());
}

/** The squares that the span of device pixels [from, from + length) touches. */
std::pair<int, int> tileSpan(double from, double length)
{
    // Flooring a floating-point quotient keeps squares left of the origin apart: from -10 with
    // length 800 gives floor(-0.04) = -1 to floor(789 / 256) = 3. The 1.0 taken off makes the end
    // the last pixel touched, so 0 with length 256 is square 0 alone.
    return {int(std::floor(from / ShapeTileCache::TileSize)),
            int(std::floor((from + length - 1.0) / ShapeTileCache::TileSize))};
}

}

bool ShapeTileCache::suits(const QPainter &painter, const Frame &frame, const QColor &background)
{
    // The device type has to be known before the cast to QImage below.
    const QPaintDevice *device = painter.device();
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

QRectF ShapeTileCache::sceneReach(const Frame &frame)
{
    // A square reaches less than its own size beyond the screen, and its antialiased edges a few pixels further.
    constexpr double Margin = TileSize + 4.0;
    return frame.toScene(frame.screenRect.adjusted(-Margin, -Margin, Margin, Margin));
}

void ShapeTileCache::update(const Frame &frame, const SceneGraph &sg, const std::vector<size_t> &layerEnds,
                            const PaintFunction &paint)
{
    // Rounding down leaves a fraction in [0, 1) on both sides of the origin: -3.25 gives corner -4
    // and fraction 0.75. A pan from 100.25 to 103.25 keeps the fraction 0.25, and with it the key.
    const QPointF corner(std::floor(frame.pixelOrigin.x()), std::floor(frame.pixelOrigin.y()));
    Key key{&sg,
            sg.revision(),
            layerEnds,
            frame.scale,
            frame.sceneScale,
            frame.pixelOrigin - corner,
            frame.view.sceneBoundingBox(),
            sg.backgroundColor().rgba(),
            static_cast<const QImage *>(frame.painter.device())->format()};
    // invalidate() resets m_key, so the new key is stored after it, and before any painting,
    // because paintTile() reads the layer ends and the format from m_key.
    if (key != m_key) {
        invalidate();
        m_key = std::move(key);
    }
    // Kept out of the key, as it changes with each pan by whole pixels while the squares stay
    // valid.
    m_corner = corner;

    const auto [left, right] = tileSpan(corner.x(), frame.screenRect.width());
    const auto [top, bottom] = tileSpan(corner.y(), frame.screenRect.height());
    // Dropping comes before painting, so that the new squares can reuse the images of those that
    // left.
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        const QPoint index = it.key();
        if (index.x() < left || index.x() > right || index.y() < top || index.y() > bottom) {
            recycle(it.value());
            it = m_tiles.erase(it);
        } else {
            ++it;
        }
    }
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!m_tiles.contains({x, y})) {
                m_tiles.insert({x, y}, paintTile(frame, {x, y}, paint));
            }
        }
    }
}

void ShapeTileCache::drawInto(QPainter &painter, size_t image) const
{
    painter.save();
    // Image 0 is opaque and replaces what the device holds; the later ones blend over it in the
    // painter's own mode.
    if (image == 0) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it) {
        if (!it->images[image].isNull()) {
            // Square 2 with its left edge at 512 lands at 12 when the corner is at 500. Both terms
            // are whole, so toPoint() moves nothing and the copy needs no resampling.
            const QPointF place = QPointF(it.key()) * TileSize - m_corner;
            painter.drawImage(place.toPoint(), it->images[image]);
        }
    }
    painter.restore();
}

void ShapeTileCache::invalidate()
{
    for (Tile &tile : m_tiles) {
        recycle(tile);
    }
    m_tiles.clear();
    m_key = {};
}

ShapeTileCache::Tile ShapeTileCache::paintTile(const Frame &frame, QPoint index, const PaintFunction &paint)
{
    Tile tile;
    // One image for each entry of layerEnds, in the same order, since drawInto() picks them by
    // that index.
    for (size_t i = 0; i < m_key.layerEnds.size(); ++i) {
        // The first image has the device's own format, so that laying it down needs no conversion;
        // the others need an alpha channel.
        QImage image = takeImage(i == 0 ? m_key.format : QImage::Format_ARGB32_Premultiplied);
        // A spare image still holds its old pixels. The first is not cleared, so the paint
        // function has to cover it whole with the background.
        if (i > 0) {
            image.fill(Qt::transparent);
        }
        QPainter painter(&image);
        // Not the host painter's hints, which would make a square depend on the frame that painted it.
        painter.setRenderHints(QPainter::SmoothPixmapTransform);
        // The background is part of the first image, which is laid down whole.
        const bool painted = paint(frame.forTile(painter, index, TileSize), i) || i == 0;
        // The painter has to let go of the image before it is moved away.
        painter.end();
        if (painted) {
            tile.images.push_back(std::move(image));
        } else {
            // A null image holds the place, so that the indices of later images still match their
            // layers.
            tile.images.emplace_back();
            m_spareImages.push_back(std::move(image));
        }
    }
    return tile;
}

QImage ShapeTileCache::takeImage(QImage::Format format)
{
    // Comparing the format is enough, as all images here have the same size. The pixels of the
    // result are undefined.
    const auto spare = std::ranges::find(m_spareImages, format, &QImage::format);
    if (spare == m_spareImages.end()) {
        return {TileSize, TileSize, format};
    }
    QImage image = std::move(*spare);
    m_spareImages.erase(spare);
    return image;
}

void ShapeTileCache::recycle(Tile &tile)
{
    for (QImage &image : tile.images) {
        if (!image.isNull()) {
            m_spareImages.push_back(std::move(image));
        }
    }
    tile.images.clear();
}

}
