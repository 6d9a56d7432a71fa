#include "xmlparser.h"

#include "fileformat_p.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace OSM {

namespace {

std::string_view toStringView(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

/** Decimal degrees in units of 10^-7. Works on the digits, since going through a double would alter the last one. */
int64_t parseDegrees(QStringView text)
{
    constexpr qsizetype Decimals = 7;
    constexpr int64_t OffTheMap = 1000;
    const qsizetype point = text.indexOf(u'.');
    const int64_t whole =
        std::clamp<int64_t>((point < 0 ? text : text.first(point)).toLongLong(), -OffTheMap, OffTheMap);

    const QStringView digits = point < 0 ? QStringView() : text.mid(point + 1, Decimals);
    int64_t fraction = digits.toUInt();
    for (qsizetype place = digits.size(); place < Decimals; ++place) {
        fraction *= 10;
    }
    return whole * Coordinate::UnitsPerDegree + (text.startsWith(u'-') ? -fraction : fraction);
}

BoundingBox readBounds(const QXmlStreamAttributes &attributes)
{
    const auto degrees = [&](QLatin1StringView name) { return attributes.value(name).toDouble(); };
    return {{degrees("minlat"_L1), degrees("minlon"_L1)}, {degrees("maxlat"_L1), degrees("maxlon"_L1)}};
}

Member readMember(const QXmlStreamAttributes &attributes, DataSet &dataSet)
{
    const QStringView typeName = attributes.value("type"_L1);
    const Type type = typeName == u"node" ? Type::Node : typeName == u"way" ? Type::Way : Type::Relation;
    return {attributes.value("ref"_L1).toLongLong(), type,
            dataSet.makeRole(toStringView(attributes.value("role"_L1).toUtf8()))};
}

/** @p box is null for elements that have none. */
void readTag(const QXmlStreamAttributes &attributes, DataSet &dataSet, std::vector<Tag> &tags, BoundingBox *box)
{
    const QByteArray key = attributes.value("k"_L1).toUtf8();
    QByteArray value = attributes.value("v"_L1).toUtf8();
    if (box && toStringView(key) == BoxKey) {
        readBoxValue(value, *box);
    } else {
        value.squeeze();
        setTagValue(tags, dataSet.makeTagKey(toStringView(key)), std::move(value));
    }
}

/** Reads a way or relation, whose list consists of the children named @p itemName. */
template<typename T, typename ItemReader>
T readCompound(QXmlStreamReader &xml, DataSet &dataSet, QStringView itemName, ItemReader readItem)
{
    T element{.id = xml.attributes().value("id"_L1).toLongLong()};
    for (; xml.readNextStartElement(); xml.skipCurrentElement()) {
        const QStringView name = xml.name();
        if (name == itemName) {
            readItem(element, xml.attributes());
        } else if (name == u"tag") {
            readTag(xml.attributes(), dataSet, element.tags, &element.bbox);
        } else if (name == u"bounds") {
            element.bbox = readBounds(xml.attributes());
        }
    }
    return element;
}

Node readNodeAttributes(const QXmlStreamAttributes &attributes)
{
    return {attributes.value("id"_L1).toLongLong(),
            coordinateFromUnits(parseDegrees(attributes.value("lat"_L1)), parseDegrees(attributes.value("lon"_L1)))};
}

/** What went wrong where: the line and column count from 1, the column in UTF-16 units as the stream reader does. */
struct XmlFault {
    QString message;
    qint64 line = 0;
    qint64 column = 0;
};

QString badEncodingMessage()
{
    return QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content.");
}

XmlFault faultOf(const QXmlStreamReader &xml)
{
    return {xml.errorString(), xml.lineNumber(), xml.columnNumber()};
}

/** "NAME:LINE:COLUMN: MESSAGE", or for an input without a name "Line LINE, column COLUMN: MESSAGE". */
QString describe(const XmlFault &fault, const QString &fileName)
{
    if (fileName.isEmpty()) {
        return u"Line %1, column %2: %3"_s.arg(fault.line).arg(fault.column).arg(fault.message);
    }
    return u"%1:%2:%3: %4"_s.arg(fileName).arg(fault.line).arg(fault.column).arg(fault.message);
}

/** Enough of a document to hold what comes before its root in any document seen in practice. */
constexpr qint64 HeadSize = 64 * 1024;

/**
 * The place of the start tag that ends @p length characters into the document that begins with @p head, or null if
 * @p head is shorter. No "<" but the first can stand within a start tag, so the tag begins at the last one before its
 * end. Characters are counted as the stream reader does: after decoding, without a byte order mark, in UTF-16 units.
 */
std::optional<XmlFault> startTagPlace(QByteArrayView head, qint64 length)
{
    QStringDecoder decoder(QStringConverter::encodingForData(head).value_or(QStringConverter::Utf8));
    const QString text = decoder(head);
    if (text.size() < length) {
        return std::nullopt;
    }
    const QStringView before = QStringView(text).first(std::max<qsizetype>(text.first(length).lastIndexOf(u'<'), 0));
    const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
    return XmlFault{{}, before.count(u'\n') + 1, before.size() - lineStart + 1};
}

/**
 * The first fault of a whole document. The stream reader reports bad UTF-8 where it decoded the block that holds it,
 * or, reading from a device, as a premature end there: so the text before the first bad character is read again, and
 * a fault within it comes first. Without bad UTF-8 the stream reader is right.
 */
std::optional<XmlFault> findFirstFault(QByteArrayView document)
{
    qint64 line = 1;
    for (qsizetype lineStart = 0; lineStart < document.size(); ++line) {
        const qsizetype newline = document.indexOf('\n', lineStart);
        const qsizetype lineEnd = newline < 0 ? document.size() : newline;
        const QByteArrayView bytes = document.sliced(lineStart, lineEnd - lineStart);
        if (!bytes.isValidUtf8()) {
            const QString text = QString::fromUtf8(bytes);
            const qsizetype column = std::max<qsizetype>(text.indexOf(QChar::ReplacementCharacter), 0);
            QXmlStreamReader before(document.first(lineStart).toByteArray() + QStringView(text).first(column).toUtf8());
            while (!before.atEnd()) {
                before.readNext();
            }
            if (before.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
                return faultOf(before);
            }
            return XmlFault{badEncodingMessage(), line, column + 1};
        }
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

}

XmlParser::XmlParser(DataSet *dataSet)
    : AbstractReader(dataSet)
{
}

void XmlParser::readFromIODevice(QIODevice *device)
{
    const qint64 start = device->pos();
    QXmlStreamReader xml(device);
    const bool isOsm = readRoot(xml, device, u"osm", u"an OSM document");
    while (isOsm && !xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringView name = xml.name();
        if (name == u"node") {
            if (Node node = readNode(xml); !xml.hasError()) {
                addNode(std::move(node));
            }
        } else if (name == u"way") {
            if (Way way = readWay(xml); !xml.hasError()) {
                addWay(std::move(way));
            }
        } else if (name == u"relation") {
            if (Relation relation = readRelation(xml); !xml.hasError()) {
                addRelation(std::move(relation));
            }
        } else if (name == u"remark") {
            const QString remark = xml.readElementText(QXmlStreamReader::SkipChildElements);
            xml.raiseError(remark.isEmpty() ? u"The document ends with an empty remark."_s : remark);
        }
    }
    if (xml.hasError()) {
        setXmlError(xml, device, start);
    }
}

bool XmlParser::readRoot(QXmlStreamReader &xml, QIODevice *device, QStringView root, QStringView kind)
{
    // Taken before the stream reader reads, which leaves nothing of a network reply to look at again.
    const QByteArray head = device->peek(HeadSize);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == root) {
            return true;
        }
        // Past the head, the end of the start tag is the best place known.
        XmlFault fault =
            startTagPlace(head, xml.characterOffset()).value_or(XmlFault{{}, xml.lineNumber(), xml.columnNumber()});
        fault.message = u"not %1: its root element is <%2>"_s.arg(kind, xml.qualifiedName());
        setError(describe(fault, fileName()));
        return false;
    }
    return false;
}

void XmlParser::setXmlError(const QXmlStreamReader &xml, QIODevice *device, qint64 start)
{
    if (xml.error() == QXmlStreamReader::CustomError) {
        setError(withFileName(xml.errorString())); // A remark, which has no place in the file that would help.
        return;
    }
    XmlFault fault = faultOf(xml);
    const bool isCutShort = xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    bool isEmpty = isCutShort && xml.characterOffset() == 0;
    // Any other fault is where the stream reader says. What has been read from a network reply is gone, and the
    // stream reader's report must do.
    if ((isCutShort || fault.message == badEncodingMessage()) && !device->isSequential() && device->seek(start)) {
        const QByteArray document = device->readAll();
        isEmpty = document.isEmpty();
        fault = findFirstFault(document).value_or(fault);
    }

    if (isEmpty) {
        setEmptyError();
    } else {
        setError(describe(fault, fileName()));
    }
}

Node XmlParser::readNode(QXmlStreamReader &xml) const
{
    Node node = readNodeAttributes(xml.attributes());
    for (; xml.readNextStartElement(); xml.skipCurrentElement()) {
        if (xml.name() == u"tag") {
            readTag(xml.attributes(), dataSet(), node.tags, nullptr);
        }
    }
    return node;
}

Way XmlParser::readWay(QXmlStreamReader &xml) const
{
    return readCompound<Way>(xml, dataSet(), u"nd", [](Way &way, const QXmlStreamAttributes &attributes) {
        way.nodes.push_back(attributes.value("ref"_L1).toLongLong());
    });
}

Relation XmlParser::readRelation(QXmlStreamReader &xml) const
{
    return readCompound<Relation>(xml, dataSet(), u"member",
                                  [this](Relation &relation, const QXmlStreamAttributes &attributes) {
                                      relation.members.push_back(readMember(attributes, dataSet()));
                                  });
}

}
