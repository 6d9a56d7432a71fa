#include <QGuiApplication>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

void qml_register_types_org_zarvo_lantaro();

namespace LantaroQuick {

/** What stands behind the global function `applicationWindow()`. */
class WindowFinder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /** The oldest Qt Quick window; null while there is none. */
    Q_INVOKABLE QQuickWindow *applicationWindow() const
    {
        const auto windows = QGuiApplication::topLevelWindows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            if (auto *window = qobject_cast<QQuickWindow *>(*it)) {
                // Unless its ownership is explicit, the engine adopts and later deletes a window without a parent.
                QQmlEngine::setObjectOwnership(window, QQmlEngine::objectOwnership(window));
                return window;
            }
        }
        return nullptr;
    }
};

}

/** Supplies `applicationWindow()`. QML looks at globals last, so a function of the host's wins. */
class LantaroPlugin : public QQmlEngineExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)
public:
    explicit LantaroPlugin(QObject *parent = nullptr)
        : QQmlEngineExtensionPlugin(parent)
    {
        // Keeps the linker from dropping the type registrations.
        [[maybe_unused]] volatile auto registration = &qml_register_types_org_zarvo_lantaro;
    }

    void initializeEngine(QQmlEngine *engine, const char *) override
    {
        const auto name = u"applicationWindow"_s;
        if (!engine->globalObject().hasProperty(name)) {
            const auto finder = engine->newQObject(new LantaroQuick::WindowFinder(engine));
            auto function = finder.property(name);
            function.setProperty(u"isFallback"_s, true);
            engine->globalObject().setProperty(name, function);
        }
    }
};

#include "lantaroplugin.moc"
