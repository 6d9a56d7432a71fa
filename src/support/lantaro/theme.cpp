/*
 * Gives QML items colours and fonts that suit the window they are in. The constructor finds the
 * item behind the owner, and followWindow keeps m_windowPalette on the palette of that item's
 * latest window, so the colour getters work from it at each read and store nothing. A colour set
 * isn't copied to the items inside: colorSet looks it up through the parents, and setColorSet
 * therefore has to send changed down to the themes below.
 */
#include "theme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>

namespace LantaroQuick {

namespace {

Theme *existingTheme(const QQuickItem *item)
{
    // The false keeps the lookup from creating a theme, so walking the item tree attaches nothing.
    return qobject_cast<Theme *>(qmlAttachedPropertiesObject<Theme>(item, false));
}

void announceChange(const QQuickItem *item)
{
    if (auto *theme = existingTheme(item)) {
        Q_EMIT theme->changed();
    }
    // Items without a theme are passed through too, as one deeper down may inherit through them.
    for (const auto *child : item->childItems()) {
        announceChange(child);
    }
}

// Qt Quick's palette class is private, so it is read through its properties.
QColor paletteColor(const QObject *windowPalette, const char *property, QPalette::ColorRole role)
{
    return windowPalette ? windowPalette->property(property).value<QColor>() : QGuiApplication::palette().color(role);
}

/** Once for each window, and only where the application has a palette of its own. */
void adoptApplicationPalette(QQuickWindow *window)
{
    constexpr const char *adopted = "_lantaroAdoptedApplicationPalette";
    if (QGuiApplication::palette().resolveMask() == 0 || window->property(adopted).toBool()) {
        return;
    }
    // Marked on the window, which its themes share, and before the event is delivered, so that
    // themes made in the meantime don't post another.
    window->setProperty(adopted, true);
    QCoreApplication::postEvent(window, new QEvent(QEvent::ApplicationPaletteChange));
}

}

Theme::Theme(QObject *owner)
    : QObject(owner)
{
    // The owner itself is tried first, then its QObject parents, so a theme on a plain object uses
    // the item around it.
    for (auto *object = owner; object && !m_item; object = object->parent()) {
        m_item = qobject_cast<QQuickItem *>(object);
    }
    if (auto *window = qobject_cast<QQuickWindow *>(owner)) {
        m_item = window->contentItem();
    }
    if (m_item) {
        connect(m_item, &QQuickItem::windowChanged, this, &Theme::followWindow);
        // The signal only reports later moves, so a window that the item already has is taken
        // here.
        followWindow(m_item->window());
    }
}

Theme *Theme::qmlAttachedProperties(QObject *owner)
{
    return new Theme(owner);
}

void Theme::followWindow(QQuickWindow *window)
{
    // A closed dialog has no window, and is likely to come back in the same one.
    if (!window) {
        return;
    }
    if (m_windowPalette) {
        m_windowPalette->disconnect(this);
    }
    adoptApplicationPalette(window);
    m_windowPalette = window->property("palette").value<QObject *>();
    if (m_windowPalette) {
        connect(m_windowPalette, SIGNAL(changed()), this, SIGNAL(changed()));
    }
    Q_EMIT changed();
}

Theme::ColorSet Theme::colorSet() const
{
    for (const auto *item = m_item; item && !m_colorSet; item = item->parentItem()) {
        if (const auto *theme = existingTheme(item); theme && theme->m_colorSet) {
            return *theme->m_colorSet;
        }
    }
    return m_colorSet.value_or(View);
}

void Theme::setColorSet(ColorSet colorSet)
{
    m_colorSet = colorSet;
    // The lookup in colorSet only finds themes attached to an item itself. A theme on a window has
    // the content item as m_item but the window as parent, so its set reaches no other theme.
    if (m_item == parent()) {
        announceChange(m_item);
    } else {
        Q_EMIT changed();
    }
}

QColor Theme::textColor() const
{
    return colorSet() == Header ? paletteColor(m_windowPalette, "windowText", QPalette::WindowText)
                                : paletteColor(m_windowPalette, "text", QPalette::Text);
}

QColor Theme::backgroundColor() const
{
    return colorSet() == Header ? paletteColor(m_windowPalette, "window", QPalette::Window)
                                : paletteColor(m_windowPalette, "base", QPalette::Base);
}

QColor Theme::highlightedTextColor() const
{
    // Pressed and current rows are only tinted, so their text keeps its colour.
    return textColor();
}

bool Theme::isDark() const
{
    return backgroundColor().lightnessF() < 0.5F;
}

QColor Theme::lightOrDark(QRgb light, QRgb dark) const
{
    return QColor(isDark() ? dark : light);
}

QColor Theme::disabledTextColor() const
{
    return lightOrDark(0x6b7178, 0x9aa1a9);
}

QColor Theme::positiveTextColor() const
{
    return lightOrDark(0x17753a, 0x6fd394);
}

QColor Theme::negativeTextColor() const
{
    return lightOrDark(0xb92d2d, 0xff8f87);
}

QColor Theme::accentColor() const
{
    return lightOrDark(0x1763c6, 0x7db7ff);
}

QColor Theme::positiveBackgroundColor() const
{
    return lightOrDark(0x9fdcb2, 0x2b7a4b);
}

QColor Theme::negativeBackgroundColor() const
{
    return lightOrDark(0xf8dedb, 0x4d2d2e);
}

QColor Theme::neutralBackgroundColor() const
{
    return lightOrDark(0xf9e2a6, 0x75601f);
}

QFont Theme::defaultFont() const
{
    return QGuiApplication::font();
}

QFont Theme::smallFont() const
{
    return scaledFont(0.88);
}

QFont Theme::scaledFont(double factor, bool bold) const
{
    auto font = defaultFont();
    // A font is sized in pixels or in points, and the pixel size is -1 if points are used. A
    // factor of 0.88 turns 16 pixels into 14, and 10 points into 8.8.
    if (font.pixelSize() > 0) {
        font.setPixelSize(qRound(font.pixelSize() * factor));
    } else {
        font.setPointSizeF(font.pointSizeF() * factor);
    }
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    return font;
}

}
