#include "osmaddress.h"
#include "osmelement.h"

#include <nimbor/map/content/platform.h>
#include <nimbor/map/loader/mapdata.h>

#include <QQmlEngine>
#include <QQmlExtensionPlugin>

using namespace NimborIndoorMap;

/** Registers what the generated type registration of the module cannot. */
class NimborIndoorMapQuickPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)

public:
    void registerTypes(const char *uri) override
    {
        qRegisterMetaType<MapData>();
        qRegisterMetaType<OSMAddress>();
        qRegisterMetaType<OSMElement>();
        qRegisterMetaType<Platform>();
        qRegisterMetaType<Platform::Mode>();
        // A value type cannot have a capitalised name, which QML needs to reach its enumerations.
        qmlRegisterUncreatableMetaObject(Platform::staticMetaObject, uri, 1, 0, "Platform", {});
    }
};

#include "nimborindoormapquickplugin.moc"
