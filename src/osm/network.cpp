#include "network_p.h"

#include <nimbor/addresses_p.h>

using namespace Qt::StringLiterals;

namespace OSM {

namespace {
std::chrono::milliseconds currentTransferTimeout = std::chrono::seconds(Nimbor::Addresses::transferTimeoutSeconds);
}

std::chrono::milliseconds transferTimeout()
{
    return currentTransferTimeout;
}

void setTransferTimeout(std::chrono::milliseconds timeout)
{
    currentTransferTimeout = timeout;
}

QNetworkRequest boundedRequest(QNetworkRequest request)
{
    request.setTransferTimeout(int(currentTransferTimeout.count()));
    return request;
}

QString replyErrorString(const QNetworkReply &reply)
{
    if (reply.error() != QNetworkReply::OperationCanceledError && reply.error() != QNetworkReply::TimeoutError) {
        return reply.errorString();
    }
    const std::chrono::duration<double> bound = std::chrono::milliseconds(reply.request().transferTimeout());
    return u"No data came from %1 for %2 s; the download was given up"_s.arg(reply.url().host())
        .arg(bound.count(), 0, 'g', 3);
}

}
