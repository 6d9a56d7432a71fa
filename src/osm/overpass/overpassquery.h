#pragma once

#include <nimbor/osm/dataset.h>

#include <QObject>
#include <QRectF>

class QNetworkReply;

namespace OSM {

/**
 * A request for the OSM data of an area, and its result. OverpassQueryManager runs it.
 * Rectangles and sizes are in degrees: x is the western edge and y the southern one.
 */
class NIMBOR_EXPORT OverpassQuery : public QObject
{
    Q_OBJECT
public:
    enum Error { NoError, QueryError, QueryTimeout, NetworkFailure };
    Q_ENUM(Error)

    explicit OverpassQuery(QObject *parent = nullptr);

    /** Overpass QL in which "{{bbox}}" stands for the area of one request. It must ask for XML. */
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query) { m_query = query; }
    /** The text that is sent for @p tile. */
    [[nodiscard]] QString query(const QRectF &tile) const;

    [[nodiscard]] QRectF boundingBox() const { return m_boundingBox; }
    void setBoundingBox(const QRectF &box) { m_boundingBox = box; }

    /** The area to ask for in one request. Tiles are stretched so that they cover the box exactly. */
    [[nodiscard]] QSizeF tileSize() const { return m_tileSize; }
    void setTileSize(const QSizeF &size) { m_tileSize = size; }

    /** A tile that times out is split in four while it is larger than this. */
    [[nodiscard]] QSizeF minimumTileSize() const { return m_minimumTileSize; }
    void setMinimumTileSize(const QSizeF &size) { m_minimumTileSize = size; }

    [[nodiscard]] Error error() const { return m_error; }
    /** Everything received, also when the query failed later on. */
    [[nodiscard]] const DataSet &result() const { return m_result; }
    [[nodiscard]] DataSet takeResult() { return std::move(m_result); }

    /** Adds the elements of a finished reply to the result. */
    Error processReply(QNetworkReply *reply);

Q_SIGNALS:
    /** Comes once for each execution, whether it succeeded or not. */
    void finished();

private:
    friend class OverpassQueryManagerPrivate;

    QString m_query;
    QRectF m_boundingBox{-180, -90, 360, 180};
    QSizeF m_tileSize{360, 180};
    QSizeF m_minimumTileSize{1, 1};
    Error m_error = NoError;
    bool m_isCancelled = false; ///< After an error: answers still in flight are then dropped.
    DataSet m_result;
};

}
