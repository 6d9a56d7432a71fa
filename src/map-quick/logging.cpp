/*
 * Defines the logging category, which by default drops debug messages.
 */
#include "logging_p.h"

namespace NimborIndoorMap {

Q_LOGGING_CATEGORY(QuickLog, "org.zarvo.nimborindoormap.quick", QtInfoMsg)

}
