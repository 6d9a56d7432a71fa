// The built-in formats. They are static plugins although the library is shared.
#define QT_STATICPLUGIN

#include "ioplugin.h"

#include "o5mparser.h"
#include "o5mwriter.h"
#include "oscparser.h"
#include "xmlparser.h"
#include "xmlwriter.h"

// Defined here so that the interface's virtual table has one home in the library.
OSM::IOPluginInterface::~IOPluginInterface() = default;

class OSM_O5mIOPlugin : public QObject, public OSM::IOPlugin<OSM::O5mParser, OSM::O5mWriter>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OSMIOPluginInterface_iid FILE "o5m.json")
    Q_INTERFACES(OSM::IOPluginInterface)
};

// Without a writer type, createWriter returns null, so this format can only be read.
class OSM_OscIOPlugin : public QObject, public OSM::IOPlugin<OSM::OscParser>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OSMIOPluginInterface_iid FILE "osc.json")
    Q_INTERFACES(OSM::IOPluginInterface)
};

class OSM_XmlIOPlugin : public QObject, public OSM::IOPlugin<OSM::XmlParser, OSM::XmlWriter>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OSMIOPluginInterface_iid FILE "xml.json")
    Q_INTERFACES(OSM::IOPluginInterface)
};

#include "ioplugin.moc"

// Registers the plugins with Qt when the library is loaded. A format without such a line would not
// be in the list that the lookup searches. The names must match the classes above.
Q_IMPORT_PLUGIN(OSM_O5mIOPlugin)
Q_IMPORT_PLUGIN(OSM_OscIOPlugin)
Q_IMPORT_PLUGIN(OSM_XmlIOPlugin)
