#pragma once

#include <nimbor/map/export.h>

#include <QByteArray>

#include <functional>

class QNetworkAccessManager;

namespace NimborIndoorMap {

/** Asked before every request. The manager stays owned by whoever made it. */
using NetworkAccessManagerFactory = std::function<QNetworkAccessManager *()>;

/** The manager shared by all downloads of tiles and stylesheets, owned by the application object. GUI thread only. */
[[nodiscard]] NIMBORINDOORMAP_EXPORT QNetworkAccessManager *defaultNetworkAccessManagerFactory();

/** The value of the User-Agent header: the application's name and version. */
[[nodiscard]] NIMBORINDOORMAP_EXPORT QByteArray userAgent();

}
