#include "osmaddress.h"
#include "osmelement.h"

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
        Q_UNUSED(uri)
        qRegisterMetaType<MapData>();
        qRegisterMetaType<OSMAddress>();
        qRegisterMetaType<OSMElement>();
    }
};

#include "nimborindoormapquickplugin.moc"
