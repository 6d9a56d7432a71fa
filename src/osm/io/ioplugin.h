#pragma once

#include "abstractreader.h"
#include "abstractwriter.h"

#include <QtPlugin>

#include <memory>
#include <type_traits>

namespace OSM {

/**
 * A file format. To add one, register a static Qt plugin with this interface whose metadata has the string arrays
 * "fileExtensions" and "mimetypes".
 */
class NIMBOR_EXPORT IOPluginInterface
{
public:
    virtual ~IOPluginInterface();

    [[nodiscard]] virtual std::unique_ptr<AbstractReader> createReader(DataSet *dataSet) = 0;
    /** Null if the format can only be read. */
    [[nodiscard]] virtual std::unique_ptr<AbstractWriter> createWriter() = 0;
};

template<typename Reader, typename Writer = std::nullptr_t>
class IOPlugin : public IOPluginInterface
{
public:
    std::unique_ptr<AbstractReader> createReader(DataSet *dataSet) override
    {
        return std::make_unique<Reader>(dataSet);
    }

    std::unique_ptr<AbstractWriter> createWriter() override
    {
        if constexpr (std::is_null_pointer_v<Writer>) {
            return nullptr;
        } else {
            return std::make_unique<Writer>();
        }
    }
};

}

#define OSMIOPluginInterface_iid "org.zarvo.nimbor.IOPluginInterface/1.0"
Q_DECLARE_INTERFACE(OSM::IOPluginInterface, OSMIOPluginInterface_iid)
