#pragma once

namespace NimborIndoorMap {

/** The style properties. A result layer lists its declarations in this order. */
enum class MapCSSProperty {
    Unknown,
    ZIndex,
    Width,
    Color,
    Opacity,
    Dashes,
    Image,
    LineCap,
    LineJoin,
    CasingWidth,
    CasingColor,
    CasingOpacity,
    CasingDashes,
    CasingLineCap,
    CasingLineJoin,
    FillColor,
    FillOpacity,
    FillImage,
    IconImage,
    IconWidth,
    IconHeight,
    IconOpacity,
    IconColor,
    IconAllowTextOverlap,
    IconAllowIconOverlap,
    FontFamily,
    FontSize,
    FontWeight,
    FontStyle,
    FontVariant,
    TextDecoration,
    TextTransform,
    TextColor,
    TextOpacity,
    TextPosition,
    TextOffset,
    MaxWidth,
    Text,
    TextHaloColor,
    TextHaloRadius,
    ShieldColor,
    ShieldOpacity,
    ShieldFrameColor,
    ShieldFrameWidth,
    ShieldCasingColor,
    ShieldCasingWidth,
    ShieldText,
    ShieldImage,
    ShieldShape,
    Extrude,
};

/** What declaring a property makes of a result layer. Properties that only refine a drawing have no flag. */
enum PropertyFlag {
    NoPropertyFlag = 0,
    AreaProperty = 1,
    LineProperty = 2,
    LabelProperty = 4,
    CanvasProperty = 8,
    ExtrudeProperty = 16,
};

}
