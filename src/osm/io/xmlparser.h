#pragma once

#include "abstractreader.h"

class QXmlStreamReader;

namespace OSM {

/** Reads OSM XML. A "remark" element, which is how Overpass reports a failure, ends the read with its text as error. */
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

    /** Sets the error of @p xml, with its place in @p device, whose document starts at @p start. */
    void setXmlError(const QXmlStreamReader &xml, QIODevice *device, qint64 start);
};

}
