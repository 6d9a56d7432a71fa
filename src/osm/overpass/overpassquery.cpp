/*
 * Turns one tile of a query into request text, and reads the finished reply into the query's
 * result, which grows tile by tile. The manager calls both, and the error returned decides whether
 * it splits the tile, retries or cancels.
 */
#include "overpassquery.h"

#include <nimbor/osm/io/io.h>

#include <QDebug>
#include <QNetworkReply>

using namespace Qt::StringLiterals;

namespace OSM {

OverpassQuery::OverpassQuery(QObject *parent)
    : QObject(parent)
{
}

QString OverpassQuery::query(const QRectF &tile) const
{
    QStringList edges;
    // South, west, north, east: the default box as one tile gives "-90,-180,90,180".
    for (const double degrees : {tile.y(), tile.x(), tile.y() + tile.height(), tile.x() + tile.width()}) {
        edges.append(QString::number(degrees, 'g', 6));
    }
    return QString(m_query).replace("{{bbox}}"_L1, edges.join(u','));
}

OverpassQuery::Error OverpassQuery::processReply(QNetworkReply *reply)
{
    const auto reader = IO::readerForMimeType(u"application/vnd.openstreetmap.data+xml", &m_result);
    if (!reader) {
        qWarning("No support for reading OSM XML available!");
        return QueryError;
    }
    // Names the server in the reader's errors, such as a page that a proxy sent in place of the answer.
    reader->setFileName(reply->url().adjusted(QUrl::RemoveQuery).toDisplayString());
    reader->read(reply);
    if (reader->hasError()) {
        qWarning() << "Query error:" << reader->errorString();
        qWarning() << "Request:" << reply->request().url();
        // A timeout can be cured by smaller tiles, so it is told apart, by the reader's text
        // alone.
        return reader->errorString().contains("timed out"_L1, Qt::CaseInsensitive) ? QueryTimeout : QueryError;
    }
    qDebug() << "Nodes:" << m_result.nodes.size() << "Ways:" << m_result.ways.size()
             << "Relations:" << m_result.relations.size();
    return NoError;
}

}
