#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

/**
 * The translation functions for QML: `Linvo.i18nd(domain, text, arguments...)`.
 *
 * A host that has put functions of these names into the engine's root context gets the calls; otherwise LinvoString
 * answers them.
 */
class LinvoFunctions : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Linvo)
    QML_SINGLETON

public:
    [[nodiscard]] static LinvoFunctions *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE QString i18nd(const QString &domain, const QString &text, const QJSValue &first = {},
                              const QJSValue &second = {}, const QJSValue &third = {}) const;
    Q_INVOKABLE QString i18ndc(const QString &domain, const QString &context, const QString &text,
                               const QJSValue &first = {}, const QJSValue &second = {},
                               const QJSValue &third = {}) const;

private:
    explicit LinvoFunctions(QQmlEngine *engine);

    QJSValue m_hostI18nd;
    QJSValue m_hostI18ndc;
};
