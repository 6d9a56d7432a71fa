#pragma once

#include "frame_p.h"
#include "iconimagecache_p.h"
#include "textimagecache_p.h"

namespace NimborIndoorMap {

/** The images that labels are painted from, kept from frame to frame. */
struct LabelImages {
    TextImageCache texts;
    IconImageCache icons;
};

/** Paints the labels of one frame. Their anchors are moved to whole device pixels, which keeps them sharp. */
class LabelPainter
{
public:
    LabelPainter(const Frame &frame, LabelImages &images);

    [[nodiscard]] bool isOnScreen(const LabelItem &label) const;
    /** The icon phase: shield and icon, and the text if it is on a shield. */
    void renderIcon(const LabelItem &label) const;
    void renderText(const LabelItem &label) const;

private:
    [[nodiscard]] QPoint anchor(const LabelItem &label) const;
    void drawShield(const LabelItem &label) const;
    void drawIcon(const LabelItem &label) const;

    const Frame &m_frame;
    LabelImages &m_images;
};

}
