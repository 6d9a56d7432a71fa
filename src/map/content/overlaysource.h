#pragma once

#include <nimbor/map/export.h>
#include <nimbor/osm/element.h>

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace NimborIndoorMap {

/**
 * Adds elements to the map, floor by floor, and hides those of the map data that they replace.
 *
 * A scene rebuild calls beginSwap(), hiddenElements(), forEach() and endSwap(), on the GUI thread. The source owns the
 * elements that it hands out, and keeps each alive until the endSwap() of the first rebuild that no longer uses it.
 */
class NIMBORINDOORMAP_EXPORT AbstractOverlaySource : public QObject
{
    Q_OBJECT

public:
    explicit AbstractOverlaySource(QObject *parent = nullptr);

    /** Calls @p func with each element on @p floorLevel (in tenths of a floor), and with that level. */
    virtual void forEach(int floorLevel, const std::function<void(OSM::Element, int)> &func) const = 0;
    /** Appends the elements of the map data that must not be drawn. */
    virtual void hiddenElements(std::vector<OSM::Element> &elems) const;

    virtual void beginSwap();
    virtual void endSwap();

    /** The nodes of this source's ways that the map's data set lacks, sorted by id; or null. */
    [[nodiscard]] virtual const std::vector<OSM::Node> *transientNodes() const;

Q_SIGNALS:
    /** The elements have changed. */
    void update();
    /** The content was replaced, and the map's data set may have new tag keys. */
    void reset();
};

/**
 * Shows an item model on the map. The model needs the roles "osmElement" and "level", and may have "hiddenElement".
 * It is not owned; once it is gone, the source is empty.
 */
class NIMBORINDOORMAP_EXPORT ModelOverlaySource : public AbstractOverlaySource
{
    Q_OBJECT

public:
    explicit ModelOverlaySource(QAbstractItemModel *model, QObject *parent = nullptr);

    /** Children come before their parent, and only if it is on the level too. A row may give the null element. */
    void forEach(int floorLevel, const std::function<void(OSM::Element, int)> &func) const override;
    /** Asks the top-level rows only, whatever their level. */
    void hiddenElements(std::vector<OSM::Element> &elems) const override;

private:
    void forEachBelow(const QModelIndex &parent, int floorLevel,
                      const std::function<void(OSM::Element, int)> &func) const;

    static constexpr int NoRole = -1;

    QPointer<QAbstractItemModel> m_model;
    int m_elementRole = NoRole;
    int m_levelRole = NoRole;
    int m_hiddenElementRole = NoRole;
};

}
