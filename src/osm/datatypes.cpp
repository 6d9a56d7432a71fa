/*
 * Spells the element types as OSM's web addresses need them, and forwards each struct's url() to
 * Element, which builds the address in one place.
 */
#include "datatypes.h"

#include "element.h"

namespace OSM {

const char *typeName(Type type)
{
    switch (type) {
    case Type::Node:
        return "node";
    case Type::Way:
        return "way";
    case Type::Relation:
        return "relation";
    case Type::Null:
        break;
    }
    return nullptr;
}

QString Node::url() const
{
    return Element(this).url();
}

QString Way::url() const
{
    return Element(this).url();
}

QString Relation::url() const
{
    return Element(this).url();
}

}
