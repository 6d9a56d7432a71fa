#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>

#include <optional>

// Not "Lantaro": the qmllint of Qt 6.4 crashes on a namespace that is named like an import qualifier.
namespace LantaroQuick {

/**
 * The colours and fonts for an item, as attached properties.
 *
 * They derive from the palette of the item's window, and from the application's until the item has one. The colours
 * that a palette lacks come in a light and a dark variant, chosen by isDark; the map picks its style by it too.
 *
 * A window of Qt Quick Controls ignores an application palette that was set before the window was made, and only takes
 * it on the next change of that palette. So the first theme in such a window hands the window the application's
 * palette as a change would, which keeps the roles that were set on the window itself.
 */
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Theme only has attached properties")
    QML_ATTACHED(LantaroQuick::Theme)
    /** Passed on to the items inside. */
    Q_PROPERTY(ColorSet colorSet READ colorSet WRITE setColorSet NOTIFY changed)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
    Q_PROPERTY(QColor disabledTextColor READ disabledTextColor NOTIFY changed)
    Q_PROPERTY(QColor highlightedTextColor READ highlightedTextColor NOTIFY changed)
    Q_PROPERTY(QColor positiveTextColor READ positiveTextColor NOTIFY changed)
    Q_PROPERTY(QColor negativeTextColor READ negativeTextColor NOTIFY changed)
    /** Links and the keyboard focus. */
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY changed)
    Q_PROPERTY(QColor positiveBackgroundColor READ positiveBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor negativeBackgroundColor READ negativeBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor neutralBackgroundColor READ neutralBackgroundColor NOTIFY changed)
    /** Whether the background is dark, and so the text and the map are light on dark. */
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QFont defaultFont READ defaultFont CONSTANT)
    Q_PROPERTY(QFont smallFont READ smallFont CONSTANT)
public:
    enum ColorSet { View, Header };
    Q_ENUM(ColorSet)

    explicit Theme(QObject *owner);
    static Theme *qmlAttachedProperties(QObject *owner);

    [[nodiscard]] ColorSet colorSet() const;
    void setColorSet(ColorSet colorSet);

    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QColor disabledTextColor() const;
    [[nodiscard]] QColor highlightedTextColor() const;
    [[nodiscard]] QColor positiveTextColor() const;
    [[nodiscard]] QColor negativeTextColor() const;
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] QColor backgroundColor() const;
    [[nodiscard]] QColor positiveBackgroundColor() const;
    [[nodiscard]] QColor negativeBackgroundColor() const;
    [[nodiscard]] QColor neutralBackgroundColor() const;
    [[nodiscard]] bool isDark() const;
    [[nodiscard]] QFont defaultFont() const;
    [[nodiscard]] QFont smallFont() const;

    /** The default font, larger by a factor. */
    Q_INVOKABLE QFont scaledFont(double factor, bool bold = false) const;

Q_SIGNALS:
    void changed();

private:
    void followWindow(QQuickWindow *window);
    [[nodiscard]] QColor lightOrDark(QRgb light, QRgb dark) const;

    QQuickItem *m_item = nullptr;
    QPointer<QObject> m_windowPalette;
    std::optional<ColorSet> m_colorSet;
};

}
