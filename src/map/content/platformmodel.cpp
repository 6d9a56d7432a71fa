/*
 * Presents the platforms that PlatformFinder finds as a two-level tree and marks the arrival and
 * departure platform in it. setMapData rebuilds the rows inside a model reset; it and the platform
 * setters emit signals that start a timer, whose timeout runs matchPlatforms. That moves each mark
 * from its old row to the new one by rewriting tags on the label nodes, then announces the rows it
 * touched. From a reset until the next match both marks have row -1.
 */
#include "platformmodel.h"

#include "platformfinder.h"

#include <nimbor/map/logging_p.h>

#include <QRegularExpression>

#include <set>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {
namespace {

/** The internal id of a platform's index. That of a section is its platform's row. */
constexpr auto TopLevel = std::numeric_limits<quintptr>::max();

/** The sections that a name such as "12 A-C,E" selects. */
QString selectedSections(QStringView platformName)
{
    // Skips the platform number: "12 A-C,E" leaves "A-C,E", which splits into "A-C" and "E" and
    // gives "ABCE".
    const auto sectionsBegin = std::ranges::find_if(platformName, [](QChar c) { return !c.isDigit() && !c.isSpace(); });
    const QStringView expression(sectionsBegin, platformName.end());

    QString letters;
    // Splitting an empty string gives one empty part, so without this test a plain name such as
    // "7" would be logged as a failure.
    for (const QStringView part : expression.isEmpty() ? QList<QStringView>() : expression.split(u',')) {
        if (part.size() == 1 || (part.size() == 3 && part[1] == u'-' && part.front() < part.back())) {
            // An int can go past the highest character code, so the loop ends even for a range
            // that reaches it.
            for (int letter = part.front().unicode(); letter <= part.back().unicode(); ++letter) {
                letters += QChar(letter);
            }
        } else {
            qCDebug(Log) << "failed to parse platform section expression:" << part;
        }
    }
    return letters;
}

Platform withNameAndMode(Platform platform, const QString &name, Platform::Mode mode)
{
    platform.setName(name);
    platform.setMode(mode);
    return platform;
}

}

PlatformModel::PlatformModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_matchTimer(this)
{
    // With no interval set, the timer fires once control is back in the event loop. Starting it
    // while it runs only restarts it, so several changes lead to one match.
    m_matchTimer.setSingleShot(true);
    connect(&m_matchTimer, &QTimer::timeout, this, &PlatformModel::matchPlatforms);
    for (const auto change : {&PlatformModel::mapDataChanged, &PlatformModel::arrivalPlatformChanged,
                              &PlatformModel::departurePlatformChanged}) {
        connect(this, change, &m_matchTimer, qOverload<>(&QTimer::start));
    }
}

void PlatformModel::setMapData(const MapData &data)
{
    if (data == m_data) {
        return;
    }
    beginResetModel();
    m_rows.clear();
    // The old row numbers mean nothing for the new rows, and showMark would index with them. The
    // wanted platforms stay, to be matched again.
    m_arrival.row = m_departure.row = -1;
    m_data = data;
    if (!m_data.isEmpty()) {
        createRows();
    }
    endResetModel();
    Q_EMIT mapDataChanged();
    Q_EMIT platformIndexChanged();
}

void PlatformModel::setArrivalPlatform(const Platform &platform)
{
    m_arrival.wanted = platform;
    Q_EMIT arrivalPlatformChanged();
}

void PlatformModel::setArrivalPlatform(const QString &name, Platform::Mode mode)
{
    setArrivalPlatform(withNameAndMode(m_arrival.wanted, name, mode));
}

void PlatformModel::setDeparturePlatform(const Platform &platform)
{
    m_departure.wanted = platform;
    Q_EMIT departurePlatformChanged();
}

void PlatformModel::setDeparturePlatform(const QString &name, Platform::Mode mode)
{
    setDeparturePlatform(withNameAndMode(m_departure.wanted, name, mode));
}

QModelIndex PlatformModel::index(int row, int column, const QModelIndex &parent) const
{
    // A section stores its platform's row: the second section of the platform in row 3 has row 1
    // and internal id 3, from which parent() rebuilds the platform's index.
    return hasIndex(row, column, parent)
               ? createIndex(row, column, parent.isValid() ? quintptr(parent.row()) : TopLevel)
               : QModelIndex();
}

QModelIndex PlatformModel::parent(const QModelIndex &child) const
{
    return child.isValid() && child.internalId() != TopLevel ? createIndex(int(child.internalId()), 0, TopLevel)
                                                             : QModelIndex();
}

int PlatformModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid()) {
        return int(m_rows.size());
    }
    // Sections have no children. The bounds check covers an index kept from before a reset.
    return parent.internalId() == TopLevel && parent.row() < std::ssize(m_rows)
               ? int(m_rows[parent.row()].sectionLabels.size())
               : 0;
}

int PlatformModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant PlatformModel::data(const QModelIndex &index, int role) const
{
    // rowCount gives 0 for a parent that is out of range, so this one check guards both lookups
    // below.
    if (!index.isValid() || index.row() >= rowCount(index.parent())) {
        return {};
    }
    const bool isSection = index.internalId() != TopLevel;
    const Row &row = m_rows[isSection ? index.parent().row() : index.row()];
    const OSM::Node &label = isSection ? row.sectionLabels[index.row()] : row.label;

    switch (role) {
    case Qt::DisplayRole:
        return isSection ? row.platform.sections()[index.row()].name() : row.platform.name();
    case CoordinateRole:
        return label.coordinate.toPointF();
    case ElementRole:
        // This points into m_rows, whose vectors change size only in setMapData, so it holds until
        // then.
        return QVariant::fromValue(OSM::Element(&label));
    case LevelRole:
        return row.platform.level();
    }
    if (isSection) {
        return {};
    }
    switch (role) {
    case TransportModeRole:
        return int(row.platform.mode());
    case LinesRole:
        return row.platform.lines();
    case ArrivalPlatformRole:
        return index.row() == m_arrival.row;
    case DeparturePlatformRole:
        return index.row() == m_departure.row;
    }
    return {};
}

QHash<int, QByteArray> PlatformModel::roleNames() const
{
    auto names = QAbstractItemModel::roleNames();
    names.insert({
        {CoordinateRole, "coordinate"},
        {ElementRole, "osmElement"},
        {LevelRole, "level"},
        {TransportModeRole, "mode"},
        {LinesRole, "lines"},
        {ArrivalPlatformRole, "isArrivalPlatform"},
        {DeparturePlatformRole, "isDeparturePlatform"},
    });
    return names;
}

void PlatformModel::createRows()
{
    OSM::DataSet &dataSet = m_data.dataSet();
    m_arrival.key = dataSet.makeTagKey("qv:arrival");
    m_departure.key = dataSet.makeTagKey("qv:departure");
    const OSM::TagKey platformKey = dataSet.makeTagKey("qv:platform");
    const OSM::TagKey sectionKey = dataSet.makeTagKey("qv:platform_section");
    const auto makeLabel = [&dataSet](OSM::Coordinate position, OSM::TagKey key, const QString &name) {
        return OSM::Node{dataSet.nextInternalId(), position, {{key, name.toUtf8()}}};
    };

    // The rows keep the finder's sorted order. The reference is good only until the next row is
    // added.
    for (const Platform &platform : PlatformFinder().find(m_data)) {
        Row &row = m_rows.emplace_back(Row{platform, makeLabel(platform.position(), platformKey, platform.name())});
        for (const PlatformSection &section : platform.sections()) {
            // The labels must match the sections in number and order, because data() and
            // showMark() use one index for both.
            row.sectionLabels.push_back(makeLabel(section.position().center(), sectionKey, section.name()));
        }
    }
}

void PlatformModel::matchPlatforms()
{
    // Both marks can touch the same row, which then needs only one announcement. If arrival moves
    // from row 2 to 5 and departure stays at 5, rows 2 and 5 are announced.
    std::set<int> changedRows;
    for (Mark *mark : {&m_arrival, &m_departure}) {
        // This must come before the exchange, as showMark works on the row that the mark still
        // holds.
        showMark(*mark, false);
        changedRows.insert(std::exchange(mark->row, matchPlatform(mark->wanted)));
        showMark(*mark, true);
        changedRows.insert(mark->row);
    }
    changedRows.erase(-1);

    Q_EMIT platformIndexChanged();
    for (const int row : changedRows) {
        announceRow(row);
    }
}

int PlatformModel::matchPlatform(const Platform &wanted) const
{
    const auto findRow = [this](auto matches) {
        const auto it = std::ranges::find_if(m_rows, matches, &Row::platform);
        return it == m_rows.end() ? -1 : int(it - m_rows.begin());
    };
    const auto rowNamed = [&](const QString &name) {
        return findRow(
            [&](const Platform &platform) { return platform.mode() == wanted.mode() && platform.name() == name; });
    };

    // Without the test for an empty IFOPT, two platforms that both lack one would count as equal.
    const int byIfopt = findRow(
        [&](const Platform &platform) { return !platform.ifopt().isEmpty() && platform.ifopt() == wanted.ifopt(); });
    // The full name goes before the bare number, so a platform named "12A" wins over section A of
    // platform 12.
    if (const int row = byIfopt >= 0 ? byIfopt : rowNamed(wanted.name()); row >= 0) {
        return row;
    }
    // The pattern need not reach the end of the name, so "12 A-C,E" still gives 12.
    static const QRegularExpression numberWithSections(u"(\\d+)\\s?[A-Z-]+"_s);
    return rowNamed(numberWithSections.match(wanted.name()).captured(1));
}

void PlatformModel::showMark(const Mark &mark, bool isOn)
{
    if (mark.row < 0) {
        return;
    }
    Row &row = m_rows[mark.row];
    OSM::setTagValue(row.label.tags, mark.key, isOn ? "1" : "0");

    const QString letters = isOn ? selectedSections(mark.wanted.name()) : QString();
    const auto isSelected = [&](const PlatformSection &section) {
        // contains() is also true for an empty string and for "AB" within "ABC", so only names of
        // one character are compared.
        return section.name().size() == 1 && letters.contains(section.name());
    };
    // With sections A to C, "12 A-B" marks A and B, while "12 A-C" marks the platform's own label
    // alone.
    const std::vector<PlatformSection> &sections = row.platform.sections();
    // Marking every section would say no more than marking the platform.
    const bool isWholePlatform = std::ranges::all_of(sections, isSelected);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        OSM::setTagValue(row.sectionLabels[i].tags, mark.key, !isWholePlatform && isSelected(sections[i]) ? "1" : "0");
    }
}

void PlatformModel::announceRow(int row)
{
    const QModelIndex platform = index(row, 0);
    Q_EMIT dataChanged(platform, platform);
    // Sections have a different parent from the platform's row, so they need a signal of their
    // own.
    if (const int sectionCount = rowCount(platform); sectionCount > 0) {
        Q_EMIT dataChanged(index(0, 0, platform), index(sectionCount - 1, 0, platform));
    }
}

}
