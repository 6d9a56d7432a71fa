#pragma once

#include <nimbor/support/locale-data/export.h>

#include <QString>

// Positions are in degrees. Borders are good to about a kilometre, and the sea near a coast counts as that coast.

class LINVOLOCALEDATA_EXPORT LinvoCountry
{
public:
    [[nodiscard]] static LinvoCountry fromLocation(float latitude, float longitude);

    [[nodiscard]] bool isValid() const { return !m_alpha2.isEmpty(); }
    /** The ISO 3166-1 code, such as "DE". */
    [[nodiscard]] QString alpha2() const { return m_alpha2; }

private:
    QString m_alpha2;
};

/** A state, province or the like. Not every one has a known code; the others are not found. */
class LINVOLOCALEDATA_EXPORT LinvoCountrySubdivision
{
public:
    [[nodiscard]] static LinvoCountrySubdivision fromLocation(float latitude, float longitude);

    [[nodiscard]] bool isValid() const { return !m_code.isEmpty(); }
    /** The ISO 3166-2 code, such as "DE-HE". */
    [[nodiscard]] QString code() const { return m_code; }
    /** The name that ISO 3166-2 gives, in the language of the place ("Hessen", "Osaka"); empty if it has none. */
    [[nodiscard]] QString name() const;

private:
    QString m_code;
};
