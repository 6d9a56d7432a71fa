#pragma once

#include "osmelement.h"

namespace NimborIndoorMap {

/** The postal address of an element. State and country come from its position if it has no tags for them. */
class NIMBORINDOORMAPQUICK_EXPORT OSMAddress
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString street READ street)
    Q_PROPERTY(QString houseNumber READ houseNumber)
    Q_PROPERTY(QString postalCode READ postalCode)
    Q_PROPERTY(QString city READ city)
    Q_PROPERTY(QString state READ state)
    Q_PROPERTY(QString country READ country)

public:
    OSMAddress() = default;
    /** The caller keeps @p element alive. */
    explicit OSMAddress(OSM::Element element);
    /** Keeps alive what @p element keeps alive. */
    explicit OSMAddress(const OSMElement &element);

    [[nodiscard]] QString street() const;
    [[nodiscard]] QString houseNumber() const;
    [[nodiscard]] QString postalCode() const;
    [[nodiscard]] QString city() const;
    [[nodiscard]] QString state() const;
    [[nodiscard]] QString country() const;

private:
    template<typename... Keys>
    [[nodiscard]] QString firstValue(Keys... keys) const
    {
        return QString::fromUtf8(m_element.element().tagValue(keys...));
    }

    OSMElement m_element;
};

}

Q_DECLARE_METATYPE(NimborIndoorMap::OSMAddress)
