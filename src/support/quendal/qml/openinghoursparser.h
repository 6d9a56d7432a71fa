#pragma once

#include <nimbor/support/quendal/openinghours.h>

#include <QtQml/qqmlregistration.h>

namespace Quendal {

/** Makes opening hours in QML, which cannot construct them itself. */
class OpeningHoursParser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE Quendal::OpeningHours parse(const QString &expression) const
    {
        return OpeningHours(expression.toUtf8());
    }
};

}
