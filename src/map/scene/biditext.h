#pragma once

#include <nimbor/map/export.h>

#include <QString>

/** Names from the map are shown within other text, which a stray direction control in them must not turn around. */
namespace NimborIndoorMap::BidiText {

/**
 * @p text as an isolated run: whatever embeddings, overrides and isolates it opens end with it, and those it closes
 * without opening them are dropped. A text without such controls is returned as it is, as it needs no isolation.
 */
[[nodiscard]] NIMBORINDOORMAP_EXPORT QString isolated(const QString &text);

}
