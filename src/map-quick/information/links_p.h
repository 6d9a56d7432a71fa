#pragma once

#include "tagtables_p.h"

#include <QDateTime>

#include <optional>

namespace NimborIndoorMap::Information {

/** Of a value such as "de:Berlin"; empty for anything else. */
[[nodiscard]] QUrl wikipediaUrl(const QByteArray &value);
/** A scaled image of a Commons file; empty for an empty name. */
[[nodiscard]] QUrl commonsImageUrl(const QString &fileName);

/** The Commons file that the element's tags name, if they do. */
[[nodiscard]] std::optional<QString> taggedImageFile(OSM::Element element);
/** Whether the tags point to Commons, so that Wikidata need not be asked. */
[[nodiscard]] bool hasCommonsTag(OSM::Element element);
/** The item that best stands for the element, as the tag has it. */
[[nodiscard]] QString wikidataId(OSM::Element element);
/** The item of the element's operator, network or brand. */
[[nodiscard]] Wikidata::Q ownerId(OSM::Element element);
/** The Commons file that shows @p item best at the local time @p now; of an owner, only its logo. */
[[nodiscard]] NIMBORINDOORMAPQUICK_EXPORT QString chooseImage(const Wikidata::Item &item, bool isOwner, const QDateTime &now);

/** Where a click on a row with that value leads. */
[[nodiscard]] QVariant urlForValue(OSM::Element element, const QVariant &value, Model::Key key);
[[nodiscard]] QUrl debugTagUrl(const OSM::Tag &tag);

}
