/*
 * Collects a message and its arguments, and looks up the translation only when the text is asked
 * for. Each subs returns a longer copy, so one message can be filled in many times. Placeholders
 * are filled last, after toString has the translated or the source text, so a translation may put
 * them in another order. Catalogues are loaded on first need and shared by the messages of a
 * domain.
 */
#include "linvostring.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include <climits>
#include <map>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<QTranslator> loadCatalogue(const QByteArray &domain, const QLocale &locale)
{
    auto translator = std::make_unique<QTranslator>();
    const QStringList directories =
        QStringList{u":/linvo"_s}
        + QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, u"linvo"_s, QStandardPaths::LocateDirectory);
    for (const QString &directory : directories) {
        if (translator->load(locale, QString::fromUtf8(domain), u"_"_s, directory)) {
            break;
        }
    }
    // A translator that loaded nothing is returned too. It yields an empty text, and its presence
    // in the cache keeps later misses from searching the folders again.
    return translator;
}

/** Empty if the domain's catalogue lacks the text. */
QString translateFromCatalogue(const QByteArray &domain, const char *context, const char *text, int count)
{
    struct Catalogue {
        QLocale locale;
        std::unique_ptr<QTranslator> translator;
    };
    static std::mutex mutex;
    static std::map<QByteArray, Catalogue> catalogues;

    // Held during the translation as well, since another thread may replace the entry after a
    // change of locale.
    const std::scoped_lock lock(mutex);
    const QLocale locale;
    Catalogue &catalogue = catalogues[domain];
    if (!catalogue.translator || catalogue.locale != locale) {
        catalogue = {locale, loadCatalogue(domain, locale)};
    }
    return catalogue.translator->translate(domain.constData(), text, context, count);
}

/** A single pass, so that an argument which looks like a placeholder stays as it is. */
QString fillPlaceholders(const QString &text, const QStringList &arguments)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only one digit counts, and a number without an argument stays as text: with the single
        // argument "a", "%1 %2" becomes "a %2".
        const int number = text[i] == u'%' && i + 1 < text.size() ? text[i + 1].digitValue() : 0;
        if (number >= 1 && number <= arguments.size()) {
            result += arguments[number - 1];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}

LinvoString::LinvoString(const char *domain, const char *context, const char *text, const char *plural, bool)
    : m_domain(domain)
    , m_context(context)
    , m_text(text)
    , m_plural(plural)
{
}

LinvoString LinvoString::subs(const QString &value, int fieldWidth, QChar fillChar) const
{
    LinvoString result = *this;
    result.m_arguments.append(u"%1"_s.arg(value, fieldWidth, fillChar));
    return result;
}

LinvoString LinvoString::subs(int value, int fieldWidth, int base, QChar fillChar) const
{
    LinvoString result = *this;
    result.m_arguments.append(u"%1"_s.arg(value, fieldWidth, base, fillChar));
    result.m_count = m_count.value_or(value);
    return result;
}

QString LinvoString::toString() const
{
    if (isEmpty()) {
        return {};
    }
    return m_arguments.isEmpty() ? translatedText() : fillPlaceholders(translatedText(), m_arguments);
}

int LinvoString::pluralCount() const
{
    // A plural message without a number counts as 1. The lower bound is needed because INT_MIN has
    // no positive counterpart; a value of -1 becomes 1 and so can't be mistaken for NoCount.
    return m_plural.isEmpty() ? NoCount : std::abs(std::max(m_count.value_or(1), -INT_MAX));
}

std::optional<QString> LinvoString::translation() const
{
    if (isEmpty()) {
        return std::nullopt;
    }
    const int count = pluralCount();
    const QString source = QString::fromUtf8(m_text);
    QString text = QCoreApplication::translate(m_domain.constData(), m_text.constData(), m_context.constData(), count);
    // Qt hands back the source text if no translator knows it. That is the singular, so a text
    // unknown here and in the catalogue ends as nullopt, and translatedText can choose the plural
    // for a count of 5.
    if (text == source) {
        text = translateFromCatalogue(m_domain, m_context.constData(), m_text.constData(), count);
    }
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

QString LinvoString::translatedText() const
{
    const int count = pluralCount();
    return translation().value_or(count == NoCount || count == 1 ? QString::fromUtf8(m_text)
                                                                 : QString::fromUtf8(m_plural));
}
