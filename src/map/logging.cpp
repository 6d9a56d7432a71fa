/*
 * Defines the three logging categories, whose debug messages stay off unless logging rules enable
 * them.
 */
#include "logging_p.h"

namespace NimborIndoorMap {

Q_LOGGING_CATEGORY(Log, "org.zarvo.nimborindoormap", QtInfoMsg)
Q_LOGGING_CATEGORY(RenderLog, "org.zarvo.nimborindoormap.renderer", QtInfoMsg)
Q_LOGGING_CATEGORY(ReassemblyLog, "org.zarvo.nimborindoormap.reassembly", QtInfoMsg)

}
