/*
 * Keeps the status tag on the map's equipment in step with a feed. Resets and removals lead
 * straight to updateRealtimeState(), while insertions and data changes pass through
 * scheduleUpdateForRows(), which ignores rows without equipment and queues one update for many
 * calls. An update works from the whole feed each time: it matches reports to equipment, compares
 * the outcome with the present tags, and writes only the differences.
 */
#include "realtimeequipmentmodel.h"

#include "equipmentmatcher_p.h"
#include "locationfeed_p.h"

namespace NimborIndoorMap {

namespace {

// Both bounds are included. An empty feed is asked for rows 0 to -1, so the loop does not run.
// Other kinds of location are left out, so an index into the result is not a row of the feed.
std::vector<Sorvent::Location> equipmentReports(const QAbstractItemModel &feed, int firstRow, int lastRow)
{
    std::vector<Sorvent::Location> reports;
    for (int row = firstRow; row <= lastRow; ++row) {
        if (auto location = locationAt(feed, row); location.type() == Sorvent::Location::EquipmentItem) {
            reports.push_back(std::move(location));
        }
    }
    return reports;
}

}

RealtimeEquipmentModel::RealtimeEquipmentModel(QObject *parent)
    : EquipmentModel(parent)
{
    // The feed may well arrive before the map does.
    connect(this, &EquipmentModel::mapDataChanged, this, &RealtimeEquipmentModel::updateRealtimeState);
}

void RealtimeEquipmentModel::setRealtimeModel(QObject *object)
{
    auto *feed = qobject_cast<QAbstractItemModel *>(object);
    if (feed == m_realtimeModel) {
        return;
    }
    if (m_realtimeModel) {
        m_realtimeModel->disconnect(this);
    }
    m_realtimeModel = feed;
    if (feed) {
        connect(feed, &QAbstractItemModel::modelReset, this, &RealtimeEquipmentModel::updateRealtimeState);
        // The rows are gone by now, so it can no longer be checked whether they held equipment,
        // and the update runs in any case.
        connect(feed, &QAbstractItemModel::rowsRemoved, this, &RealtimeEquipmentModel::updateRealtimeState);
        connect(feed, &QAbstractItemModel::rowsInserted, this, &RealtimeEquipmentModel::scheduleUpdateForRows);
        connect(feed, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
            scheduleUpdateForRows(from.parent(), from.row(), to.row());
        });
        connect(feed, &QObject::destroyed, this, &RealtimeEquipmentModel::realtimeModelChanged);
    }
    Q_EMIT realtimeModelChanged();

    // A feed without rows triggers no update here, so the present statuses stay until it delivers
    // something.
    if (m_realtimeModel && m_realtimeModel->rowCount() > 0) {
        updateRealtimeState();
    }
}

void RealtimeEquipmentModel::updateRealtimeState()
{
    // Cleared before the work, so that a later change can queue an update again.
    m_updatePending = false;
    if (!m_realtimeModel) {
        return;
    }
    const auto reports = equipmentReports(*m_realtimeModel, 0, m_realtimeModel->rowCount() - 1);
    std::vector<QByteArray> statuses(m_equipment.size());
    for (const EquipmentMatch match : matchEquipment(m_data.dataSet(), m_equipment, reports)) {
        // Any effect other than OutOfService counts as in service. Items without a match keep an
        // empty status, which removes their tag below.
        const bool isBroken = reports[match.report].equipment().disruptionEffect() == Sorvent::Equipment::OutOfService;
        statuses[match.item] = isBroken ? "0" : "1";
    }
    // Every update makes routing build its mesh again, and a feed repeats itself often.
    bool hasChanged = false;
    for (std::size_t i = 0; i < m_equipment.size(); ++i) {
        Equipment &item = m_equipment[i];
        if (statusOf(item) == statuses[i]) {
            continue;
        }
        hasChanged = true;
        if (statuses[i].isEmpty()) {
            // The old status differs from an empty one here, so statusOf() has found a tag, and
            // the synthetic element is sure to exist.
            item.syntheticElement.removeTag(m_tagKeys.realtimeStatus);
        } else {
            // The item may have had no synthetic element so far, and the tag needs one to be set
            // on.
            createSyntheticElement(item);
            item.syntheticElement.setTagValue(m_tagKeys.realtimeStatus, statuses[i]);
        }
    }
    if (hasChanged) {
        Q_EMIT update();
    }
}

QByteArray RealtimeEquipmentModel::statusOf(const Equipment &item) const
{
    return item.syntheticElement ? item.syntheticElement.element().tagValue(m_tagKeys.realtimeStatus) : QByteArray();
}

/** Every update makes routing build its mesh again, so a burst of changes leads to one, and other rows to none. */
void RealtimeEquipmentModel::scheduleUpdateForRows(const QModelIndex &parent, int first, int last)
{
    // The cheap checks come first, so rows are not read again while an update is already queued.
    if (!parent.isValid() && !m_updatePending && !equipmentReports(*m_realtimeModel, first, last).empty()) {
        m_updatePending = true;
        // Runs once control is back in the event loop, and so sees all changes made until then.
        QMetaObject::invokeMethod(this, &RealtimeEquipmentModel::updateRealtimeState, Qt::QueuedConnection);
    }
}

}
