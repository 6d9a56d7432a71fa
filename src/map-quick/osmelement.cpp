/*
 * Wraps an element handle for QML and, given a map, takes a share in what the handle depends on.
 * An element of the map's own data set is used directly, any other is copied, and the accessors
 * read whichever of the two m_element holds. m_identity stays the original handle, so a copy still
 * compares equal to a wrapper of its source.
 */
#include "osmelement.h"

#include <nimbor/map/loader/mapdata.h>

#include <QLocale>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

namespace {

struct Owner {
    MapData map; // A copied element needs it too, for its tag keys.
    // Declared after the map, so it is destroyed first, while the map still exists.
    OSM::UniqueElement copy;
};

bool contains(const OSM::DataSet &dataSet, OSM::Element element)
{
    const OSM::Id id = element.id();
    return element == dataSet.node(id) || element == dataSet.way(id) || element == dataSet.relation(id);
}

}

OSMElement::OSMElement(OSM::Element element)
    : m_element(element)
    , m_identity(element)
{
}

OSMElement::OSMElement(OSM::Element element, const MapData &map)
    : OSMElement(element)
{
    if (element.isNull()) {
        return;
    }
    auto owner = std::make_shared<Owner>(Owner{map, {}});
    if (!contains(map.dataSet(), element)) {
        owner->copy = OSM::copy_element(element);
        m_element = owner->copy;
    }
    m_owner = std::move(owner);
}

QString OSMElement::name() const
{
    return QString::fromUtf8(m_element.tagValue(OSM::Languages::fromQLocale(QLocale()), "name"));
}

QPointF OSMElement::center() const
{
    return m_element.center().toPointF();
}

QString OSMElement::tagValue(const QJSValue &key) const
{
    const auto valueOf = [this](const QJSValue &name) {
        return QString::fromUtf8(m_element.tagValue(name.toString().toUtf8().constData()));
    };
    if (key.isString()) {
        return valueOf(key);
    }
    // Anything but a string or an array gets length 0 and so an empty result.
    const quint32 length = key.isArray() ? key.property(u"length"_s).toUInt() : 0;
    for (quint32 i = 0; i < length; ++i) {
        if (QString value = valueOf(key.property(i)); !value.isEmpty()) {
            return value;
        }
    }
    return {};
}

}
