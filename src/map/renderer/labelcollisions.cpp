#include "labelcollisions_p.h"

#include <algorithm>
#include <vector>

namespace NimborIndoorMap::LabelCollisions {

namespace {

/** The places on the screen that are taken. Only what is drawn gets in, so the screen bounds their number. */
class TakenSpace
{
public:
    void add(const QRectF &box, const LabelItem *owner) { m_boxes.push_back({box, owner}); }

    [[nodiscard]] bool blocks(const QRectF &box, const LabelItem *asking) const
    {
        return std::ranges::any_of(m_boxes, [&](const Taken &taken) {
            return taken.box.left() < box.right() && box.left() < taken.box.right() && taken.box.top() < box.bottom()
                   && box.top() < taken.box.bottom() && taken.owner != asking;
        });
    }

private:
    struct Taken {
        QRectF box;
        const LabelItem *owner;
    };
    std::vector<Taken> m_boxes;
};

bool drawsIn(const LabelItem *label, SceneGraphItemPayload::RenderPhase phase)
{
    return label->renderPhases() & phase;
}

QRectF iconPhaseBox(const LabelItem *label, const View *view)
{
    return label->hasShield() ? label->shieldHitBox(view) : label->iconHitBox(view);
}

}

void hideIcons(std::span<LabelItem *const> labels, const View *view)
{
    TakenSpace taken;
    std::for_each(labels.rbegin(), labels.rend(), [&](LabelItem *label) {
        label->flags.setFlag(LabelItem::IconHidden, false);
        if (!drawsIn(label, LabelItem::IconPhase) || label->flags & LabelItem::AllowIconOverlap) {
            return;
        }
        const QRectF box = iconPhaseBox(label, view);
        if (taken.blocks(box, label)) {
            label->flags.setFlag(LabelItem::IconHidden);
        } else {
            taken.add(box, label);
        }
    });
}

void hideTexts(std::span<LabelItem *const> labels, const View *view)
{
    TakenSpace taken;
    for (const LabelItem *label : labels) {
        if (drawsIn(label, LabelItem::IconPhase)
            && !(label->flags & (LabelItem::AllowTextOverlap | LabelItem::IconHidden))) {
            taken.add(iconPhaseBox(label, view), label);
        }
    }

    std::for_each(labels.rbegin(), labels.rend(), [&](LabelItem *label) {
        label->flags.setFlag(LabelItem::TextHidden, false);
        if (!drawsIn(label, LabelItem::LabelPhase) || label->flags & LabelItem::AllowTextOverlap) {
            return;
        }
        const QRectF box = label->textHitBox(view);
        if (label->flags & LabelItem::IconHidden || taken.blocks(box, label)) {
            label->flags.setFlag(LabelItem::TextHidden);
        } else {
            taken.add(box, label);
        }
    });
}

}
