/*
 * Feeds elements from an item model to the map scene, and supplies defaults for sources that hide
 * nothing and need no preparation for a rebuild. The constructor looks up the model's roles by
 * name and forwards its change signals; the scene then pulls the elements floor by floor with
 * forEach(), and the replaced ones with hiddenElements(). Both do nothing if the model was
 * unsuitable or has been deleted, as m_model is null then.
 */
#include "overlaysource.h"

#include <QDebug>

namespace NimborIndoorMap {

AbstractOverlaySource::AbstractOverlaySource(QObject *parent)
    : QObject(parent)
{
}

void AbstractOverlaySource::hiddenElements(std::vector<OSM::Element> &) const
{
}

void AbstractOverlaySource::beginSwap()
{
}

void AbstractOverlaySource::endSwap()
{
}

const std::vector<OSM::Node> *AbstractOverlaySource::transientNodes() const
{
    return nullptr;
}

ModelOverlaySource::ModelOverlaySource(QAbstractItemModel *model, QObject *parent)
    : AbstractOverlaySource(parent)
{
    const auto roles = model ? model->roleNames() : QHash<int, QByteArray>();
    // The roles are looked up once, so the model must already report its final role names when the
    // source is built. A null model has none and ends in the warning below.
    m_elementRole = roles.key("osmElement", NoRole);
    m_levelRole = roles.key("level", NoRole);
    m_hiddenElementRole = roles.key("hiddenElement", NoRole);
    if (m_elementRole == NoRole || m_levelRole == NoRole) {
        qWarning() << model << " - model does not provide the required roles!";
        return;
    }

    m_model = model;
    connect(model, &QAbstractItemModel::modelReset, this, &AbstractOverlaySource::update);
    connect(model, &QAbstractItemModel::rowsInserted, this, &AbstractOverlaySource::update);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &AbstractOverlaySource::update);
    connect(model, &QAbstractItemModel::dataChanged, this, &AbstractOverlaySource::update);
    // Connected after update(), so a model reset emits update() first and reset() second.
    connect(model, &QAbstractItemModel::modelReset, this, &AbstractOverlaySource::reset);
    // The model takes its elements with it, so a scene that shows them must be rebuilt.
    connect(model, &QObject::destroyed, this, &AbstractOverlaySource::update);
}

void ModelOverlaySource::forEach(int floorLevel, const std::function<void(OSM::Element, int)> &func) const
{
    if (m_model) {
        forEachBelow({}, floorLevel, func);
    }
}

void ModelOverlaySource::forEachBelow(const QModelIndex &parent, int floorLevel,
                                      const std::function<void(OSM::Element, int)> &func) const
{
    const int rows = m_model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        // A row without a level value reads as 0 and so counts as being on level 0.
        if (index.data(m_levelRole).toInt() != floorLevel) {
            continue;
        }
        // List models often ignore the parent in rowCount(), but they always know that their rows have no children.
        if (m_model->hasChildren(index)) {
            forEachBelow(index, floorLevel, func);
        }
        func(index.data(m_elementRole).value<OSM::Element>(), floorLevel);
    }
}

void ModelOverlaySource::hiddenElements(std::vector<OSM::Element> &elems) const
{
    if (!m_model || m_hiddenElementRole == NoRole) {
        return;
    }
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const auto element = m_model->index(row, 0).data(m_hiddenElementRole).value<OSM::Element>();
        // A row that replaces nothing gives a null element, which must not reach the list.
        if (!element.isNull()) {
            elems.push_back(element);
        }
    }
}

}
