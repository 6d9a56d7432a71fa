#pragma once

#include <nimbor/map-quick/export.h>
#include <nimbor/osm/element.h>

#include <QJSValue>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace NimborIndoorMap {

class MapData;

/**
 * An OSM element as QML sees it.
 *
 * QML keeps values for as long as it likes, so those that the map item and the models hand out keep their map alive.
 * Whoever needs an element later stores the OSMElement, not its bare handle.
 */
class NIMBORINDOORMAPQUICK_EXPORT OSMElement
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool isNull READ isNull)
    Q_PROPERTY(qlonglong id READ id)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString url READ url)
    Q_PROPERTY(OSM::Element element READ element)
    Q_PROPERTY(QPointF center READ center)

public:
    OSMElement() = default;
    /** The caller keeps @p element alive. */
    explicit OSMElement(OSM::Element element);
    /** Keeps @p map alive. An element that is not in the map's data set is an overlay's, and is copied. */
    OSMElement(OSM::Element element, const MapData &map);

    bool operator==(const OSMElement &other) const { return m_identity == other.m_identity; }

    [[nodiscard]] OSM::Element element() const { return m_element; }
    /** The handle that this was made from. Only for comparing: an overlay may have freed the element. */
    [[nodiscard]] OSM::Element identity() const { return m_identity; }

    [[nodiscard]] bool isNull() const { return m_element.isNull(); }
    [[nodiscard]] qlonglong id() const { return m_element.id(); }
    /** In the languages of the default locale. */
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString url() const { return m_element.url(); }
    /** In degrees, x being the longitude. */
    [[nodiscard]] QPointF center() const;

    /** @p key is a string, or an array of strings of which the first with a value counts. */
    Q_INVOKABLE QString tagValue(const QJSValue &key) const;

private:
    OSM::Element m_element;
    OSM::Element m_identity;
    std::shared_ptr<const void> m_owner;
};

}

Q_DECLARE_METATYPE(NimborIndoorMap::OSMElement)
