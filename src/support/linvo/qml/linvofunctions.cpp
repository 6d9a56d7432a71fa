/*
 * Offers translation to QML by passing each call to the host's function or, if there is none, to
 * LinvoString. The host's functions are looked up once, in the constructor, so they must be in the
 * root context before the engine creates this singleton. Both calls first drop the arguments that
 * were not given, then take one of the two paths.
 */
#include "linvofunctions.h"

#include <nimbor/support/linvo/linvostring.h>

#include <QQmlEngine>
#include <QQmlExpression>

using namespace Qt::StringLiterals;

namespace {

/** Not callable if the host has no such function. */
QJSValue hostFunction(QQmlEngine *engine, const QString &name)
{
    // The wrapper keeps the function's own scope, whether it is a context property or a method of the context object.
    const QString source = u"typeof %1 === 'function' ? ((...values) => %1(...values)) : null"_s.arg(name);
    // An unknown name makes the expression null instead of raising an error, as typeof accepts
    // undeclared names.
    return QQmlExpression(engine->rootContext(), nullptr, source).evaluate().value<QJSValue>();
}

QJSValueList givenArguments(QJSValueList arguments)
{
    // Only trailing ones go, so positions hold: (undefined, 5, undefined) keeps two values, and 5
    // still fills %2.
    while (!arguments.isEmpty() && arguments.constLast().isUndefined()) {
        arguments.removeLast();
    }
    return arguments;
}

QString translate(const QString &domain, const QString &context, const QString &text, const QJSValueList &arguments)
{
    LinvoString message(domain.toUtf8().constData(), context.toUtf8().constData(), text.toUtf8().constData());
    for (const QJSValue &argument : arguments) {
        // Numbers are passed as text too and set no plural count, which these messages without
        // plural forms don't need.
        message = message.subs(argument.toString());
    }
    return message.toString();
}

}

LinvoFunctions::LinvoFunctions(QQmlEngine *engine)
    : m_hostI18nd(hostFunction(engine, u"i18nd"_s))
    , m_hostI18ndc(hostFunction(engine, u"i18ndc"_s))
{
}

LinvoFunctions *LinvoFunctions::create(QQmlEngine *engine, QJSEngine *)
{
    return new LinvoFunctions(engine);
}

QString LinvoFunctions::i18nd(const QString &domain, const QString &text, const QJSValue &first, const QJSValue &second,
                              const QJSValue &third) const
{
    const QJSValueList arguments = givenArguments({first, second, third});
    if (m_hostI18nd.isCallable()) {
        return m_hostI18nd.call(QJSValueList{domain, text} + arguments).toString();
    }
    return translate(domain, {}, text, arguments);
}

QString LinvoFunctions::i18ndc(const QString &domain, const QString &context, const QString &text,
                               const QJSValue &first, const QJSValue &second, const QJSValue &third) const
{
    const QJSValueList arguments = givenArguments({first, second, third});
    if (m_hostI18ndc.isCallable()) {
        return m_hostI18ndc.call(QJSValueList{domain, context, text} + arguments).toString();
    }
    return translate(domain, context, text, arguments);
}
