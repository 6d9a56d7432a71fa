/*
 * Tests the readers and writers through the functions that choose them by file name or MIME type.
 * It checks the choice itself, the wording and position of errors, round trips through memory and
 * devices, failing writes, and agreement with the osmium program on real files. Most tests are
 * driven by rows, with the suffix or file name in the row deciding which format runs. Comparisons
 * go through describe() or osmium's text output, so they cover content and not the bytes of a
 * file.
 */
#include <nimbor/osm/io/io.h>
#include <nimbor/osm/io/o5mparser.h>
#include <nimbor/osm/io/o5mwriter.h>
#include <nimbor/osm/io/oscparser.h>
#include <nimbor/osm/io/xmlwriter.h>
#include <support/osmfixtures.h>
#include <support/testfiles.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdio>

using namespace OSM;
using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Edge cases for both formats: a negative id and ids beyond 32 bits, coordinates with seven
// decimals, characters that XML must escape, empty tag values, a way without nodes and a node
// whose latitude is out of range. The key "1outer" has the same text as the type digit and role
// that o5m stores for the first member, so a string table that mixed up the two would show.
constexpr auto Sample = R"(
    <node id='-7' lat='-33.8700001' lon='-179.9999999'><tag k='name' v='Caf&#233; &lt;&amp;&quot;&#10;'/></node>
    <node id='9000000000000' lat='90' lon='180'><tag k='bBox' v='1,2,3,4'/><tag k='empty' v=''/></node>
    <node id='9000000000001' lat='91' lon='0'/>
    <way id='1'><nd ref='9000000000000'/><nd ref='-7'/><tag k='empty' v=''/></way>
    <way id='2'/>
    <relation id='1'>
        <member type='way' ref='2' role='outer'/><member type='node' ref='-7'/><member type='relation' ref='5' role='x'/>
        <tag k='1outer' v=''/>
    </relation>)";

template<typename T, typename Base>
bool holds(const std::unique_ptr<Base> &object)
{
    // Compares the exact dynamic type, so an object of a derived class does not pass as its base.
    // The null test comes first because typeid of a dereferenced null pointer throws.
    return object && typeid(T) == typeid(*object.operator->());
}

// A failed run yields an empty array, the same as a run without output, so callers have to check
// that they got enough.
QByteArray osmium(const QStringList &arguments)
{
    return TestSupport::runProgram("osmium", arguments).value_or(QByteArray());
}

/** The file as osmium understands it: one line for each element, with the tags sorted. */
QByteArrayList readWithOsmium(const QString &path)
{
    // A city has hundreds of thousands of lines, so each is rebuilt once, from views into it.
    QByteArrayList lines = osmium({"cat", "-f", "opl,add_metadata=false", path}).split('\n');
    std::vector<QByteArrayView> tags;
    for (QByteArray &line : lines) {
        // Without a space indexOf() gives -1 and start becomes 0. That is the case for the empty
        // piece after the last newline.
        const qsizetype start = line.indexOf(' ') + 1;
        if (start == 0) {
            continue;
        }
        // The second field is "T" and the tags, separated by commas (OPL escapes those in the text).
        qsizetype end = line.indexOf(' ', start);
        end = end < 0 ? line.size() : end;
        tags.clear();
        // For "n1 Tb=2,a=1 x8 y50" start is 3 and end is 11. The loop begins behind the "T" and
        // collects "b=2" and "a=1"; the line becomes "n1 a=1,b=2 x8 y50". The "T" is lost, which
        // does no harm as both sides of a comparison pass through here.
        for (qsizetype from = start + 1; from < end;) {
            qsizetype comma = line.indexOf(',', from);
            // A comma beyond end belongs to a later field, such as the node list of a way, so the
            // last tag stops at end.
            comma = comma < 0 || comma > end ? end : comma;
            tags.push_back(QByteArrayView(line).sliced(from, comma - from));
            from = comma + 1;
        }
        std::sort(tags.begin(), tags.end());
        QByteArray sorted = line.first(start);
        sorted.reserve(line.size());
        for (const QByteArrayView tag : tags) {
            sorted.append(tag).append(',');
        }
        // Removes the comma after the last tag. Without tags there is none, and chopping would eat
        // the space after the id.
        sorted.chop(tags.empty() ? 0 : 1);
        // The views in tags point into the old text of the line, so it may be replaced only once
        // they have been copied. They are cleared before the next line uses the vector.
        line = sorted.append(QByteArrayView(line).sliced(end));
    }
    return lines;
}

bool writeToFile(const DataSet &dataSet, const QString &path)
{
    QFile file(path);
    // The file is closed when it goes out of scope on return, so its content is complete before
    // another program opens it.
    return file.open(QIODevice::WriteOnly) && IO::writerForFileName(path)->write(dataSet, &file);
}

void addFormatRows()
{
    // The suffix alone serves as a whole file name, which is enough to select a format.
    QTest::addColumn<QString>("suffix");
    QTest::newRow("o5m") << ".o5m";
    QTest::newRow("XML") << ".osm";
}

}

class IOTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void picksFormatsBySuffix()
    {
        DataSet dataSet;
        // Suffixes match regardless of case.
        QVERIFY(holds<XmlParser>(IO::readerForFileName(u"/a/B.OSM", &dataSet)));
        QVERIFY(holds<XmlParser>(IO::readerForFileName(u"b.xml", &dataSet)));
        QVERIFY(holds<OscParser>(IO::readerForFileName(u"b.osc", &dataSet)));
        QVERIFY(holds<O5mParser>(IO::readerForMimeType(u"application/vnd.openstreetmap.data+o5m", &dataSet)));
        QVERIFY(holds<O5mWriter>(IO::writerForFileName(u"b.o5m")));
        QVERIFY(holds<XmlWriter>(IO::writerForMimeType(u"application/vnd.openstreetmap.data+xml")));
        // Only the last suffix counts, and one that is not known gives a null pointer. Change sets
        // can be read but not written, so the next line expects null as well.
        QVERIFY(!IO::readerForFileName(u"b.o5m.part", &dataSet));
        QVERIFY(!IO::writerForFileName(u"b.osc"));
    }

    /** Each row names the reader by the file name, and a row without "/" gives that name to the reader too. */
    void errorsNameTheFileAndPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        // The column of a mismatch is that of the closing ">": " </way>" has seven characters,
        // hence 4:7.
        const QByteArray mismatch = "<osm>\n <node id='1'>\n  <tag k='a' v='b'/>\n </way>\n</osm>\n";
        // Far enough into the file that the stream reader, which reads in blocks, reports it in the wrong place.
        const QByteArray misencoded = "<osm>\n" + QByteArray("<node id='1' lat='50' lon='8'/>\n").repeated(4000)
                                      + "<node id='2'><tag k='name' v='caf\xE9'/></node>\n</osm>\n";
        // The header takes bytes 0 to 6, the block type is byte 7 and the size is byte 8. The body
        // would start at byte 9, the place named in the error, but fewer than the announced five
        // bytes follow.
        const QByteArray cutO5m = "\xFF\xE0\x04o5m2\x10\x05\x02\x00";

        QTest::newRow("mismatch") << "station.osm" << mismatch << "station.osm:4:7: Opening and ending tag mismatch.";
        QTest::newRow("mismatch, nameless")
            << "/.osm" << mismatch << "Line 4, column 7: Opening and ending tag mismatch.";
        QTest::newRow("misencoded") << "station.osm" << misencoded
                                    << "station.osm:4002:34: Encountered incorrectly encoded content.";
        QTest::newRow("mismatch before bad encoding") << "station.osm"
                                                      << "<osm>\n</way>\n<node v='\xE9'/>"_ba
                                                      << "station.osm:2:6: Opening and ending tag mismatch.";
        QTest::newRow("not text") << "station.osm"
                                  << "\x8B\x08\x00"_ba
                                  << "station.osm:1:1: Encountered incorrectly encoded content.";
        QTest::newRow("cut short") << "station.osm"
                                   << "<osm>\n<node id='1'>"_ba
                                   << "station.osm:2:13: Premature end of document.";
        QTest::newRow("empty") << "station.osm" << QByteArray() << "station.osm is empty.";
        QTest::newRow("empty, nameless") << "/.osm" << QByteArray() << "The input is empty.";
        // The document is well formed; the text of the remark itself becomes the error, without a
        // line or column.
        QTest::newRow("remark") << "station.osm"
                                << "<osm><remark>timed out</remark></osm>"_ba
                                << "station.osm: timed out";
        QTest::newRow("page") << "page.osm"
                              << "<html><body>Not found</body></html>"_ba
                              << "page.osm:1:1: not an OSM document: its root element is <html>";
        QTest::newRow("page, nameless") << "/.osm"
                                        << "<html><body>Not found</body></html>"_ba
                                        << "Line 1, column 1: not an OSM document: its root element is <html>";
        QTest::newRow("page after a declaration") << "page.osm"
                                                  << "<?xml version='1.0'?>\n<html/>"_ba
                                                  << "page.osm:2:1: not an OSM document: its root element is <html>";
        // The place is counted in characters as the stream reader counts them, past a byte order mark.
        QTest::newRow("page after a prolog")
            << "page.osm"
            << "\xEF\xBB\xBF<!DOCTYPE html>\n<!-- Caf\xC3\xA9 \xF0\x9F\x9A\x89 --> <?x a?>\n\n  <h:html\n xmlns:h='h' a='>'>"_ba
            << "page.osm:4:3: not an OSM document: its root element is <h:html>";
        // The symbol counts as two UTF-16 units: 5 characters before it, 2 for it and 4 after it
        // make 11, so <html> starts at column 12.
        QTest::newRow("page on the line of a comment")
            << "page.osm"
            << "<!-- \xF0\x9F\x9A\x89 --><html/>"_ba
            << "page.osm:1:12: not an OSM document: its root element is <html>";
        QTest::newRow("map as change set") << "changes.osc"
                                           << "<osm>\n<node id='1'/></osm>"_ba
                                           << "changes.osc:1:1: not an osmChange document: its root element is <osm>";
        QTest::newRow("change set") << "changes.osc"
                                    << "<osmChange>\n<create></modify>"_ba
                                    << "changes.osc:2:17: Opening and ending tag mismatch.";
        QTest::newRow("empty change set") << "changes.osc" << QByteArray() << "changes.osc is empty.";
        QTest::newRow("o5m") << "station.o5m" << cutO5m
                             << "station.o5m: o5m data at byte 9: premature end of file, or blocksize too large";
        QTest::newRow("o5m, nameless") << "/.o5m" << cutO5m
                                       << "o5m data at byte 9: premature end of file, or blocksize too large";
        QTest::newRow("empty o5m") << "station.o5m" << QByteArray() << "station.o5m is empty.";
    }

    void errorsNameTheFileAndPlace()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QBuffer device(&content);
        QVERIFY(device.open(QIODevice::ReadOnly));
        // Both overloads of read() must give the same text. Reading from memory leaves the
        // position of the device at the start, so the second round sees the whole content.
        for (const bool fromDevice : {false, true}) {
            DataSet dataSet;
            const auto reader = IO::readerForFileName(name, &dataSet);
            // The row's name has already selected the reader by its suffix; an empty name now
            // makes the error speak of a line and column or "the input".
            reader->setFileName(name.contains('/') ? QString() : name);
            if (fromDevice) {
                reader->read(&device);
            } else {
                reader->read(content);
            }
            QTEST(reader->errorString(), "error");
        }
    }

    void readsBackWhatItWrote_data() { addFormatRows(); }

    void readsBackWhatItWrote()
    {
        QFETCH(QString, suffix);
        const DataSet original = dataSetFromXml(Sample);
        QBuffer file;
        file.open(QIODevice::ReadWrite);
        QVERIFY(IO::writerForFileName(suffix)->write(original, &file));

        // XML has no form for a node without a place, which the writer leaves out.
        QStringList expected = describe(original);
        if (suffix == ".osm") {
            // Verified, so the test fails if the sample stops containing such a node and the
            // exception is no longer exercised.
            QVERIFY(expected.removeOne("n9000000000001 invalid []"));
        }

        // From a device and then from memory: the second read finds every id taken.
        DataSet copy;
        const auto reader = IO::readerForFileName(suffix, &copy);
        // Writing left the position at the end, from where there would be nothing to read.
        file.seek(0);
        reader->read(&file);
        QCOMPARE(describe(copy), expected);
        reader->read(file.data());
        QCOMPARE(describe(copy), expected);

        DataSetMergeBuffer buffer;
        const std::size_t nodeCount = copy.nodes.size();
        // With the nodes gone, their ids are free again. The list staying empty therefore shows
        // that the reads went to the merge buffer, which also keeps duplicates: two reads give
        // twice the count.
        copy.nodes.clear();
        reader->setMergeBuffer(&buffer);
        reader->read(file.data());
        reader->read(file.data());
        QCOMPARE(buffer.nodes.size(), 2 * nodeCount);
        QVERIFY(copy.nodes.empty());
        QVERIFY(!reader->hasError());
    }

    void reportsAFullDisk_data() { addFormatRows(); }

    void reportsAFullDisk()
    {
        QFETCH(QString, suffix);
        // NotOpen is zero and adds no flag, so the first round is buffered. There a failed write
        // may surface only on flushing, and the writer must still return false. Opening /dev/full
        // succeeds, while writing to it reports a full disk.
        for (const auto buffering : {QIODevice::NotOpen, QIODevice::Unbuffered}) {
            QFile file("/dev/full");
            QVERIFY(file.open(QIODevice::WriteOnly | buffering));
            QVERIFY(!IO::writerForFileName(suffix)->write(dataSetFromXml(Sample), &file));
        }
    }

    void agreesWithOsmiumOnRealSites_data()
    {
        SKIP_WITHOUT_TEST_DATA();
        QTest::addColumn<QString>("path");
        for (const QFileInfo &site : QDir(testDataPath("sites")).entryInfoList({"*.o5m"})) {
            QTest::newRow(qPrintable(site.baseName())) << site.filePath();
        }
    }

    void agreesWithOsmiumOnRealSites()
    {
        QFETCH(QString, path);
        const QByteArrayList expected = readWithOsmium(path);
        // Guards against an empty comparison: if osmium failed, both sides would be one empty line
        // and agree.
        QCOMPARE_GT(expected.size(), 1000);

        const QTemporaryDir directory;
        const QString asXml = directory.filePath("input.osm");
        // Gives the XML reader a file from another program and not just from the writer under
        // test.
        osmium({"cat", path, "-o", asXml});
        for (const QString &input : {path, asXml}) {
            const DataSet dataSet = dataSetFromFile(input);
            // Two inputs and two outputs make four conversions, each compared with the original
            // file. Opening for writing truncates, so the second round replaces the files of the
            // first.
            for (const QString &output : {directory.filePath("output.o5m"), directory.filePath("output.osm")}) {
                QVERIFY(writeToFile(dataSet, output));
                QCOMPARE(readWithOsmium(output), expected);
            }
        }
    }
};

QTEST_GUILESS_MAIN(IOTest)
#include "iotest.moc"
