/*
 * Recolours an SVG while reading it and paints it from rasters made on demand. The constructor
 * copies the document token by token with its colour style replaced, and settles the logical size.
 * paint() works out how many device pixels it needs and gets a raster from imageFor(), which makes
 * a base one first and an enlarged one when that is too small. Both are drawn from the recoloured
 * bytes, as the source device is not kept.
 */
#include "iconengine.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

namespace {

/** Icon sizes can come from tags. Beyond this many pixels a side, the raster is stretched. */
constexpr int MaxRasterSide = 1024;

bool isColorScheme(const QXmlStreamReader &reader)
{
    return reader.isStartElement() && reader.qualifiedName() == "style"_L1
           && reader.attributes().value("id"_L1) == "current-color-scheme"_L1;
}

/** The size that the root element states in plain pixels, or an invalid size. */
QSize statedSize(const QXmlStreamReader &root)
{
    bool hasWidth = false;
    bool hasHeight = false;
    const int width = root.attributes().value("width"_L1).toInt(&hasWidth);
    const int height = root.attributes().value("height"_L1).toInt(&hasHeight);
    // toInt() fails on anything but a whole number, so "24" counts while "24px" and "100%" do not.
    return hasWidth && hasHeight && width > 0 && height > 0 ? QSize(width, height) : QSize();
}

/** Also notes the size that the document states, if any, in @p size. */
QByteArray recolor(QIODevice *svg, const QColor &color, QSize &size)
{
    QByteArray recolored;
    QXmlStreamWriter writer(&recolored);
    QXmlStreamReader reader(svg);
    bool atRoot = true;
    // A malformed document ends the loop too, and what was copied up to there is returned.
    while (reader.readNext() != QXmlStreamReader::Invalid) {
        if (atRoot && reader.isStartElement()) {
            atRoot = false;
            size = statedSize(reader);
        }
        if (isColorScheme(reader)) {
            writer.writeStartElement(u"style"_s);
            // The attributes have to be copied before skipCurrentElement() moves the reader past
            // the old rules and their end tag.
            writer.writeAttributes(reader.attributes());
            writer.writeCharacters(".ColorScheme-Text { color:"_L1 + color.name() + "; }"_L1);
            writer.writeEndElement();
            reader.skipCurrentElement();
        } else {
            writer.writeCurrentToken(reader);
        }
    }
    return recolored;
}

QSize naturalSize(QByteArray svg)
{
    // QBuffer needs a byte array it may modify, hence the parameter by value; implicit sharing
    // keeps that cheap.
    QBuffer buffer(&svg);
    return QImageReader(&buffer, "svg").size();
}

QImage rasterize(QByteArray svg, QSize pixels)
{
    QBuffer buffer(&svg);
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(pixels);
    return reader.read();
}

/** Stretching by up to a quarter is hardly visible. */
bool suffices(const QImage &image, QSize pixels)
{
    // A 32 by 32 raster has a slack of 8, so it serves up to 40 pixels a side but not 41.
    const int slack = std::max(std::max(image.width(), image.height()) / 4, 1);
    return image.width() + slack >= pixels.width() && image.height() + slack >= pixels.height();
}

}

IconEngine::IconEngine(QIODevice *svg, const IconRequest &request)
{
    QSize stated;
    // This has to run first, as it fills in the stated size. A requested size takes precedence
    // over it, and the renderer is asked only if both are invalid.
    m_recoloredSvg = recolor(svg, request.color, stated);
    // Reading the whole document for its size costs as much as drawing it.
    m_size = request.size.isValid() ? request.size.toSize() : stated.isValid() ? stated : naturalSize(m_recoloredSvg);
}

void IconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State)
{
    // The root of the determinant is the scale whatever the rotation: doubling both axes gives 4,
    // and so 2. Mirroring makes it negative, hence the absolute value.
    const double scale = std::sqrt(std::abs(painter->deviceTransform().determinant()));
    painter->drawImage(rect, imageFor(rect.size() * scale));
}

const QImage &IconEngine::imageFor(QSize pixels)
{
    // A flag rather than a null check, so that this raster is tried once even if it comes out
    // null. A size of 24 at pixel ratio 2 gives 48 pixels, enough for painting at up to 60.
    if (!m_hasImage) {
        m_image = rasterize(m_recoloredSvg, m_size * qGuiApp->devicePixelRatio());
        m_hasImage = true;
    }
    if (suffices(m_image, pixels)) {
        return m_image;
    }
    // Limited before the check below, or a request beyond the limit would find the enlarged raster
    // too small and draw it again at each paint.
    pixels = pixels.boundedTo({MaxRasterSide, MaxRasterSide});
    if (!suffices(m_enlargedImage, pixels)) {
        m_enlargedImage = rasterize(m_recoloredSvg, pixels);
    }
    return m_enlargedImage;
}

QIconEngine *IconEngine::clone() const
{
    return new IconEngine(*this);
}

QList<QSize> IconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return {m_size};
}

}
