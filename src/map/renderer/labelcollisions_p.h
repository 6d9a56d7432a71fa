#pragma once

#include <nimbor/map/scene/labelitem.h>

#include <span>

/** Decides which of one layer's labels, given bottom to top, have room. The outcome is left in their flags. */
namespace NimborIndoorMap::LabelCollisions {

/** An icon or shield gives way to the visible ones above it. */
void hideIcons(std::span<LabelItem *const> labels, const View *view);
/** A text goes with its icon, and gives way to all other visible icons and to the texts above it. Call this second. */
void hideTexts(std::span<LabelItem *const> labels, const View *view);

}
