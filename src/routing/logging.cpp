/*
 * Defines the routing log category, with debug messages off by default.
 */
#include "logging_p.h"

namespace NimborIndoorRouting {

Q_LOGGING_CATEGORY(Log, "org.zarvo.nimborindoorrouting", QtInfoMsg)

}
