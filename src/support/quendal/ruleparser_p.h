#pragma once

#include "rule_p.h"

namespace Quendal {

/** The rules of an expression, which may stand in parentheses. Empty unless all of it is understood. */
[[nodiscard]] std::vector<Rule> parseRules(QStringView expression);

}
