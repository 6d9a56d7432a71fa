#pragma once

#include "abstractreader.h"

class QXmlStreamReader;

namespace OSM {

/**
 * Reads OSM XML. A "remark" element, which is how Overpass reports a failure, ends the read with its text as error. A
 * document whose root is not "osm", such as an error page saved or sent in place of the data, is an error too.
 */
class NIMBOR_EXPORT XmlParser : public AbstractReader
{
public:
    explicit XmlParser(DataSet *dataSet);

protected:
    void readFromIODevice(QIODevice *device) override;

    /** Each reads from the start tag at which @p xml stands through its end tag. Discard the result on an XML error. */
    [[nodiscard]] Node readNode(QXmlStreamReader &xml) const;
    [[nodiscard]] Way readWay(QXmlStreamReader &xml) const;
    [[nodiscard]] Relation readRelation(QXmlStreamReader &xml) const;

    /**
     * Reads up to the root element of the document in @p device, which @p xml has not read from yet, and returns
     * whether it is @p root. A root of another name sets the error, with the place of its start tag, saying that the
     * document is not @p kind; an XML fault before it is left to setXmlError.
     */
    bool readRoot(QXmlStreamReader &xml, QIODevice *device, QStringView root, QStringView kind);

    /** Sets the error of @p xml, with its place in @p device, whose document starts at @p start. */
    void setXmlError(const QXmlStreamReader &xml, QIODevice *device, qint64 start);
};

}
