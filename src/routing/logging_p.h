/*
 * Declares the log category that the routing sources share.
 */
#pragma once

#include <QLoggingCategory>

namespace NimborIndoorRouting {

Q_DECLARE_LOGGING_CATEGORY(Log)

}
