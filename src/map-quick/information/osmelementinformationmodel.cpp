/*
 * Lists what the tags of one element say, row by row. Setting an element rebuilds the rows within
 * a model reset: layOutRows proposes them, those without a value are dropped, and debug rows may
 * follow. Rows hold only a key and a section, so data() works out the value on each call. If the
 * tags name a Wikidata item but nothing on Commons, a query is started, and its answer fills in
 * the image row later.
 */
#include "osmelementinformationmodel.h"

#include "links_p.h"
#include "rowlabels_p.h"
#include "rowlayout_p.h"
#include "rowvalues_p.h"

#include <nimbor/addresses_p.h>
#include <nimbor/map-quick/localization.h>
#include <nimbor/map-quick/osmaddress.h>
#include <nimbor/map-quick/wikidata/entitiesquery.h>
#include <nimbor/map-quick/wikidata/querymanager.h>
#include <nimbor/map/scene/biditext.h>
#include <nimbor/osm/network_p.h>

#include <QLocale>

#include <algorithm>

namespace NimborIndoorMap {

using namespace Information;

OSMElementInformationModel::OSMElementInformationModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_languages(OSM::Languages::fromQLocale(QLocale()))
    , m_wikidata(new Wikidata::QueryManager(this))
{
    m_wikidata->setUserAgentEmailAddress(Nimbor::Addresses::contactEmail);
}

OSMElementInformationModel::~OSMElementInformationModel()
{
    // Pending replies must go before the network access manager that made them.
    qDeleteAll(findChildren<Wikidata::Query *>(Qt::FindDirectChildrenOnly));
}

void OSMElementInformationModel::setElement(const OSMElement &element)
{
    // The same element does not rebuild the rows, even if the online or debug setting has changed
    // since.
    if (element == m_element) {
        return;
    }
    beginResetModel();
    m_element = element;
    // Replaces the rows, so it has to stay between the begin and the end of the reset. It also
    // reads m_element, which must be set by then.
    reload();
    endResetModel();
    Q_EMIT elementChanged();
}

void OSMElementInformationModel::clear()
{
    setElement({});
}

void OSMElementInformationModel::reload()
{
    // A lookup for an element no longer shown would hold one of the few connections that the next one needs.
    qDeleteAll(findChildren<Wikidata::Query *>(Qt::FindDirectChildrenOnly));
    const OSM::Element element = m_element.element();
    const bool isOnCommons = hasCommonsTag(element);
    const bool isOnWikidata = !wikidataId(element).isEmpty();

    RowLayout layout = layOutRows(element, m_allowOnlineContent && (isOnCommons || isOnWikidata));
    m_rows = std::move(layout.rows);
    m_nameKey = layout.nameKey;
    m_categoryKey = layout.categoryKey;
    // Views get no rows that would be blank. The debug rows are added afterwards and so escape
    // this check.
    std::erase_if(m_rows, [this](Info row) { return !hasValue(row); });
    if (m_debug && !element.isNull()) {
        m_rows.push_back({DebugLink, DebugCategory});
        // These rows are all alike, one for each tag. debugData tells them apart by position
        // alone, so they must stay together and in the order of the tags.
        m_rows.insert(m_rows.end(), element.tags().size(), {DebugKey, DebugCategory});
    }
    if (m_allowOnlineContent && isOnWikidata && !isOnCommons) {
        requestImage();
    }
}

bool OSMElementInformationModel::hasValue(Info row) const
{
    // An image comes later from Wikidata; until then its row takes no space.
    if (row.key == Image || row.key == Logo) {
        return true;
    }
    const QVariant value = valueForKey(row.key, row.category);
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return !value.toString().trimmed().isEmpty();
    case QMetaType::QByteArray:
        return !value.toByteArray().trimmed().isEmpty();
    case QMetaType::QUrl:
        return !value.toUrl().isEmpty();
    }
    // Not a case above, because the id of a custom type is assigned at run time and is no
    // constant.
    if (value.metaType() == QMetaType::fromType<OSMAddress>()) {
        const auto address = value.value<OSMAddress>();
        return !address.street().trimmed().isEmpty() || !address.city().trimmed().isEmpty();
    }
    // Other types count as soon as they are set, so the number 0 is a value and keeps its row.
    return value.isValid();
}

void OSMElementInformationModel::requestImage()
{
    auto *query = new Wikidata::EntitiesQuery(this);
    query->setItems({Wikidata::Q::fromString(wikidataId(m_element.element()))});
    connect(query, &Wikidata::Query::finished, this, [this, query] { wikidataQueryFinished(query); });
    m_wikidata->execute(query);
}

void OSMElementInformationModel::wikidataQueryFinished(Wikidata::EntitiesQuery *query)
{
    // Deferred, since this runs inside a signal of the query itself.
    query->deleteLater();
    for (const Wikidata::Item &item : query->takeResult()) {
        // True when the item was found through the operator, network or brand tags. Its general
        // pictures would not show this place, so only the logo is used.
        const bool isOwner = item.id == ownerId(m_element.element());
        const QString file = chooseImage(item, isOwner, QDateTime::currentDateTime());
        if (file.isEmpty()) {
            continue;
        }
        // Stored before dataChanged, on which views read the value again. Entries outlive the
        // element, so an item met before has its image at once.
        m_images.insert(item.id, file);
        if (const auto row = std::ranges::find(m_rows, Image, &Info::key); row != m_rows.end()) {
            // The row keeps its place and only its key may change, so no reset is needed. The
            // signal names no roles and thus covers all of them, the key and the type included.
            row->key = isOwner ? Logo : Image;
            const QModelIndex changed = index(static_cast<int>(row - m_rows.begin()));
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

QString OSMElementInformationModel::name() const
{
    // Isolated so that a name in the other writing direction does not reorder the text around it.
    return BidiText::isolated(valueForKey(m_nameKey, Header).toString());
}

QString OSMElementInformationModel::category() const
{
    return valueForKey(m_categoryKey, Header).toString();
}

int OSMElementInformationModel::transferTimeout()
{
    return int(OSM::transferTimeout().count());
}

QVariant OSMElementInformationModel::valueForKey(Key key, KeyCategory category) const
{
    const OSM::Element element = m_element.element();
    if (key == Image || key == Logo) {
        // A file from the tags wins over a fetched one. With neither, the name is empty and so is
        // the URL, which is the state of the row until the query answers.
        return commonsImageUrl(
            taggedImageFile(element).value_or(m_images.value(Wikidata::Q::fromString(wikidataId(element)))));
    }
    return key == Address ? QVariant::fromValue(OSMAddress(m_element))
                          : rowValue(element, m_languages, {key, category});
}

int OSMElementInformationModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant OSMElementInformationModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto [key, category] = m_rows[index.row()];
    // These three roles are the same for ordinary and debug rows and are answered before the two
    // part ways.
    switch (role) {
    case KeyRole:
        return static_cast<int>(key);
    case CategoryRole:
        return static_cast<int>(category);
    case CategoryLabelRole:
        return categoryLabel(category);
    }
    if (key == DebugKey) {
        return debugData(index.row(), role);
    }
    switch (role) {
    case KeyLabelRole:
        return keyName(key);
    case ValueRole:
        // The value behind these rows is the address of the article, so a fixed word stands in for
        // it, and the address itself comes through ValueUrlRole.
        return key == Wikipedia || key == OperatorWikipedia ? linvo_i18nd(TranslationDomain, "Wikipedia").toString()
                                                            : valueForKey(key, category);
    case ValueUrlRole:
        return urlForValue(m_element.element(), valueForKey(key, category), key);
    case TypeRole:
        return static_cast<int>(presentationType(key));
    }
    return {};
}

QVariant OSMElementInformationModel::debugData(int row, int role) const
{
    // The last rows are the tags, which a change set may have thinned out since.
    const auto tags = m_element.element().tags();
    // Counted from the first tag row: if that is row 6, row 8 shows tags[2]. It is found for
    // certain, as data() calls this only for a DebugKey row.
    const std::size_t position = row - (std::ranges::find(m_rows, DebugKey, &Info::key) - m_rows.begin());
    if (position >= tags.size()) {
        return {};
    }
    const OSM::Tag &tag = tags[position];
    switch (role) {
    case KeyLabelRole:
        return QString::fromUtf8(tag.key.name());
    case ValueRole:
        return QString::fromUtf8(tag.value);
    case ValueUrlRole:
        return debugTagUrl(tag);
    case TypeRole:
        return static_cast<int>(debugTagUrl(tag).isValid() ? Link : String);
    }
    return {};
}

QHash<int, QByteArray> OSMElementInformationModel::roleNames() const
{
    // Extends the inherited names, so the standard ones such as "display" remain.
    auto names = QAbstractListModel::roleNames();
    names.insert({
        {KeyRole, "key"},
        {KeyLabelRole, "keyLabel"},
        {ValueRole, "value"},
        {ValueUrlRole, "url"},
        {CategoryRole, "category"},
        {CategoryLabelRole, "categoryLabel"},
        {TypeRole, "type"},
    });
    return names;
}

}
