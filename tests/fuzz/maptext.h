#pragma once

#include <nimbor/map/loader/mapdata.h>

#include <QByteArrayList>

// The input is text with one element a line, so that nearly every mutation is still a map. Each type counts its ids
// from 1. Positions are millionths of a degree east and north of a fixed point.
//
//     n 20 -35 amenity=cafe level=1      a node
//     w 1 2 3 1 indoor=room              a way and its nodes
//     r outer:w1 stop:n2 type=route      a relation and its members
namespace MapText {

/** Moves the words that are tags out of @p words. */
inline std::vector<OSM::Tag> takeTags(QByteArrayList &words, OSM::DataSet &dataSet)
{
    std::vector<OSM::Tag> tags;
    words.removeIf([&](const QByteArray &word) {
        const qsizetype equals = word.indexOf('=');
        if (equals >= 0) {
            OSM::setTagValue(tags, dataSet.makeTagKey(word.first(equals).constData()),
                             word.sliced(equals + 1).replace('~', ' '));
        }
        return equals >= 0;
    });
    return tags;
}

inline OSM::Member parseMember(const QByteArray &word, OSM::DataSet &dataSet)
{
    const QByteArrayList parts = word.split(':');
    const QByteArray target = parts.value(1);
    const OSM::Type type = target.startsWith('n')   ? OSM::Type::Node
                           : target.startsWith('r') ? OSM::Type::Relation
                                                    : OSM::Type::Way;
    return {target.mid(1).toLongLong(), type, dataSet.makeRole(parts.first().constData())};
}

inline void addElement(QByteArrayList words, OSM::DataSet &dataSet)
{
    const QByteArray type = words.takeFirst();
    std::vector<OSM::Tag> tags = takeTags(words, dataSet);
    if (type == "n") {
        const OSM::Coordinate position(50.0 + words.value(1).toDouble() / 1e6, 8.0 + words.value(0).toDouble() / 1e6);
        dataSet.addNode({.id = std::ssize(dataSet.nodes) + 1, .coordinate = position, .tags = std::move(tags)});
    } else if (type == "w") {
        OSM::Way way{.id = std::ssize(dataSet.ways) + 1, .tags = std::move(tags)};
        for (const QByteArray &word : words) {
            way.nodes.push_back(word.toLongLong());
        }
        dataSet.addWay(std::move(way));
    } else if (type == "r") {
        OSM::Relation relation{.id = std::ssize(dataSet.relations) + 1, .tags = std::move(tags)};
        for (const QByteArray &word : words) {
            relation.members.push_back(parseMember(word, dataSet));
        }
        dataSet.addRelation(std::move(relation));
    }
}

inline NimborIndoorMap::MapData parse(const uint8_t *bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(bytes), qsizetype(size));
    OSM::DataSet dataSet;
    for (const QByteArray &line : input.split('\n')) {
        addElement(line.split(' '), dataSet);
    }
    NimborIndoorMap::MapData data;
    data.setDataSet(std::move(dataSet));
    return data;
}

}
