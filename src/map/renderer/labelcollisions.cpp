/*
 * Lets labels compete for space on the screen, those on top first. Both functions turn each
 * label's hit box into a Box as painted, ask TakenSpace whether a different label is in the way,
 * and either set a hidden flag or add the box. hideTexts() reads the IconHidden flags that
 * hideIcons() leaves behind, so the order of the two calls matters. The space taken is built anew
 * in each call.
 */
#include "labelcollisions_p.h"

#include <QPolygonF>

#include <algorithm>
#include <vector>

namespace NimborIndoorMap::LabelCollisions {

namespace {

/** A hit box as it is painted: upright, or turned with its label. */
struct Box {
    /** Upright, around the corners when turned. */
    QRectF bounds;
    /** Empty when upright. */
    QPolygonF corners;
};

/** A rectangle as a polygon ends where it begins, which separates() does without. */
QPolygonF fourCorners(QPolygonF polygon)
{
    polygon.resize(4);
    return polygon;
}

Box painted(const QRectF &box, const LabelItem *label, const View *view)
{
    // Without corners, overlap() can settle two upright boxes by comparing rectangles.
    if (label->angle == 0.0) {
        return {box, {}};
    }
    const QPolygonF corners = fourCorners(label->turn(view).map(QPolygonF(box)));
    return {corners.boundingRect(), corners};
}

bool overlap(const QRectF &a, const QRectF &b)
{
    // Boxes that merely touch do not overlap: one ending at x = 10 leaves room for one starting
    // there.
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

/** Whether an axis through the sides of @p a separates it from @p b. Both are convex, with four corners each. */
bool separates(const QPolygonF &a, const QPolygonF &b)
{
    // Two sides are enough, as the opposite sides of a rectangle are parallel. The normal needs no
    // unit length, since both boxes are projected onto the same one.
    for (qsizetype i = 0; i < 2; ++i) {
        const QPointF side = a[i + 1] - a[i];
        const QPointF normal(-side.y(), side.x());
        const auto project = [&normal](const QPolygonF &corners) {
            const auto along = [&](qsizetype corner) { return QPointF::dotProduct(corners[corner], normal); };
            return std::minmax({along(0), along(1), along(2), along(3)});
        };
        const auto [minA, maxA] = project(a);
        const auto [minB, maxB] = project(b);
        if (maxA <= minB || maxB <= minA) {
            return true;
        }
    }
    return false;
}

bool overlap(const Box &a, const Box &b)
{
    // Turned boxes whose bounds are apart cannot meet, which saves the projections. For two
    // upright boxes the bounds are already exact.
    if (!overlap(a.bounds, b.bounds)) {
        return false;
    }
    if (a.corners.isEmpty() && b.corners.isEmpty()) {
        return true;
    }
    const QPolygonF cornersA = a.corners.isEmpty() ? fourCorners(a.bounds) : a.corners;
    const QPolygonF cornersB = b.corners.isEmpty() ? fourCorners(b.bounds) : b.corners;
    // The separating axis may belong to either box, so both have to be tried.
    return !separates(cornersA, cornersB) && !separates(cornersB, cornersA);
}

/** The places on the screen that are taken. Only what is drawn gets in, so the screen bounds their number. */
class TakenSpace
{
public:
    void add(const Box &box, const LabelItem *owner) { m_boxes.push_back({box, owner}); }

    [[nodiscard]] bool blocks(const Box &box, const LabelItem *asking) const
    {
        // A label never blocks itself; otherwise a text could be hidden by its own icon, which
        // hideTexts() adds beforehand.
        return std::ranges::any_of(
            m_boxes, [&](const Taken &taken) { return taken.owner != asking && overlap(taken.box, box); });
    }

private:
    struct Taken {
        Box box;
        const LabelItem *owner;
    };
    std::vector<Taken> m_boxes;
};

bool drawsIn(const LabelItem *label, SceneGraphItemPayload::RenderPhase phase)
{
    return label->renderPhases() & phase;
}

Box iconPhaseBox(const LabelItem *label, const View *view)
{
    return painted(label->hasShield() ? label->shieldHitBox(view) : label->iconHitBox(view), label, view);
}

}

void hideIcons(std::span<LabelItem *const> labels, const View *view)
{
    TakenSpace taken;
    std::for_each(labels.rbegin(), labels.rend(), [&](LabelItem *label) {
        // Clears the outcome of an earlier call, so that an icon comes back once it has room. One
        // that allows overlap neither gives way here nor takes space from others.
        label->flags.setFlag(LabelItem::IconHidden, false);
        if (!drawsIn(label, LabelItem::IconPhase) || label->flags & LabelItem::AllowIconOverlap) {
            return;
        }
        const Box box = iconPhaseBox(label, view);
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
    // All visible icons are entered before any text is tried, so a text also gives way to the icon
    // of a label below it, unless that label allows text overlap.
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
        const Box box = painted(label->textHitBox(view), label, view);
        // A hidden text takes no space. If C overlaps B and B overlaps A, from top to bottom, C
        // stays, B is hidden, and A stays because nothing is left in its way.
        if (label->flags & LabelItem::IconHidden || taken.blocks(box, label)) {
            label->flags.setFlag(LabelItem::TextHidden);
        } else {
            taken.add(box, label);
        }
    });
}

}
