/*
 * Exits with 0 when the library offers an o5m reader and hasEditor() agrees, else 1.
 */
#include <nimbor/editor/editorcontroller.h>
#include <nimbor/osm/io/io.h>

int main()
{
    OSM::DataSet dataSet;
    const bool works = OSM::IO::readerForFileName(u"station.o5m", &dataSet)
                       && Nimbor::EditorController::hasEditor(Nimbor::EditorController::ID);
    return works ? 0 : 1;
}
