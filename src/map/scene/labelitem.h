#pragma once

#include "scenegraphitem.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QStaticText>
#include <QTransform>

namespace NimborIndoorMap {

/** An icon, a text or both, perhaps on a shield. Its anchor is in the scene; all sizes and boxes are screen pixels. */
class NIMBORINDOORMAP_EXPORT LabelItem final : public SceneGraphItemPayload
{
public:
    enum Flag : uint8_t {
        /** The text is never hidden, and the label hides no other text. */
        AllowTextOverlap = 1,
        /** The icon is never hidden, and hides no other icon. */
        AllowIconOverlap = 2,
        /** These two tell what the last painted frame left out. */
        IconHidden = 4,
        TextHidden = 8,
        HasText = 16,
        /** The text has a width or a line break. */
        TextWrapped = 32,
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    [[nodiscard]] uint8_t renderPhases() const override;
    [[nodiscard]] QRectF boundingRect(const View *view) const override;

    [[nodiscard]] bool hasShield() const;
    [[nodiscard]] bool hasIcon() const { return !icon.isNull(); }
    [[nodiscard]] bool hasIconCasing() const
    {
        return hasIcon() && iconCasingWidth > 0.0 && iconCasingColor.isValid() && iconCasingColor.alpha() > 0;
    }

    /** (-1, -1) without text. Measured on first use. */
    [[nodiscard]] QSizeF textSize() const;
    /** (-1, -1) without icon. */
    [[nodiscard]] QSizeF iconSize(const View *view) const;
    /** The box of the text relative to the anchor, before rotation. Null without text. */
    [[nodiscard]] QRectF textBox(const View *view) const;

    /** Null without icon. */
    [[nodiscard]] QRectF iconHitBox(const View *view) const;
    /** Null without text. */
    [[nodiscard]] QRectF textHitBox(const View *view) const;
    /** Icon and text together, with casing, frame and halo. */
    [[nodiscard]] QRectF shieldHitBox(const View *view) const;
    /** Maps the hit boxes, which are upright, to where they are painted: turned by angle about the anchor. */
    [[nodiscard]] QTransform turn(const View *view) const;

    /** In scene coordinates; (0, 0) until the label is placed. */
    QPointF pos;
    QColor color;
    QFont font;
    /** Always plain text. */
    QStaticText text;
    /** Make this invalid after changing text or font. */
    mutable QSizeF textSizeCache;

    QIcon icon;
    double iconWidth = -1.0;
    double iconHeight = -1.0;
    double iconOpacity = 1.0;
    Unit iconWidthUnit = Unit::Pixel;
    Unit iconHeightUnit = Unit::Pixel;
    /** A band of this colour and width around the icon's shapes, which lets it stand out from any floor. */
    QColor iconCasingColor = Qt::transparent;
    double iconCasingWidth = 0.0;

    double casingWidth = 0.0;
    QColor casingColor = Qt::transparent;
    double frameWidth = 0.0;
    QColor frameColor = Qt::transparent;
    QColor shieldColor = Qt::transparent;

    /** Degrees, clockwise. */
    double angle = 0.0;
    /** Moves the text down from the centre, or from the top of the icon. With an icon, 0 puts it right below. */
    double offset = 0.0;
    QColor haloColor = Qt::transparent;
    double haloRadius = 0.0;
    Flags flags;

private:
    [[nodiscard]] double margin() const;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LabelItem::Flags)

}
