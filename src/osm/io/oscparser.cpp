/*
 * Applies the create, modify and delete sections of an osmChange document to the data set, one
 * element at a time in document order. Each element is read whole by the methods of XmlParser and
 * then handed to apply. The order matters for references: one to a created element is replaced by
 * its internal id only if that element, or the one being created itself, has already been given
 * one.
 */
#include "oscparser.h"

#include <nimbor/osm/element.h>

#include <QDebug>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace OSM {

OscParser::OscParser(DataSet *dataSet)
    : XmlParser(dataSet)
{
}

void OscParser::readFromIODevice(QIODevice *device)
{
    // Taken before anything is read, so that setXmlError can go back to it to locate a fault.
    const qint64 start = device->pos();
    QXmlStreamReader xml(device);
    const bool isOsmChange = readRoot(xml, device, u"osmChange", u"an osmChange document");
    while (isOsmChange && !xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"create") {
            readSection(xml, Action::Create);
        } else if (xml.name() == u"modify") {
            readSection(xml, Action::Modify);
        } else if (xml.name() == u"delete") {
            readSection(xml, Action::Delete);
        }
    }
    // A wrong root raises no error in the stream reader, so the one that readRoot has set stays.
    if (xml.hasError()) {
        setXmlError(xml, device, start);
    }
}

void OscParser::readSection(QXmlStreamReader &xml, Action action)
{
    // An element cut off by an XML fault comes back half read and must not reach the data set.
    const auto applyIfComplete = [&](auto change, auto &elements) {
        if (!xml.hasError()) {
            apply(action, std::move(change), elements);
        }
    };
    while (!xml.hasError() && xml.readNextStartElement()) {
        if (xml.name() == u"node") {
            // Must be asked before readNode moves on from the start tag. A missing position would
            // be read as 0, 0; resetting the coordinate makes modifyGeometry keep the old one.
            const bool hasPosition = xml.attributes().hasAttribute("lat"_L1) && xml.attributes().hasAttribute("lon"_L1);
            Node node = readNode(xml);
            if (action == Action::Modify && !hasPosition) {
                node.coordinate = {};
            }
            applyIfComplete(std::move(node), dataSet().nodes);
        } else if (xml.name() == u"way") {
            applyIfComplete(readWay(xml), dataSet().ways);
        } else if (xml.name() == u"relation") {
            applyIfComplete(readRelation(xml), dataSet().relations);
        } else {
            // Without this the loop would step into the children and take the end tag of this
            // element for that of the section.
            xml.skipCurrentElement();
        }
    }
}

template<typename T>
void OscParser::apply(Action action, T change, std::vector<T> &elements)
{
    if (action == Action::Create) {
        create(std::move(change));
        return;
    }
    T *element = findById(elements, change.id);
    if (!element) {
        qDebug() << (action == Action::Modify ? "modified" : "deleted") << typeName(Element(&change).type())
                 << "not in data set:" << change.url();
    } else if (action == Action::Delete) {
        element->tags.clear();
    } else {
        // Empty parts of the change count as not given: the old nodes, members or tags stay.
        modifyGeometry(*element, change);
        if (!change.tags.empty()) {
            element->tags = std::move(change.tags);
        }
    }
}

void OscParser::create(Node &&node)
{
    assignInternalId(Type::Node, node.id);
    addNode(std::move(node));
}

void OscParser::create(Way &&way)
{
    assignInternalId(Type::Way, way.id);
    remapNodeRefs(way);
    addWay(std::move(way));
}

void OscParser::create(Relation &&relation)
{
    // Comes before the members are remapped, so that a relation listing itself gets its new id
    // there.
    assignInternalId(Type::Relation, relation.id);
    remapMembers(relation);
    addRelation(std::move(relation));
}

void OscParser::modifyGeometry(Node &node, Node &change) const
{
    if (change.coordinate.isValid()) {
        node.coordinate = change.coordinate;
    }
}

void OscParser::modifyGeometry(Way &way, Way &change) const
{
    if (!change.nodes.empty()) {
        remapNodeRefs(change);
        way.nodes = std::move(change.nodes);
    }
}

void OscParser::modifyGeometry(Relation &relation, Relation &change) const
{
    if (!change.members.empty()) {
        remapMembers(change);
        relation.members = std::move(change.members);
    }
}

// If a document creates the same type and id twice, later references go to the second element.
void OscParser::assignInternalId(Type type, Id &id)
{
    Id &internalId = m_internalIds[{type, id}];
    internalId = dataSet().nextInternalId();
    id = internalId;
}

void OscParser::remap(Type type, Id &id) const
{
    // The type is part of the key, since a node and a way may share an id. An id not found is left
    // as it is.
    if (const auto it = m_internalIds.find({type, id}); it != m_internalIds.end()) {
        id = it->second;
    }
}

void OscParser::remapNodeRefs(Way &way) const
{
    for (Id &id : way.nodes) {
        remap(Type::Node, id);
    }
}

void OscParser::remapMembers(Relation &relation) const
{
    for (Member &member : relation.members) {
        remap(member.type(), member.id);
    }
}

}
