#pragma once

#include "tagtables_p.h"

namespace NimborIndoorMap::Information {

/** Empty for rows that speak for themselves. */
[[nodiscard]] QString keyName(Model::Key key);
/** The translatable label of keyName, empty for the debug link too. */
[[nodiscard]] LinvoString keyLabel(Model::Key key);
/** Empty for the main section. */
[[nodiscard]] QString categoryLabel(Model::KeyCategory category);
[[nodiscard]] Model::Type presentationType(Model::Key key);

}
