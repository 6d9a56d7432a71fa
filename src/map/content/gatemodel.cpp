/*
 * Turns the gate nodes of a map into sorted rows, one for each number in a node's ref tag, and
 * marks the arrival and departure gate among them. setMapData() rebuilds the rows inside a model
 * reset: findGates() scans the levels, addGates() copies the nodes, and the sort fixes the row
 * numbers. matchGates() then looks up the two wanted names, which outlast a map change, and
 * records the result both as a row number and as a tag on the copied node.
 */
#include "gatemodel.h"

#include "naturalorder_p.h"

#include <nimbor/map/logging_p.h>

#include <set>

namespace NimborIndoorMap {

GateModel::GateModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void GateModel::setMapData(const MapData &data)
{
    if (data == m_data) {
        return;
    }
    beginResetModel();
    m_gates.clear();
    // The old rows must be forgotten here: matchGates() first clears the mark at the stored row,
    // which would index into the emptied list.
    m_arrival.row = m_departure.row = -1;
    m_data = data;
    if (!m_data.isEmpty()) {
        m_arrival.key = m_data.dataSet().makeTagKey("qv:arrival");
        m_departure.key = m_data.dataSet().makeTagKey("qv:departure");
        findGates();
    }
    endResetModel();
    Q_EMIT mapDataChanged();
    matchGates();
}

void GateModel::setArrivalGate(const QString &name)
{
    m_arrival.name = name;
    matchGates();
}

void GateModel::setDepartureGate(const QString &name)
{
    m_departure.name = name;
    matchGates();
}

int GateModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_gates.size());
}

QVariant GateModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Gate &gate = m_gates[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return gate.name;
    case CoordinateRole:
        return gate.node.coordinate.toPointF();
    case ElementRole:
        // This points into m_gates, so the list must not grow or be reordered outside a model
        // reset.
        return QVariant::fromValue(OSM::Element(&gate.node));
    case LevelRole:
        return gate.level;
    case ArrivalGateRole:
        return index.row() == m_arrival.row;
    case DepartureGateRole:
        return index.row() == m_departure.row;
    case HiddenElementRole:
        return QVariant::fromValue(gate.sourceElement);
    }
    return {};
}

QHash<int, QByteArray> GateModel::roleNames() const
{
    auto names = QAbstractListModel::roleNames();
    names.insert({
        {CoordinateRole, "coordinate"},
        {ElementRole, "osmElement"},
        {LevelRole, "level"},
        {ArrivalGateRole, "isArrivalGate"},
        {DepartureGateRole, "isDepartureGate"},
        {HiddenElementRole, "hiddenElement"},
    });
    return names;
}

void GateModel::findGates()
{
    const OSM::TagKey aeroway = m_data.dataSet().tagKey("aeroway");
    if (aeroway.isNull()) {
        return;
    }
    for (const auto &[level, elements] : m_data.levelMap()) {
        for (const OSM::Element element : elements) {
            if (element.node() && element.tagValue(aeroway) == "gate") {
                addGates(*element.node(), level.numericLevel());
            }
        }
    }
    std::ranges::stable_sort(m_gates, naturalOrder(), &Gate::name);
    qCDebug(Log) << m_gates.size() << "gates found";
}

void GateModel::addGates(const OSM::Node &source, int level)
{
    OSM::DataSet &dataSet = m_data.dataSet();
    // "B20;B21" makes two copies, named B20 and B21. A missing or empty ref splits into one empty
    // part and so gives no row.
    for (const QByteArray &number : OSM::Element(&source).tagValue("ref").split(';')) {
        if (number.isEmpty()) {
            continue;
        }
        OSM::Node copy{dataSet.nextInternalId(), source.coordinate, source.tags};
        OSM::setTagValue(copy.tags, dataSet.makeTagKey("name"), number);
        // Links to the copy must lead to the real node.
        OSM::setTagValue(copy.tags, dataSet.makeTagKey("qv:oid"),
                         QByteArray::number(qint64(OSM::Element(&source).sourceId())));
        m_gates.push_back({std::move(copy), &source, QString::fromUtf8(number), level});
    }
}

void GateModel::matchGates()
{
    std::set<int> changedRows;
    const auto setMark = [&](const Mark &mark, const char *value) {
        if (mark.row >= 0) {
            OSM::setTagValue(m_gates[mark.row].node.tags, mark.key, value);
            changedRows.insert(mark.row);
        }
    };
    for (Mark *mark : {&m_arrival, &m_departure}) {
        // The old row is cleared before the lookup overwrites it. Moving from row 2 to row 5
        // writes "0" at 2 and "1" at 5, and reports both rows. An unset name matches nothing, as
        // addGates() skips empty numbers.
        setMark(*mark, "0");
        const auto gate = std::ranges::find(m_gates, mark->name, &Gate::name);
        mark->row = gate == m_gates.end() ? -1 : int(gate - m_gates.begin());
        setMark(*mark, "1");
    }

    // The signals wait until both marks are final, so a slot that reads either one sees the
    // finished state.
    Q_EMIT gateIndexChanged();
    for (const int row : changedRows) {
        Q_EMIT dataChanged(index(row), index(row));
    }
}

}
