/*
 * Declares the logging category that the module's sources log through.
 */
#pragma once

#include <QLoggingCategory>

namespace NimborIndoorMap {

Q_DECLARE_LOGGING_CATEGORY(QuickLog)

}
