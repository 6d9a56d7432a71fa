#include "overpassquerymanager.h"

#include "overpassquery.h"

#include <nimbor/addresses_p.h>
#include <nimbor/osm/network_p.h>

#include <QDeadlineTimer>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <cmath>
#include <deque>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace OSM {

namespace {

constexpr qint64 MaxCacheBytes = 1'000'000'000;
constexpr double MaxTileCount = 1'000'000;
constexpr std::chrono::milliseconds LongestWait = 1h;
constexpr int TooManyRequests = 429;

struct OverpassQueryTask {
    QPointer<OverpassQuery> query;
    QRectF tile;
    bool forceNetwork = false; ///< Otherwise only the disk cache is asked.
};

struct OverpassEndpoint {
    QUrl url;
    std::chrono::milliseconds cooldown;
    QDeadlineTimer nextRequestTime;
    std::optional<OverpassQueryTask> task; ///< The one in flight.
    QPointer<QNetworkReply> reply;         ///< Its request; owned by the manager's network access.
};

QUrl interpreterUrl(QLatin1StringView host)
{
    return QUrl(u"https://%1/api/interpreter"_s.arg(host));
}

/** Columns and rows of tiles; nothing if the query cannot be run. */
std::optional<QSize> tileGrid(const OverpassQuery &query)
{
    const QSizeF box = query.boundingBox().size();
    const QSizeF tile = query.tileSize();
    if (query.query().isEmpty() || !(box.width() > 0 && box.height() > 0 && tile.width() > 0 && tile.height() > 0)) {
        return {};
    }
    const double columns = std::max(std::trunc(box.width() / tile.width()), 1.0);
    const double rows = std::max(std::trunc(box.height() / tile.height()), 1.0);
    return columns * rows <= MaxTileCount ? std::optional(QSize(int(columns), int(rows))) : std::nullopt;
}

}

class OverpassQueryManagerPrivate : public QObject
{
public:
    OverpassQueryManagerPrivate(const QList<QUrl> &interpreters, std::chrono::milliseconds cooldown);

    void execute(OverpassQuery *query);

private:
    void enqueueTiles(OverpassQuery *query, const QRectF &area, QSize grid);
    void checkQueue();
    void send(OverpassEndpoint &endpoint);
    void replyFinished(OverpassEndpoint &endpoint, QNetworkReply *reply);
    void handleReply(OverpassEndpoint &endpoint, const OverpassQueryTask &task, QNetworkReply *reply);
    void handleAnswer(const OverpassQueryTask &task, QNetworkReply *reply);
    void retryOnNetwork(const OverpassQueryTask &task);
    void cancelQuery(OverpassQuery *query, OverpassQuery::Error error);
    /** Gives up the requests in flight for @p query, or for queries that are gone when it is null. */
    void abortRequests(const OverpassQuery *query);
    [[nodiscard]] bool hasTasks(const OverpassQuery *query) const;

    QNetworkAccessManager *m_network = nullptr;
    QTimer *m_timer = new QTimer(this);
    std::vector<OverpassEndpoint> m_endpoints; ///< Never resized, as replies refer to their endpoint.
    std::deque<OverpassQueryTask> m_queue;
};

OverpassQueryManagerPrivate::OverpassQueryManagerPrivate(const QList<QUrl> &interpreters,
                                                         std::chrono::milliseconds cooldown)
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/org.zarvo.osm/"_L1;
    m_network = createNetworkAccessManager(this, folder + "hsts/"_L1, folder + "overpass-cache/"_L1);
    static_cast<QNetworkDiskCache *>(m_network->cache())->setMaximumCacheSize(MaxCacheBytes);

    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &OverpassQueryManagerPrivate::checkQueue);

    for (const QUrl &url : interpreters) {
        m_endpoints.push_back({url, cooldown});
    }
}

void OverpassQueryManagerPrivate::execute(OverpassQuery *query)
{
    const std::optional<QSize> grid = tileGrid(*query);
    if (!grid || m_endpoints.empty()) {
        query->m_error = OverpassQuery::QueryError;
        QTimer::singleShot(0, query, &OverpassQuery::finished);
        return;
    }
    query->m_isCancelled = false;
    // Its requests would otherwise keep their connections until the server answers or the bound ends them. Once,
    // however often the query runs.
    disconnect(query, &QObject::destroyed, this, nullptr);
    connect(query, &QObject::destroyed, this, [this] {
        abortRequests(nullptr);
        checkQueue();
    });
    const QRectF box = query->boundingBox();
    qDebug() << "Creating" << grid->width() * grid->height() << "tasks with tile size" << box.width() / grid->width()
             << "x" << box.height() / grid->height();
    enqueueTiles(query, box, *grid);
    checkQueue();
}

void OverpassQueryManagerPrivate::enqueueTiles(OverpassQuery *query, const QRectF &area, QSize grid)
{
    const double width = area.width() / grid.width();
    const double height = area.height() / grid.height();
    for (int column = 0; column < grid.width(); ++column) {
        for (int row = 0; row < grid.height(); ++row) {
            m_queue.push_back({query, QRectF(area.x() + column * width, area.y() + row * height, width, height)});
        }
    }
}

void OverpassQueryManagerPrivate::checkQueue()
{
    std::chrono::milliseconds wait = LongestWait;
    for (OverpassEndpoint &endpoint : m_endpoints) {
        while (!m_queue.empty() && !m_queue.front().query) {
            m_queue.pop_front();
        }
        if (m_queue.empty()) {
            return;
        }
        if (endpoint.task) {
            continue;
        }
        // A look into the cache does not reach the server, so it need not wait.
        if (m_queue.front().forceNetwork && !endpoint.nextRequestTime.hasExpired()) {
            wait = std::min(wait, std::chrono::milliseconds(endpoint.nextRequestTime.remainingTime()));
            continue;
        }
        endpoint.task = std::move(m_queue.front());
        m_queue.pop_front();
        send(endpoint);
    }
    m_timer->start(wait);
}

void OverpassQueryManagerPrivate::send(OverpassEndpoint &endpoint)
{
    const OverpassQueryTask &task = *endpoint.task;
    // Encoded in full, since servers read a plain "+" as a space.
    QUrl url = endpoint.url;
    url.setQuery("data="_L1 + QString::fromLatin1(QUrl::toPercentEncoding(task.query->query(task.tile))));

    // A retry follows a cache miss or an error, and a cached copy of that error must not answer it again.
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         task.forceNetwork ? QNetworkRequest::AlwaysNetwork : QNetworkRequest::AlwaysCache);
    QNetworkReply *reply = getBounded(*m_network, request);
    endpoint.reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, &endpoint, reply] { replyFinished(endpoint, reply); });
}

void OverpassQueryManagerPrivate::replyFinished(OverpassEndpoint &endpoint, QNetworkReply *reply)
{
    reply->deleteLater();
    const OverpassQueryTask task = *std::exchange(endpoint.task, std::nullopt);
    // A cancelled query asks for nothing more: no retries, no smaller tiles. Its other requests were aborted.
    if (task.query && !task.query->m_isCancelled) {
        handleReply(endpoint, task, reply);
    }
    endpoint.nextRequestTime.setRemainingTime(endpoint.cooldown);
    checkQueue();

    if (task.query && !hasTasks(task.query)) {
        // From the event loop, so that the receiver may destroy the manager and with it this reply.
        QTimer::singleShot(0, task.query, &OverpassQuery::finished);
    }
}

void OverpassQueryManagerPrivate::handleReply(OverpassEndpoint &endpoint, const OverpassQueryTask &task,
                                              QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError) {
        handleAnswer(task, reply);
    } else if (status == TooManyRequests) {
        endpoint.cooldown *= 2;
        qDebug() << "rate limit error, increasing cooldown time to"
                 << std::chrono::duration<double>(endpoint.cooldown).count() << "seconds";
        m_queue.push_back(task);
    } else if (reply->error() == QNetworkReply::ContentNotFoundError && !task.forceNetwork) {
        retryOnNetwork(task);
    } else {
        // An aborted reply is closed, and reading it would only warn.
        qDebug() << reply->error() << replyErrorString(*reply) << status
                 << (reply->isOpen() ? reply->readAll() : QByteArray());
        cancelQuery(task.query, OverpassQuery::NetworkFailure);
    }
}

void OverpassQueryManagerPrivate::handleAnswer(const OverpassQueryTask &task, QNetworkReply *reply)
{
    const OverpassQuery::Error error = task.query->processReply(reply);
    if (error == OverpassQuery::NoError) {
        return;
    }
    m_network->cache()->remove(reply->url());
    const QSizeF minimum = task.query->minimumTileSize();
    if (error == OverpassQuery::QueryTimeout && task.tile.width() > minimum.width()
        && task.tile.height() > minimum.height()) {
        qDebug() << "Splitting task due to query timeout:" << task.tile;
        enqueueTiles(task.query, task.tile, QSize(2, 2));
    } else if (task.forceNetwork) {
        cancelQuery(task.query, error);
    } else {
        retryOnNetwork(task);
    }
}

void OverpassQueryManagerPrivate::retryOnNetwork(const OverpassQueryTask &task)
{
    m_queue.push_back({task.query, task.tile, true});
}

/** What came before stays in the result; requests still in flight on other endpoints are aborted. */
void OverpassQueryManagerPrivate::cancelQuery(OverpassQuery *query, OverpassQuery::Error error)
{
    qDebug("cancelling query...");
    query->m_error = error;
    query->m_isCancelled = true;
    std::erase_if(m_queue, [query](const OverpassQueryTask &task) { return task.query == query; });
    abortRequests(query);
}

void OverpassQueryManagerPrivate::abortRequests(const OverpassQuery *query)
{
    for (OverpassEndpoint &endpoint : m_endpoints) {
        if (!endpoint.task || endpoint.task->query != query) {
            continue;
        }
        endpoint.task.reset();
        endpoint.nextRequestTime.setRemainingTime(endpoint.cooldown);
        if (endpoint.reply) {
            // Cut off at once, so that its end does not count as an answer.
            discard(endpoint.reply, this);
        }
    }
}

bool OverpassQueryManagerPrivate::hasTasks(const OverpassQuery *query) const
{
    const auto isInFlight = [query](const OverpassEndpoint &endpoint) {
        return endpoint.task && endpoint.task->query == query;
    };
    const auto isQueued = [query](const OverpassQueryTask &task) { return task.query == query; };
    return std::ranges::any_of(m_endpoints, isInFlight) || std::ranges::any_of(m_queue, isQueued);
}

OverpassQueryManager::OverpassQueryManager(QObject *parent)
    : OverpassQueryManager(
        {interpreterUrl(Nimbor::Addresses::overpassHost1), interpreterUrl(Nimbor::Addresses::overpassHost2)}, 3s,
        parent)
{
}

OverpassQueryManager::OverpassQueryManager(const QList<QUrl> &interpreters, std::chrono::milliseconds cooldown,
                                           QObject *parent)
    : QObject(parent)
    , d(std::make_unique<OverpassQueryManagerPrivate>(interpreters, cooldown))
{
    d->setParent(this); // To follow this object to another thread.
}

OverpassQueryManager::~OverpassQueryManager() = default;

void OverpassQueryManager::execute(OverpassQuery *query)
{
    d->execute(query);
}

}
