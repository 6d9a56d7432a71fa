#pragma once

#include "xmlparser.h"

#include <map>

namespace OSM {

/**
 * Applies an osmChange document to a data set that already holds the map.
 *
 * Created elements get internal ids, and the document's references to them follow. Deleted elements only lose their
 * tags: that hides them from stylesheets and keeps references to them intact. Use one parser for each document. A
 * document whose root is not "osmChange" is an error.
 */
class NIMBOR_EXPORT OscParser : public XmlParser
{
public:
    explicit OscParser(DataSet *dataSet);

protected:
    void readFromIODevice(QIODevice *device) override;

private:
    enum class Action { Create, Modify, Delete };

    void readSection(QXmlStreamReader &xml, Action action);
    template<typename T>
    void apply(Action action, T change, std::vector<T> &elements);
    void create(Node &&node);
    void create(Way &&way);
    void create(Relation &&relation);
    void modifyGeometry(Node &node, Node &change) const;
    void modifyGeometry(Way &way, Way &change) const;
    void modifyGeometry(Relation &relation, Relation &change) const;

    void assignInternalId(Type type, Id &id);
    void remap(Type type, Id &id) const;
    void remapNodeRefs(Way &way) const;
    void remapMembers(Relation &relation) const;

    std::map<std::pair<Type, Id>, Id> m_internalIds; ///< Of created elements, by their type and id in the document.
};

}
