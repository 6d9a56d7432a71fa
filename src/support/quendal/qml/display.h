#pragma once

#include <nimbor/support/quendal/openinghours.h>
#include <nimbor/support/quendal/qml/export.h>

#include <QtQml/qqmlregistration.h>

namespace Quendal {

/** Short, translated texts such as "Open until 18:00". Times are those of the site. */
class QUENDALQML_EXPORT Display : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** Empty if there is nothing to say. */
    Q_INVOKABLE static QString currentState(const Quendal::OpeningHours &openingHours);
    Q_INVOKABLE static QString stateAt(const Quendal::OpeningHours &openingHours, const QDateTime &time);

    /** Hours and minutes in the user's locale. */
    [[nodiscard]] static QString formatTime(QTime time);
};

}
