#pragma once

#include <support/httpserver.h>

#include <nimbor/osm/network_p.h>

#include <chrono>

namespace TestSupport {

/**
 * @p handler, which first sets the bound of the libraries' downloads to @p bound, for those in flight too. So the
 * connection and its handshake, slow under emulation and on a busy machine, are spent under the bound that held
 * before, and only the phase of the answer that a test names can spend @p bound. Put the bound back afterwards.
 */
[[nodiscard]] inline HttpServer::Handler boundFromRequest(std::chrono::milliseconds bound, HttpServer::Handler handler)
{
    return [bound, handler = std::move(handler)](const HttpRequest &request) {
        OSM::setTransferTimeout(bound);
        return handler(request);
    };
}

}
