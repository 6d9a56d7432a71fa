#pragma once

#include <QCollator>

namespace NimborIndoorMap {

/** Orders names as signs do: "2" before "10", whatever their case and punctuation. */
[[nodiscard]] inline QCollator naturalOrder()
{
    // In the C locale, Qt compares code points and ignores these options.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setNumericMode(true);
    collator.setIgnorePunctuation(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}
