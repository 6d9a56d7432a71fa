/*
 * Declares the logging categories so that several source files can share them.
 */
#pragma once

#include <QLoggingCategory>

namespace NimborIndoorMap {

Q_DECLARE_LOGGING_CATEGORY(Log)
Q_DECLARE_LOGGING_CATEGORY(RenderLog)
Q_DECLARE_LOGGING_CATEGORY(ReassemblyLog)

}
