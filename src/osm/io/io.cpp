/*
 * Finds the reader or writer for a file name or MIME type among the static Qt plugins. Each lookup
 * compares the end of the name with the suffixes in the plugins' metadata, and asks for a plugin's
 * instance only once one fits. The plugin then creates the reader or writer, which the caller
 * owns.
 */
#include "io.h"

#include "ioplugin.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

using namespace Qt::StringLiterals;

namespace OSM::IO {

namespace {

constexpr auto FileExtensions = "fileExtensions"_L1;
constexpr auto MimeTypes = "mimetypes"_L1;

/** Stops at the first plugin for which @p found is true. */
template<typename Found>
IOPluginInterface *forEachSuffix(QLatin1StringView suffixList, Found found)
{
    // If suffixes of several plugins fit, the first in Qt's list wins.
    for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins()) {
        const QJsonObject metaData = plugin.metaData();
        // The list holds all static plugins of the program, including those for other interfaces.
        if (metaData["IID"_L1].toString() != QLatin1StringView(OSMIOPluginInterface_iid)) {
            continue;
        }
        for (const QJsonValue suffix : metaData["MetaData"_L1][suffixList].toArray()) {
            if (found(suffix.toString())) {
                return qobject_cast<IOPluginInterface *>(plugin.instance());
            }
        }
    }
    return nullptr;
}

IOPluginInterface *findPlugin(QLatin1StringView suffixList, QStringView name)
{
    // A suffix ".o5m" fits "Station.O5M" as well as "station.o5m".
    return forEachSuffix(suffixList,
                         [name](const QString &suffix) { return name.endsWith(suffix, Qt::CaseInsensitive); });
}

std::unique_ptr<AbstractReader> readerOf(IOPluginInterface *plugin, DataSet *dataSet)
{
    return plugin ? plugin->createReader(dataSet) : nullptr;
}

std::unique_ptr<AbstractWriter> writerOf(IOPluginInterface *plugin)
{
    // Null has two causes here: no plugin fits, or the one that does has no writer.
    return plugin ? plugin->createWriter() : nullptr;
}

}

std::unique_ptr<AbstractReader> readerForFileName(QStringView fileName, DataSet *dataSet)
{
    return readerOf(findPlugin(FileExtensions, fileName), dataSet);
}

std::unique_ptr<AbstractReader> readerForMimeType(QStringView mimeType, DataSet *dataSet)
{
    return readerOf(findPlugin(MimeTypes, mimeType), dataSet);
}

std::unique_ptr<AbstractWriter> writerForFileName(QStringView fileName)
{
    return writerOf(findPlugin(FileExtensions, fileName));
}

std::unique_ptr<AbstractWriter> writerForMimeType(QStringView mimeType)
{
    return writerOf(findPlugin(MimeTypes, mimeType));
}

QStringList readableFileExtensions()
{
    QStringList extensions;
    // Answering false for each suffix keeps the loop going through all plugins, so the returned
    // pointer is always null and can be ignored.
    std::ignore = forEachSuffix(FileExtensions, [&extensions](const QString &suffix) {
        extensions.push_back(suffix);
        return false;
    });
    // Makes the result independent of the order in which the plugins were registered.
    extensions.sort();
    return extensions;
}

}
