#pragma once

#include <nimbor/map-quick/export.h>
#include <nimbor/osm/element.h>

#include <QString>

// Translated labels for tag values. A value without a label is given as it is, unless emptyIfUnknown is set.

namespace NimborIndoorMap {

/** The domain of all texts of this module. */
inline constexpr char TranslationDomain[] = "nimborindoormap";

[[nodiscard]] NIMBORINDOORMAPQUICK_EXPORT bool isKnownAmenityType(const QByteArray &value);
[[nodiscard]] NIMBORINDOORMAPQUICK_EXPORT QString translateAmenityType(const QByteArray &value, bool emptyIfUnknown);
/** @p values are separated by semicolons, with optional blanks. */
[[nodiscard]] NIMBORINDOORMAPQUICK_EXPORT QString translateAmenityTypeList(const QByteArray &values,
                                                                           bool emptyIfUnknown);
/** @p values are separated by semicolons, with optional blanks. Each label is given once. */
[[nodiscard]] NIMBORINDOORMAPQUICK_EXPORT QString translateCuisineList(const QByteArray &values, bool emptyIfUnknown);

/** Whom a toilet is for, such as "female and unisex". */
[[nodiscard]] NIMBORINDOORMAPQUICK_EXPORT QString toiletGenderLabels(OSM::Element element);
[[nodiscard]] NIMBORINDOORMAPQUICK_EXPORT bool hasGenderSegregationTag(OSM::Element element);

}
