#pragma once

#include <support/mapfixtures.h>

#include <QAbstractItemModel>

/** Tags are written "key=value|key=value". */
inline QByteArray tagsXml(const QByteArray &tags)
{
    QByteArray xml;
    for (const QByteArray &tag : tags.split('|')) {
        const qsizetype equals = tag.indexOf('=');
        xml += "<tag k='" + tag.left(equals) + "' v='" + tag.mid(equals + 1) + "'/>";
    }
    return xml;
}

/** A map of one area for each entry, all in the same spot in Frankfurt, with ids from 1. */
inline NimborIndoorMap::MapData mapOfAreas(const QByteArrayList &areas)
{
    QByteArray xml = R"(<node id="1" lat="50.1" lon="8.66"/><node id="2" lat="50.1" lon="8.661"/>
                        <node id="3" lat="50.101" lon="8.661"/>)";
    for (qsizetype i = 0; i < areas.size(); ++i) {
        xml += "<way id='" + QByteArray::number(i + 1) + "'><nd ref='1'/><nd ref='2'/><nd ref='3'/><nd ref='1'/>"
               + tagsXml(areas[i]) + "</way>";
    }
    return TestSupport::mapFromXml(xml);
}

/** Each row as the values of the named roles, separated by '|'. */
inline QStringList rows(const QAbstractItemModel &model, const QByteArrayList &roleNames)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList values;
        for (const QByteArray &name : roleNames) {
            values.append(model.index(row, 0).data(model.roleNames().key(name, -1)).toString());
        }
        result.append(values.join(u'|'));
    }
    return result;
}
