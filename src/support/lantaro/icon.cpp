/*
 * Paints an icon that is given as a file, a URL or a name, fitted into the item and, for a mask,
 * tinted in the theme's text colour. Changes to the appearance, theme, size or pixel ratio only
 * call polish(), so several of them before a frame cost one load in updatePolish(), whose image
 * paint() then draws.
 */
#include "icon.h"

#include "theme.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QQmlFile>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace LantaroQuick {

namespace {

QString fileOf(QString source)
{
    // Has to precede the test for a URL, as resource paths contain a colon too.
    if (source.startsWith(u':') || source.startsWith(u'/')) {
        return source;
    }
    if (source.contains(u':')) {
        return QQmlFile::urlToLocalFileOrQrc(source);
    }
    return u":/qt/qml/org/zarvo/lantaro/icons/%1.svg"_s.arg(source.remove("-symbolic"_L1));
}

QImage loadImage(const QString &source, QSize bounds)
{
    const auto file = fileOf(source);
    if (!QFile::exists(file)) {
        // The theme is asked for the full name, "-symbolic" included, since fileOf() shortened
        // only its copy.
        return QIcon::fromTheme(source).pixmap(bounds, 1.0).toImage();
    }
    QImageReader reader(file);
    // Set before reading, so that an SVG is rendered at its final size. A 24 by 48 image in bounds
    // of 32 by 32 becomes 16 by 32.
    reader.setScaledSize(reader.size().scaled(bounds, Qt::KeepAspectRatio));
    return reader.read();
}

}

Icon::Icon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &Icon::appearanceChanged, this, &Icon::polish);
}

void Icon::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    m_theme = qobject_cast<Theme *>(qmlAttachedPropertiesObject<Theme>(this));
    connect(m_theme, &Theme::changed, this, &Icon::polish);
    polish();
}

void Icon::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
    }
}

void Icon::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemDevicePixelRatioHasChanged) {
        polish();
    }
}

void Icon::updatePolish()
{
    // An item of 16 units at a ratio of 1.5 loads 24 pixels.
    const auto pixels = (size() * window()->effectiveDevicePixelRatio()).toSize();
    m_image = m_source.isEmpty() || pixels.isEmpty() ? QImage() : loadImage(m_source, pixels);
    if (m_isMask && m_theme && !m_image.isNull()) {
        m_image.convertTo(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&m_image);
        // Keeps the image's alpha and replaces its colours, which needs the format with an alpha
        // channel set above.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(m_image.rect(), m_theme->textColor());
    }
    update();
}

void Icon::paint(QPainter *painter)
{
    // The image is in device pixels and the target in item units.
    QRectF target({}, QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(boundingRect().center());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}

}
