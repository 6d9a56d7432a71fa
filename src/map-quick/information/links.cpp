/*
 * Works out from an element's tags which image to show and where a click leads. A Commons file
 * named by the tags comes before anything from Wikidata, and chooseImage picks among the files of
 * a Wikidata item. urlForValue serves the ordinary rows and debugTagUrl the raw tags; wiki
 * addresses on Commons and Wikipedia are put together in wikiPage.
 */
#include "links_p.h"

#include <nimbor/addresses_p.h>

#include <QUrlQuery>

using namespace Qt::StringLiterals;
using Nimbor::Addresses::commonsHost;

namespace NimborIndoorMap::Information {

namespace {

constexpr auto filePrefix = "File:"_L1;

// Numbers of Wikidata properties.
constexpr std::array generalViews{18, 5775, 8592, 8517, 11101};
constexpr int nightView = 3451;
constexpr int winterView = 5252;
constexpr int logo = 154;

QUrl wikiPage(const QString &host, const QString &title)
{
    QUrl url(u"https:"_s);
    url.setHost(host);
    // Part of the host can come from a tag. setHost leaves the host empty if it is malformed, for
    // instance with a blank in it.
    if (url.host().isEmpty()) {
        return {};
    }
    // setPath takes the title as decoded text, so a '?' in it is encoded and does not begin a
    // query.
    url.setPath("/wiki/"_L1 + title);
    return url;
}

bool hasWebScheme(const QString &text)
{
    return text.startsWith("http://"_L1) || text.startsWith("https://"_L1);
}

QString commonsTag(OSM::Element element)
{
    return QString::fromUtf8(element.tagValue("wikimedia_commons"));
}

QVariant imagePageUrl(OSM::Element element)
{
    if (const QString page = commonsTag(element); page.startsWith(filePrefix)) {
        return wikiPage(commonsHost, page);
    }
    if (const auto file = taggedImageFile(element)) {
        return commonsImageUrl(*file);
    }
    // With no file in the tags the picture can only be from Wikidata, so the click leads to the
    // item. Without an item the empty variant means no link.
    const QString id = wikidataId(element);
    return id.isEmpty() ? QVariant() : Wikidata::itemPageUrl(id);
}

}

QUrl wikipediaUrl(const QByteArray &value)
{
    const auto colon = value.indexOf(':');
    if (colon < 0) {
        return {};
    }
    // Only the first colon separates: "en:Foo: Bar" gives the language "en" and the title "Foo:
    // Bar".
    return wikiPage(QString::fromUtf8(value.first(colon)) + Nimbor::Addresses::wikipediaHostSuffix, QString::fromUtf8(value.sliced(colon + 1)));
}

QUrl commonsImageUrl(const QString &fileName)
{
    if (fileName.isEmpty()) {
        return {};
    }
    // QUrlQuery leaves '+' alone, which the server would read as a blank.
    const auto encodedName = QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    QUrl url = wikiPage(commonsHost, u"Special:Redirect/file"_s);
    // QUrlQuery keeps the escapes that are already there: "A+B.png" arrives as "A%2BB.png" and is
    // not encoded twice.
    url.setQuery(QUrlQuery{{u"wptype"_s, u"file"_s}, {u"wpvalue"_s, encodedName}, {u"width"_s, u"512"_s}});
    return url;
}

std::optional<QString> taggedImageFile(OSM::Element element)
{
    // Other pages, such as a category, name no single file, so the image tag is tried next.
    if (const QString page = commonsTag(element); page.startsWith(filePrefix)) {
        return page.sliced(filePrefix.size());
    }
    const QUrl url(QString::fromUtf8(element.tagValue("image")));
    return url.host() == commonsHost ? std::optional(url.fileName()) : std::nullopt;
}

bool hasCommonsTag(OSM::Element element)
{
    return commonsTag(element).startsWith(filePrefix) || QString::fromUtf8(element.tagValue("image")).contains(u"://"_s + commonsHost + u'/');
}

QString wikidataId(OSM::Element element)
{
    return QString::fromUtf8(element.tagValue("wikidata", "species:wikidata", "genus:wikidata", "subject:wikidata", "operator:wikidata", "network:wikidata", "brand:wikidata"));
}

Wikidata::Q ownerId(OSM::Element element)
{
    // The keys and their order match the end of the list in wikidataId, since the model compares
    // the two ids to tell an owner's item from the element's own.
    return Wikidata::Q::fromString(QString::fromUtf8(element.tagValue("operator:wikidata", "network:wikidata", "brand:wikidata")));
}

QString chooseImage(const Wikidata::Item &item, bool isOwner, const QDateTime &now)
{
    QList<int> properties;
    if (!isOwner) {
        // Night runs from 22:00 to 6:59, and winter on the next line from November to February.
        const bool isNight = now.time().hour() > 21 || now.time().hour() <= 6;
        const bool isWinter = now.date().month() > 10 || now.date().month() <= 2;
        properties = QList<int>(generalViews.begin(), generalViews.end());
        // A view that suits the time goes to the front, otherwise behind the general ones. Winter
        // is inserted second and so ends up before night: in January at 23:00 the order is 5252,
        // 3451, 18 and the other general views, then 154. In July at noon it is 18 to 11101, 3451,
        // 5252, 154.
        properties.insert(isNight ? 0 : properties.size(), nightView);
        properties.insert(isWinter ? 0 : properties.size(), winterView);
    }
    // The last resort for a place, and the only choice for an owner.
    properties.append(logo);

    for (const int property : std::as_const(properties)) {
        if (QString file = item.value(property).toString(); !file.isEmpty()) {
            return file;
        }
    }
    return {};
}

QVariant urlForValue(OSM::Element element, const QVariant &value, Model::Key key)
{
    if (key == Model::Image || key == Model::Logo) {
        return imagePageUrl(element);
    }
    if (value.typeId() != QMetaType::QString) {
        return value;
    }
    QString text = value.toString();
    switch (key) {
    case Model::Email:
        return text.startsWith("mailto:"_L1) ? text : "mailto:"_L1 + text;
    case Model::Website:
    case Model::DebugLink:
        return hasWebScheme(text) ? text : "https://"_L1 + text;
    case Model::Phone:
        // Blanks are taken out, so "+49 30 123" becomes "tel:+4930123".
        return text.startsWith("tel:"_L1) ? text : "tel:"_L1 + text.remove(u' ');
    default:
        return {};
    }
}

QUrl debugTagUrl(const OSM::Tag &tag)
{
    const std::string_view key = tag.key.name();
    const QString value = QString::fromUtf8(tag.value);
    // The colon keeps the match to whole parts of a key: "operator:wikipedia" counts, "xwikipedia"
    // does not.
    if (key == "wikipedia" || key.ends_with(":wikipedia")) {
        return wikipediaUrl(tag.value);
    }
    if (key == "wikidata" || key.ends_with(":wikidata")) {
        return Wikidata::itemPageUrl(value);
    }
    // The empty URL is invalid, by which the model shows the tag as plain text instead of a link.
    return hasWebScheme(value) ? QUrl(value) : QUrl();
}

}
