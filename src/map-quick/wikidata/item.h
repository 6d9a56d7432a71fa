#pragma once

#include <nimbor/map-quick/export.h>

#include <QJsonObject>
#include <QUrl>
#include <QVariant>

#include <vector>

namespace Wikidata {

/** The id of an item; number 0 is the null id. */
class NIMBORINDOORMAPQUICK_EXPORT Q
{
public:
    constexpr Q() = default;
    constexpr explicit Q(quint64 number)
        : m_number(number)
    {
    }
    /** The null id unless @p text is "Q" followed by digits. */
    [[nodiscard]] static Q fromString(QStringView text);

    [[nodiscard]] constexpr bool isNull() const { return m_number == 0; }
    [[nodiscard]] QString toString() const;

    bool operator==(const Q &) const = default;
    friend size_t qHash(Q id, size_t seed = 0) noexcept { return ::qHash(id.m_number, seed); }

private:
    quint64 m_number = 0;
};

/** The page of the item with that id on the Wikidata site. */
[[nodiscard]] QUrl itemPageUrl(const QString &id);
NIMBORINDOORMAPQUICK_EXPORT QDebug operator<<(QDebug debug, Q id);

/** An entity as the API returns it. */
struct NIMBORINDOORMAPQUICK_EXPORT Item {
    /** The strings and ids that the best-ranked claims give for property P<property>. */
    [[nodiscard]] std::vector<QVariant> values(int property) const;
    /** The first of them; invalid if there is none. */
    [[nodiscard]] QVariant value(int property) const;

    Q id;
    QJsonObject object;
};

}

Q_DECLARE_METATYPE(Wikidata::Q)
