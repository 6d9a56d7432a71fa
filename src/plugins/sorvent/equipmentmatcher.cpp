/*
 * Pairs reports with map equipment by kind and distance. The constructor records which items and
 * reports are within reach of each other, in both directions, and match() then walks the items and
 * accepts only closed groups: one item with one report, or two items with two reports. An item or
 * a report therefore ends up in at most one match.
 */
#include "equipmentmatcher_p.h"

namespace NimborIndoorMap {

namespace {

constexpr float ReachMetres = 2.0f;

// Whatever is not an elevator on the map is compared as an escalator.
bool isSameKind(const Equipment &item, const Sorvent::Location &report)
{
    return report.equipment().type()
           == (item.type == Equipment::Elevator ? Sorvent::Equipment::Elevator : Sorvent::Equipment::Escalator);
}

class Matcher
{
public:
    Matcher(const OSM::DataSet &dataSet, std::span<const Equipment> items, std::span<const Sorvent::Location> reports)
        : m_dataSet(dataSet)
        , m_items(items)
        , m_reports(reports)
        , m_reportsNear(items.size())
        , m_itemsNear(reports.size())
    {
        for (std::size_t report = 0; report < reports.size(); ++report) {
            for (std::size_t item = 0; item < items.size(); ++item) {
                // Both loops ascend, so the lists come out sorted, and matchSharedReports() can
                // compare them with ==. A distance of exactly 2 m is out of reach.
                if (isSameKind(items[item], reports[report]) && distance(item, report) < ReachMetres) {
                    m_reportsNear[item].push_back(report);
                    m_itemsNear[report].push_back(item);
                }
            }
        }
    }

    std::vector<EquipmentMatch> match() &&
    {
        // Items near no report, or near three and more, are passed over.
        for (std::size_t item = 0; item < m_items.size(); ++item) {
            if (m_reportsNear[item].size() == 1) {
                matchOnlyReport(item, m_reportsNear[item][0]);
            } else if (m_reportsNear[item].size() == 2) {
                matchSharedReports(item, m_reportsNear[item]);
            }
        }
        return std::move(m_matches);
    }

private:
    using Indexes = std::vector<std::size_t>;

    float distance(std::size_t item, std::size_t report) const
    {
        return m_items[item].distanceTo(m_dataSet, m_reports[report].latitude(), m_reports[report].longitude());
    }

    static std::size_t otherOf(const Indexes &pair, std::size_t one) { return pair[0] == one ? pair[1] : pair[0]; }

    // A second claimant of the report is accepted only if it has another report to itself.
    // Example, in metres along a line: items A at 0 and B at 1.5, reports R at 0.2 and S at 2.2. A
    // reaches only R, B reaches both, and nobody else reaches S, so matchPair() gives R to A and S
    // to B.
    void matchOnlyReport(std::size_t item, std::size_t report)
    {
        const Indexes &claimants = m_itemsNear[report];
        if (claimants.size() == 1) {
            m_matches.push_back({item, report});
        } else if (claimants.size() == 2) {
            const std::size_t neighbour = otherOf(claimants, item);
            const Indexes &reports = m_reportsNear[neighbour];
            if (reports.size() == 2 && m_itemsNear[otherOf(reports, report)].size() == 1) {
                matchPair(item, neighbour, reports[0], reports[1]);
            }
        }
    }

    // Handles two items that both reach the same two reports. match() comes here for each of them,
    // so only the one with the lower index goes on; otherwise the pair would be added twice.
    void matchSharedReports(std::size_t item, const Indexes &reports)
    {
        const Indexes &claimants = m_itemsNear[reports[0]];
        const bool isFirstOfTwo = claimants.size() == 2 && claimants[0] == item;
        if (isFirstOfTwo && m_itemsNear[reports[1]] == claimants && m_reportsNear[claimants[1]] == reports) {
            matchPair(item, claimants[1], reports[0], reports[1]);
        }
    }

    /** Each item is within reach of the nearer report, since it is within reach of one of the two. */
    void matchPair(std::size_t first, std::size_t second, std::size_t a, std::size_t b)
    {
        // A tie yields b, so two items that are both midway choose the same report and stay
        // unmatched, as do two items on different levels.
        const auto nearerTo = [&](std::size_t item) { return distance(item, a) < distance(item, b) ? a : b; };
        if (m_items[first].levels == m_items[second].levels && nearerTo(first) != nearerTo(second)) {
            m_matches.push_back({first, nearerTo(first)});
            m_matches.push_back({second, nearerTo(second)});
        }
    }

    // Neither the data set nor the spans are owned, so they must outlive the matcher.
    const OSM::DataSet &m_dataSet;
    std::span<const Equipment> m_items;
    std::span<const Sorvent::Location> m_reports;
    std::vector<Indexes> m_reportsNear; ///< For each item, ascending.
    std::vector<Indexes> m_itemsNear;   ///< For each report, ascending.
    std::vector<EquipmentMatch> m_matches;
};

}

std::vector<EquipmentMatch> matchEquipment(const OSM::DataSet &dataSet, std::span<const Equipment> items,
                                           std::span<const Sorvent::Location> reports)
{
    return Matcher(dataSet, items, reports).match();
}

}
