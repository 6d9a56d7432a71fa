/*
 * Collects texts and joins them with the separators of a suitable language. Appending a label
 * records whether it was translated, and joined() picks the locale from these flags, or from the
 * neighbour if no label was added. Removing texts leaves the flags as they are.
 */
#include "wordlist_p.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

void WordList::appendLabel(const LinvoString &label, const QString &detail)
{
    const bool isTranslated = label.isTranslated();
    m_hasTranslatedLabel = m_hasTranslatedLabel || isTranslated;
    m_hasUntranslatedLabel = m_hasUntranslatedLabel || !isTranslated;
    m_texts.append(detail.isEmpty() ? label.toString() : u"%1 (%2)"_s.arg(label.toString(), detail));
}

void WordList::appendValue(const QString &value)
{
    m_texts.append(value.trimmed());
}

void WordList::removeRepeats()
{
    m_texts.removeAll(QString());
    m_texts.removeDuplicates();
}

QString WordList::joined() const
{
    QStringList texts = m_texts;
    texts.removeAll(QString());
    const bool hasLabel = m_hasTranslatedLabel || m_hasUntranslatedLabel;
    const bool isUntranslated =
        hasLabel ? !m_hasTranslatedLabel : !m_neighbour.isEmpty() && !m_neighbour.isTranslated();
    const QLocale locale;
    const bool isEnglish = isUntranslated && locale.language() != QLocale::English;
    // A default locale that is English already is kept, so that its regional list style applies.
    return (isEnglish ? QLocale(QLocale::English) : locale).createSeparatedList(texts);
}

}
