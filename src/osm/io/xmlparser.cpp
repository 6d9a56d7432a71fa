#include "xmlparser.h"

#include "fileformat_p.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QStringDecoder>
#include <QXmlStreamReader>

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

/** Both count from 1, the column in UTF-16 units as the stream reader does. */
struct Place {
    qint64 line = 0;
    qint64 column = 0;
};

/** Where the first character is that is not UTF-8; none if all are. */
std::optional<Place> findEncodingFault(QByteArrayView bytes)
{
    qint64 line = 1;
    for (qsizetype lineStart = 0; lineStart <= bytes.size(); ++line) {
        const qsizetype newline = bytes.indexOf('\n', lineStart);
        const qsizetype lineEnd = newline < 0 ? bytes.size() : newline;
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(bytes.sliced(lineStart, lineEnd - lineStart));
        if (decoder.hasError()) {
            return Place{line, text.indexOf(QChar::ReplacementCharacter) + 1};
        }
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

/** The stream reports bad encoding where it decoded the block that holds it, which may be many lines earlier. */
std::optional<Place> placeOfError(const QXmlStreamReader &xml, QIODevice *device, qint64 start)
{
    if (xml.errorString() != QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content.")) {
        return Place{xml.lineNumber(), xml.columnNumber()};
    }
    if (device->isSequential() || !device->seek(start)) {
        return std::nullopt;
    }
    return findEncodingFault(device->readAll());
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
    while (!xml.atEnd()) {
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

void XmlParser::setXmlError(const QXmlStreamReader &xml, QIODevice *device, qint64 start)
{
    if (xml.error() == QXmlStreamReader::CustomError) {
        setError(withFileName(xml.errorString())); // A remark, which has no place in the file that would help.
    } else if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && xml.characterOffset() == 0) {
        setEmptyError();
    } else if (const std::optional<Place> place = placeOfError(xml, device, start); !place) {
        setError(withFileName(xml.errorString()));
    } else if (fileName().isEmpty()) {
        setError(u"Line %1, column %2: %3"_s.arg(place->line).arg(place->column).arg(xml.errorString()));
    } else {
        setError(u"%1:%2:%3: %4"_s.arg(fileName()).arg(place->line).arg(place->column).arg(xml.errorString()));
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
