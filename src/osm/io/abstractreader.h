#pragma once

#include <nimbor/osm/dataset.h>

#include <QString>

class QIODevice;

namespace OSM {

/**
 * Fills a data set from one file format. Any input ends in a result or an error text; what was read before an error
 * stays. Of several elements with one id the first wins.
 */
class NIMBOR_EXPORT AbstractReader
{
public:
    virtual ~AbstractReader();
    Q_DISABLE_COPY_MOVE(AbstractReader)

    /** The input is not needed afterwards. An error is also logged. */
    void read(const uint8_t *data, std::size_t length);
    void read(QByteArrayView data) { read(reinterpret_cast<const uint8_t *>(data.data()), std::size_t(data.size())); }
    void read(QIODevice *device);

    /** Sends elements to @p buffer (not owned; null to stop), while keys and roles still go to the data set. */
    void setMergeBuffer(DataSetMergeBuffer *buffer);
    /** Names the input in error texts, such as "station.osm:4:7: ...". Without a name they tell only the place. */
    void setFileName(const QString &name);

    /** A later read does not clear the error. */
    [[nodiscard]] bool hasError() const;
    [[nodiscard]] QString errorString() const;

protected:
    explicit AbstractReader(DataSet *dataSet);

    /** Override exactly one of these two; by default each calls the other. */
    virtual void readFromData(const uint8_t *data, std::size_t length);
    virtual void readFromIODevice(QIODevice *device);

    /** Elements reach the data set together when the read ends, so that their order in the file costs nothing. */
    void addNode(Node &&node);
    void addWay(Way &&way);
    void addRelation(Relation &&relation);
    /** Announces how many elements are to come. */
    void reserve(std::size_t nodes, std::size_t ways, std::size_t relations);

    [[nodiscard]] DataSet &dataSet() const { return *m_dataSet; }
    [[nodiscard]] const QString &fileName() const { return m_fileName; }
    void setError(const QString &text);
    /** "NAME: TEXT", or TEXT alone for an input without a name. */
    [[nodiscard]] QString withFileName(const QString &text) const;
    /** For an input without a single byte, which no format allows. */
    void setEmptyError();

private:
    DataSetMergeBuffer &target();
    void finishRead();

    DataSet *m_dataSet;
    DataSetMergeBuffer *m_mergeBuffer = nullptr;
    DataSetMergeBuffer m_pending;
    QString m_fileName;
    QString m_error;
};

}
