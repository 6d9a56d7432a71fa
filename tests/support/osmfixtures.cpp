/*
 * Reads OSM content into data sets and writes elements back as lines of text that tests can
 * compare. Both loaders share one parse step, which ends the program on an error, so callers get
 * no half-read data. A data set is described as its nodes, then its ways, then its relations, in
 * their stored order.
 */
#include "osmfixtures.h"

#include "testfiles.h"

#include <nimbor/osm/io/io.h>

namespace TestSupport {

namespace {

OSM::DataSet parse(const QString &fileName, const QByteArray &content)
{
    OSM::DataSet dataSet;
    // The name only selects the reader, which fills the data set through the pointer. No file
    // called "fixture.osm" has to exist.
    const auto reader = OSM::IO::readerForFileName(fileName, &dataSet);
    reader->read(content);
    if (reader->hasError()) {
        qFatal("Cannot parse %s: %s", qPrintable(fileName), qPrintable(reader->errorString()));
    }
    return dataSet;
}

QString typeAndId(OSM::Type type, OSM::Id id)
{
    // The type's number picks the letter: 2 gives "w", so way 7 becomes "w7".
    return "?nwr"[int(type)] + QString::number(id);
}

QStringList geometryOf(OSM::Element element)
{
    QStringList parts;
    if (const OSM::Node *node = element.node()) {
        parts = node->coordinate.isValid() ? QStringList{QString::number(node->coordinate.latF(), 'g', 10),
                                                         QString::number(node->coordinate.lonF(), 'g', 10)}
                                           : QStringList{"invalid"};
    } else if (const OSM::Way *way = element.way()) {
        for (const OSM::Id id : way->nodes) {
            parts.append(QString::number(id));
        }
    } else if (const OSM::Relation *relation = element.relation()) {
        for (const OSM::Member &member : relation->members) {
            // A member reads like "w7@outer"; order is kept, as it is part of the content.
            parts.append(typeAndId(member.type(), member.id) + '@' + member.role().name());
        }
    }
    return parts;
}

}

OSM::DataSet dataSetFromXml(const QByteArray &elements)
{
    return parse("fixture.osm", "<osm>" + elements + "</osm>");
}

OSM::DataSet dataSetFromFile(const QString &path)
{
    return parse(path, readFile(path));
}

QString describe(OSM::Element element)
{
    QStringList tags;
    for (const OSM::Tag &tag : element.tags()) {
        tags.append(QString(tag.key.name()) + '=' + QString::fromUtf8(tag.value));
    }
    // Sorted, so that the text does not depend on the order in which tags are stored.
    tags.sort();
    // One call with all arguments, so that a "%1" inside a tag value is not replaced in turn.
    return QString("%1 %2 [%3]")
        .arg(typeAndId(element.type(), element.id()), geometryOf(element).join(','), tags.join(' '));
}

QStringList describe(const OSM::DataSet &dataSet)
{
    QStringList lines;
    const auto describeAll = [&lines](const auto &elements) {
        for (const auto &element : elements) {
            lines.append(describe(&element));
        }
    };
    describeAll(dataSet.nodes);
    describeAll(dataSet.ways);
    describeAll(dataSet.relations);
    return lines;
}

}
