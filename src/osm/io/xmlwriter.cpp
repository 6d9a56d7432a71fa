/*
 * Writes a data set through a stream writer: the bounds first, then nodes, ways and relations. One
 * template writes the elements of all three types, and overloads of isWritable and writeGeometry
 * supply what differs. Attributes can be added only before an element's first child, which fixes
 * the order of calls. Write failures are not checked along the way but asked of the stream writer
 * at the end.
 */
#include "xmlwriter.h"

#include <nimbor/osm/element.h>

#include <QDebug>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace OSM {

namespace {

void writePosition(QXmlStreamWriter &xml, const QString &attributePrefix, Coordinate coordinate)
{
    // XmlParser reads seven decimals, enough for units of 10^-7 degrees, and ignores the rest. The
    // 'f' format matters, since parseDegrees cannot read an exponent.
    constexpr int Decimals = 10;
    xml.writeAttribute(attributePrefix + "lat"_L1, QString::number(coordinate.latF(), 'f', Decimals));
    xml.writeAttribute(attributePrefix + "lon"_L1, QString::number(coordinate.lonF(), 'f', Decimals));
}

/** Whether the coordinate is one on the earth, which the fixed-point fields can hold beyond that. */
bool isOnEarth(Coordinate coordinate)
{
    return coordinate.isValid() && coordinate.latF() >= -90 && coordinate.latF() <= 90 && coordinate.lonF() >= -180
           && coordinate.lonF() <= 180;
}

// Elements with a corner off the earth are passed over, so that one bad coordinate does not
// stretch the bounds of the whole document. If none remain, the box stays as it was constructed.
template<typename T>
BoundingBox boxAround(const std::vector<T> &elements)
{
    BoundingBox box;
    for (const T &element : elements) {
        if (const BoundingBox own = Element(&element).boundingBox(); isOnEarth(own.min) && isOnEarth(own.max)) {
            box = unite(box, own);
        }
    }
    return box;
}

void writeBounds(QXmlStreamWriter &xml, const DataSet &dataSet)
{
    const BoundingBox box =
        unite(unite(boxAround(dataSet.relations), boxAround(dataSet.ways)), boxAround(dataSet.nodes));
    // A data set without any usable position gets no bounds element.
    if (box.isValid()) {
        xml.writeEmptyElement(u"bounds"_s);
        writePosition(xml, u"min"_s, box.min);
        writePosition(xml, u"max"_s, box.max);
    }
}

void writeGeometry(QXmlStreamWriter &xml, const Node &node)
{
    writePosition(xml, {}, node.coordinate);
}

/**
 * A node off the earth is left out: written without a position it would be read back at 0, 0. The ways and relations
 * that refer to it then name a missing node, as those of any extract may.
 */
[[nodiscard]] bool isWritable(const Node &node)
{
    if (!isOnEarth(node.coordinate)) {
        qWarning() << "not writing node" << node.id << "since it has no valid coordinate";
        return false;
    }
    return true;
}

[[nodiscard]] constexpr bool isWritable(const Way &)
{
    return true;
}
[[nodiscard]] constexpr bool isWritable(const Relation &)
{
    return true;
}

void writeGeometry(QXmlStreamWriter &xml, const Way &way)
{
    // Ids are written in order and with repeats, since a closed way names its first node again at
    // the end.
    for (const Id id : way.nodes) {
        xml.writeEmptyElement(u"nd"_s);
        xml.writeAttribute(u"ref"_s, QString::number(id));
    }
}

void writeGeometry(QXmlStreamWriter &xml, const Relation &relation)
{
    for (const Member &member : relation.members) {
        xml.writeEmptyElement(u"member"_s);
        xml.writeAttribute(u"type"_s, QLatin1StringView(typeName(member.type())));
        xml.writeAttribute(u"ref"_s, QString::number(member.id));
        // XmlParser reads a missing role like an empty one.
        if (!member.role().isNull()) {
            xml.writeAttribute(u"role"_s, QString::fromUtf8(member.role().name()));
        }
    }
}

template<typename T>
void writeElements(QXmlStreamWriter &xml, const QString &name, const std::vector<T> &elements)
{
    for (const T &element : elements) {
        if (!isWritable(element)) {
            continue;
        }
        xml.writeStartElement(name);
        xml.writeAttribute(u"id"_s, QString::number(element.id));
        // Must come before the tags: for a node it adds attributes to the start tag, which the
        // first child closes.
        writeGeometry(xml, element);
        for (const Tag &tag : element.tags) {
            xml.writeEmptyElement(u"tag"_s);
            xml.writeAttribute(u"k"_s, QString::fromUtf8(tag.key.name()));
            xml.writeAttribute(u"v"_s, QString::fromUtf8(tag.value));
        }
        xml.writeEndElement();
    }
}

}

bool XmlWriter::writeToIODevice(const DataSet &dataSet, QIODevice *device)
{
    // A negative indent is counted in tabs, a positive one in spaces.
    constexpr int OneTab = -1;
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(OneTab);
    xml.writeStartDocument();
    xml.writeComment(
        u"\n    SPDX-FileCopyrightText: OpenStreetMap contributors\n    SPDX-License-Identifier: ODbL-1.0\n"_s);

    xml.writeStartElement(u"osm"_s);
    xml.writeAttribute(u"version"_s, u"0.6"_s);
    xml.writeAttribute(u"generator"_s, u"Nimbor"_s);
    writeBounds(xml, dataSet);
    writeElements(xml, u"node"_s, dataSet.nodes);
    writeElements(xml, u"way"_s, dataSet.ways);
    writeElements(xml, u"relation"_s, dataSet.relations);
    // Closes the osm element as well.
    xml.writeEndDocument();
    return !xml.hasError();
}

}
