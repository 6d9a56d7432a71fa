#pragma once

#include <nimbor/support/linvo/export.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

/**
 * A message that is translated when it is read.
 *
 * In Qt's terms the domain is the context, and the context the disambiguation. Translators installed on the application
 * are asked first, then the catalogue DOMAIN_LANGUAGE.qm for the default locale, which is searched in ":/linvo" and in
 * the folder "linvo" of the generic data locations. Without a translation the source text is used.
 */
class LINVO_EXPORT LinvoString
{
public:
    LinvoString() = default;
    /** Texts are UTF-8; @p context and @p plural may be null. Messages have no markup, so @p markup has no effect. */
    LinvoString(const char *domain, const char *context, const char *text, const char *plural = nullptr,
                bool markup = false);

    [[nodiscard]] bool isEmpty() const { return m_text.isEmpty(); }

    /** A copy with the next of the placeholders %1 to %9 filled. The first number chooses the plural form. */
    [[nodiscard]] LinvoString subs(const QString &value, int fieldWidth = 0, QChar fillChar = u' ') const;
    [[nodiscard]] LinvoString subs(int value, int fieldWidth = 0, int base = 10, QChar fillChar = u' ') const;

    [[nodiscard]] QString toString() const;
    /** Whether the text has a translation for the default locale. Without one it is shown in English. */
    [[nodiscard]] bool isTranslated() const { return translation().has_value(); }

private:
    static constexpr int NoCount = -1;

    /** NoCount for a text without plural forms. */
    [[nodiscard]] int pluralCount() const;
    [[nodiscard]] std::optional<QString> translation() const;
    [[nodiscard]] QString translatedText() const;

    QByteArray m_domain;
    QByteArray m_context;
    QByteArray m_text;
    QByteArray m_plural;
    QStringList m_arguments;
    std::optional<int> m_count;
};

/** A message without a domain, for tables of constants. */
struct LinvoLazyString {
    const char *context = nullptr;
    const char *text = nullptr;
    const char *plural = nullptr;
    bool markup = false;

    [[nodiscard]] LinvoString toLinvoString(const char *domain) const
    {
        return LinvoString(domain, context, text, plural, markup);
    }
    [[nodiscard]] QString toString(const char *domain) const { return toLinvoString(domain).toString(); }
};

// tools/extract-texts finds the calls of the functions below whose context and texts are string literals.

[[nodiscard]] inline LinvoString linvo_i18nd(const char *domain, const char *text)
{
    return {domain, nullptr, text};
}

[[nodiscard]] inline LinvoString linvo_i18ndc(const char *domain, const char *context, const char *text)
{
    return {domain, context, text};
}

[[nodiscard]] inline LinvoString linvo_i18ndp(const char *domain, const char *singular, const char *plural)
{
    return {domain, nullptr, singular, plural};
}

[[nodiscard]] constexpr LinvoLazyString linvo_li18n(const char *text)
{
    return {nullptr, text};
}

[[nodiscard]] constexpr LinvoLazyString linvo_li18nc(const char *context, const char *text)
{
    return {context, text};
}

[[nodiscard]] constexpr LinvoLazyString linvo_li18ncp(const char *context, const char *singular, const char *plural)
{
    return {context, singular, plural};
}
