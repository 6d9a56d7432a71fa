// Reading a whole city.

#include <nimbor/osm/io/io.h>
#include <support/benchmark.h>
#include <support/testfiles.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace Benchmark;

namespace {

// The shortest of these runs counts, for our reader and for the programs it is compared with.
constexpr int Runs = 7;

OSM::DataSet read(const QString &path)
{
    OSM::DataSet dataSet;
    QFile file(path);
    const auto reader = OSM::IO::readerForFileName(path, &dataSet);
    file.open(QIODevice::ReadOnly);
    reader->read(&file);
    if (reader->hasError()) {
        qFatal("Cannot read %s", qPrintable(path));
    }
    return dataSet;
}

// The data set is dropped at once, so the figure includes the time to free it.
double timeToRead(const QString &path)
{
    return bestOf(Runs, [&] { read(path); });
}

void tokenize(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Builds nothing from the tokens, so this is the least that a reader on top of
    // QXmlStreamReader can take. A syntax error also ends the loop, as atEnd() is then true.
    for (QXmlStreamReader xml(&file); !xml.atEnd();) {
        xml.readNext();
    }
}

// Takes the data set by value, so reversing leaves the caller's order alone. The ids descend only
// if the source had them ascending.
void writeInDescendingOrder(OSM::DataSet dataSet, const QString &path)
{
    std::ranges::reverse(dataSet.nodes);
    std::ranges::reverse(dataSet.ways);
    std::ranges::reverse(dataSet.relations);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !OSM::IO::writerForFileName(path)->write(dataSet, &file)) {
        qFatal("Cannot write %s", qPrintable(path));
    }
}

}

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    const QTemporaryDir directory;
    const QString o5m = TestSupport::sitePath("aachen-city");

    const double o5mTime = timeToRead(o5m);
    report("read aachen-city.o5m", o5mTime, "osmium fileinfo -e",
           bestOf(Runs,
                  [&] {
                      runProgram("osmium", {"fileinfo", "-e", o5m});
                  }),
           1);
    // Must come before the steps below: the peak never falls, so writing and reading the other
    // files would count too. The memory of osmium, a process of its own, is not included.
    report("read aachen-city.o5m, peak memory", peakMegabytes(), "budget", 100, 1, "MB");

    const QString descending = directory.filePath("descending.o5m");
    writeInDescendingOrder(read(o5m), descending);
    report("read aachen-city.o5m, ids descending", timeToRead(descending), "ids ascending", o5mTime, 3);

    const QString xml = directory.filePath("city.osm");
    runProgram("osmconvert", {o5m, "-o=" + xml});
    report("read aachen-city as XML", timeToRead(xml), "bare QXmlStreamReader", bestOf(Runs, [&] { tokenize(xml); }),
           1.5);
}
