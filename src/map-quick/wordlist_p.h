#pragma once

#include <nimbor/support/linvo/linvostring.h>

#include <QStringList>

namespace NimborIndoorMap {

/**
 * Texts shown as one list, such as "bike, car and kick scooter", joined in the language that its words are in.
 *
 * A list with a translated label is joined as the default locale joins; one whose labels all lack a translation is
 * joined in English, as they are shown. Tag values shown as they are have no language and leave it to the labels; a
 * list of them alone takes the language of the text it stands beside, or else that of the default locale.
 */
class WordList
{
public:
    WordList() = default;
    /** @p neighbour is a text shown beside the list, such as its row's label. */
    explicit WordList(const LinvoString &neighbour)
        : m_neighbour(neighbour)
    {
    }

    /** A label, followed by @p detail in parentheses unless that is empty. */
    void appendLabel(const LinvoString &label, const QString &detail = {});
    void appendValue(const QString &value);

    [[nodiscard]] bool isEmpty() const { return m_texts.isEmpty(); }
    [[nodiscard]] int size() const { return static_cast<int>(m_texts.size()); }
    /** Case-sensitively. */
    void sort() { m_texts.sort(); }
    /** Also drops empty texts. */
    void removeRepeats();

    [[nodiscard]] QString joined() const;

private:
    LinvoString m_neighbour;
    QStringList m_texts;
    bool m_hasTranslatedLabel = false;
    bool m_hasUntranslatedLabel = false;
};

}
