#pragma once

#include <nimbor/osm/export.h>

#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>

namespace OSM {

class OverpassQuery;
class OverpassQueryManagerPrivate;

/**
 * Runs Overpass queries tile by tile, gently: the disk cache is asked first, each interpreter gets one request at a
 * time with a pause after it, and a rate limit doubles that pause. Everything happens on the manager's thread.
 */
class NIMBOR_EXPORT OverpassQueryManager : public QObject
{
    Q_OBJECT
public:
    /** Uses the two interpreters that were configured at build time. */
    explicit OverpassQueryManager(QObject *parent = nullptr);
    /** Uses @p interpreters, each with a first pause of @p cooldown. */
    OverpassQueryManager(const QList<QUrl> &interpreters, std::chrono::milliseconds cooldown,
                         QObject *parent = nullptr);
    /** Running queries are dropped without being told. */
    ~OverpassQueryManager() override;

    /** Returns at once. The caller owns @p query; destroying it early drops what is left of it. */
    void execute(OverpassQuery *query);

private:
    std::unique_ptr<OverpassQueryManagerPrivate> d;
};

}
