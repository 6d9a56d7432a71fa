/*
 * Tests the o5m parser and writer at the level of bytes. Small helpers assemble blocks by hand,
 * and the parser's result is compared as text from describe(), together with its error state. The
 * format stores ids and coordinates as differences and repeated strings as references into a
 * table, so what a block means depends on the blocks before it. Many rows therefore put a plain
 * node after an odd block, to show that the parser's counters and strings are still right.
 */
#include <nimbor/osm/io/o5mparser.h>
#include <nimbor/osm/io/o5mwriter.h>
#include <support/osmfixtures.h>
#include <support/testfiles.h>

#include <QBuffer>
#include <QTest>

using namespace OSM;
using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

const QByteArray Header = "\xFF\xE0\x04o5m2";
const QByteArray End = "\xFE";

QByteArray block(char type, const QByteArray &body)
{
    const auto size = body.size();
    // The size is written in groups of seven bits, lowest first, with the top bit set when another
    // byte follows. A body of 258 bytes gives 0x82 0x02, as 2 + 2 * 128 = 258. Two bytes reach up
    // to 16383, the limit for bodies passed in here.
    return type + (size < 0x80 ? QByteArray(1, char(size)) : QByteArray(1, char(size | 0x80)) + char(size >> 7)) + body;
}

/** The next node id, at 0, 0. */
QByteArray node(const QByteArray &tags = {})
{
    // Id difference, version, longitude difference, latitude difference. The lowest bit of a
    // difference is its sign, so 2 means +1, and version 0 means that no time or author follows.
    return block(0x10, "\2\0\0\0"_ba + tags);
}

QByteArray pair(const QByteArray &key, const QByteArray &value)
{
    // The leading zero byte announces a string that is spelt out. Any other number in its place
    // refers back into the string table, with 1 as the latest entry.
    return '\0' + key + '\0' + value + '\0';
}

QByteArray relation(const QByteArray &members)
{
    // The third byte is the length of the member section in bytes, not the number of members, and
    // has to stay below 128 to fit in one byte.
    return block(0x12, "\2\0"_ba + char(members.size()) + members);
}

QByteArray toO5m(const DataSet &dataSet)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A failed write gives an empty array, which cannot equal an expected file because that has at
    // least a header.
    return O5mWriter().write(dataSet, &buffer) ? buffer.data() : QByteArray();
}

}

class O5mTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("blocks");
        QTest::addColumn<QStringList>("elements");
        QTest::addColumn<QString>("error");
        const QByteArray longValue(250, 'x');
        const QStringList firstNode{"n1 0,0 []"};
        const QStringList secondNode{"n2 0,0 []"};

        // Key and value have 251 characters together, one too many for the table. The reference 1
        // in the third node thus still means a=b.
        QTest::newRow("long pairs are not stored")
            << node(pair("a", "b")) + node(pair("k", longValue)) + node("\1") + End
            << QStringList{"n1 0,0 [a=b]", "n2 0,0 [k=" + longValue + "]", "n3 0,0 [a=b]"} << "";
        // The first node has id +3. The reset byte sets the id back to 0, so the next node is 1,
        // but its reference still finds the string from before the reset.
        QTest::newRow("reset keeps the strings")
            << block(0x10, "\6\0\0\0"_ba + pair("a", "b")) + "\xFF" + node("\1") + End
            << QStringList{"n1 0,0 [a=b]", "n3 0,0 [a=b]"} << "";
        // Way 3, node 1, way 4: the node does not disturb the count of the ways. Reference 2 skips
        // back over "0" to "1inner". The literals are split because a digit right after \0 would
        // become part of the octal escape.
        QTest::newRow("members count by type") << relation("\6\0"
                                                           "1inner\0"
                                                           "\2\0"
                                                           "0\0"
                                                           "\2\2"_ba)
                                                      + End
                                               << QStringList{"r1 w3@inner,n1@,w4@inner []"} << "";
        // A block that holds just an id deletes the element. Its difference still counts, so the
        // next node is 2.
        QTest::newRow("deletion and unknown block")
            << block(0x10, "\2") + block(0x30, "???") + node() + End << secondNode << "";

        // A block is taken only when more data follows it, so the second node is missing here,
        // while in the next row the lone type byte is enough to admit the first.
        QTest::newRow("no end byte") << node() + node() << firstNode << "premature end";
        QTest::newRow("cut after a type byte") << node() + "\x10" << firstNode << "premature end";
        // The size decodes to 2^64 - 1, which would wrap round if it were added to a position.
        QTest::newRow("huge block") << node() + "\x10\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\1" + End << firstNode
                                    << "premature end";
        QTest::newRow("change file") << node() + block(char(0xE0), "o5c2") + node() + End << firstNode
                                     << "Invalid file header";
        // A zero time ends the version data: neither change set nor author follows, and the last
        // two bytes are the coordinates.
        QTest::newRow("version without time")
            << block(0x10, "\2\1\0\0\0"_ba) + node() + End << QStringList{"n1 0,0 []", "n2 0,0 []"} << "";
        // The author is a pair in the same table as the tags, made of the user id 5 and the name.
        // The second node refers to it with 1.
        QTest::newRow("version and author") << block(0x10, "\2\1\2\2\0\5\0alice\0\0\0"_ba)
                                                   + block(0x10, "\2\1\2\2\1\0\0"_ba) + node(pair("a", "b")) + End
                                            << QStringList{"n1 0,0 []", "n2 0,0 []", "n3 0,0 [a=b]"} << "";
        // The author is not kept, so a reference to nowhere is no error, unlike one among the
        // tags.
        QTest::newRow("author of an unknown string")
            << block(0x10, "\2\1\2\2\3\0\0"_ba) + node() + End << QStringList{"n1 0,0 []", "n2 0,0 []"} << "";
        QTest::newRow("deleted with version")
            << block(0x10, "\2\1\2\2\0\5\0alice\0"_ba) + node() + End << secondNode << "";
        // A damaged body costs its own element and sets the error, but the size of the block is
        // known, so reading goes on behind it.
        QTest::newRow("unterminated string") << node("\0a\0b"_ba) + node() + End << secondNode << "cut short";
        QTest::newRow("endless number") << block(0x10, "\2\0\x80"_ba) + node() + End << secondNode << "cut short";
        // Five bytes of node references are announced and one is there. The node that follows is 1
        // because ways and nodes count their ids apart.
        QTest::newRow("references past the body")
            << block(0x11, "\2\0\5\2"_ba) + node() + End << firstNode << "cut short";
        // Reference 1 into an empty table, then 65535 in three bytes. Both are passed over, and
        // the pair after them is still read.
        QTest::newRow("unknown string") << node("\1\xFF\xFF\3" + pair("a", "b")) + End << QStringList{"n1 0,0 [a=b]"}
                                        << "unknown string";
        // "7x" has an unknown type digit and the empty string has none. Both members are left out
        // without an error.
        QTest::newRow("members of unknown type") << relation("\2\0"
                                                             "7x\0"
                                                             "\2\0\0"
                                                             "\2\0"
                                                             "2\0"_ba)
                                                        + End
                                                 << QStringList{"r1 r1@ []"} << "";
        QTest::newRow("member of an unknown string") << relation("\2\1"
                                                                 "\2\0"
                                                                 "2\0"_ba)
                                                            + End
                                                     << QStringList{"r1 r1@ []"} << "unknown string";
    }

    void reads()
    {
        QFETCH(QByteArray, blocks);
        QFETCH(QString, error);
        DataSet dataSet;
        O5mParser parser(&dataSet);
        parser.read(Header + blocks);
        QTEST(describe(dataSet), "elements");
        // Needed beside the next check, since every text contains the empty string.
        QCOMPARE(parser.hasError(), !error.isEmpty());
        QVERIFY2(parser.errorString().contains(error), qPrintable(parser.errorString()));
    }

    void failsOnEveryTruncation()
    {
        const QByteArray file =
            toO5m(dataSetFromXml("<node id='1'><tag k='a' v='b'/></node><way id='1'><nd ref='1'/></way>"));
        // Includes the empty file and the one that lacks just its end byte.
        for (qsizetype size = 0; size <= file.size(); ++size) {
            DataSet dataSet;
            O5mParser parser(&dataSet);
            parser.read(file.first(size));
            QCOMPARE(parser.hasError(), size < file.size());
        }
    }

    void takesBoxesFromThePseudoTag()
    {
        DataSet dataSet;
        O5mParser(&dataSet).read(Header + block(0x11, "\2\0\0"_ba + pair("bBox", "13.25,52.5,13.5,52.75"))
                                 + block(0x11, "\2\0\0"_ba) + End);
        QCOMPARE(describe(dataSet), QStringList({"w1  []", "w2  []"}));
        // The tag lists longitude before latitude, while BoundingBox takes latitude first. The tag
        // is not kept among the others, and the second way must not inherit the box.
        QCOMPARE(dataSet.ways[0].bbox, BoundingBox({52.5, 13.25}, {52.75, 13.5}));
        QVERIFY(!dataSet.ways[1].bbox.isValid());
    }

    void writesCompactly()
    {
        QCOMPARE(toO5m({}), Header + End);

        DataSet dataSet =
            dataSetFromXml("<node id='1'><tag k='a' v='b'/></node><node id='2'><tag k='a' v='b'/></node>");
        dataSet.addRelation({.id = 1, .members = {{5, Type::Null, {}}}});
        // The second node refers to the tag of the first. Each kind of element that is present
        // starts with a reset, the absent ways leave no trace, and the member of type Null is
        // dropped.
        QCOMPARE(toO5m(dataSet), Header + "\xFF" + node(pair("a", "b")) + node("\1") + "\xFF" + relation({}) + End);
    }

    void logsUnknownBlocksOnce()
    {
        // Static because the handler must be a plain function pointer, so its lambda cannot
        // capture anything.
        static int unknownBlocks = 0;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
                unknownBlocks += text.startsWith("unhandled o5m block type:");
            });
        DataSet dataSet;
        O5mParser parser(&dataSet);
        parser.read(Header + block(0x30, "???").repeated(10'000) + node() + End);
        // Restored before the checks, so that their output goes through the usual handler and a
        // failed check cannot leave this one installed.
        qInstallMessageHandler(previous);
        QCOMPARE(unknownBlocks, 1);
        QCOMPARE(describe(dataSet), QStringList{"n1 0,0 []"});
        QVERIFY(!parser.hasError());
    }

    /** Written by osmconvert without --drop-version, as most o5m files are: versions, times, change sets, authors. */
    void readsFilesWithVersions()
    {
        const QString path = TestSupport::sourcePath("tests/osm/io/versioned");
        DataSet dataSet;
        O5mParser parser(&dataSet);
        parser.read(TestSupport::readFile(path + ".o5m"));
        QVERIFY2(!parser.hasError(), qPrintable(parser.errorString()));
        QCOMPARE(describe(dataSet), describe(dataSetFromFile(path + ".osm")));
        // Two files that both failed to load would also agree, hence the fixed number.
        QCOMPARE(describe(dataSet).size(), 5);
    }

    void stringTablesStayInStep()
    {
        // Values recur just inside and just outside the table's reach, among pairs on both sides of the length limit.
        for (const int period : {14'998, 14'999, 15'000, 15'001}) {
            DataSet original;
            const TagKey key = original.makeTagKey("k");
            // The last 200 nodes repeat the first 200 values, including both long ones.
            for (int id = 0; id < period + 200; ++id) {
                const int value = id % period;
                // With the key "k", 249 characters make a pair of 250, which is still stored, and
                // 250 make one of 251, which is not. If writer and parser disagreed on either,
                // later references would point to the wrong string.
                const int length = value == 20 ? 249 : value == 21 ? 250 : 0;
                original.addNode({id, {0, 0}, {{key, QByteArray::number(value).leftJustified(length, 'x')}}});
            }
            DataSet copy;
            O5mParser(&copy).read(toO5m(original));
            QCOMPARE(describe(copy), describe(original));
        }
    }
};

QTEST_GUILESS_MAIN(O5mTest)
#include "o5mtest.moc"
