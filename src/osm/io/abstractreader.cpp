/*
 * Carries a read from the input to the data set. Both public reads pass the input to a hook that a
 * format overrides, and the format hands back its elements through the add methods. These collect
 * in m_pending, or in the merge buffer if one is set, until finishRead passes the pending ones on
 * and logs an error.
 */
#include "abstractreader.h"

#include "memorymapiodevice.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace OSM {

AbstractReader::AbstractReader(DataSet *dataSet)
    : m_dataSet(dataSet)
{
}

AbstractReader::~AbstractReader() = default;

void AbstractReader::read(const uint8_t *data, std::size_t length)
{
    readFromData(data, length);
    finishRead();
}

void AbstractReader::read(QIODevice *device)
{
    readFromIODevice(device);
    finishRead();
}

void AbstractReader::setMergeBuffer(DataSetMergeBuffer *buffer)
{
    m_mergeBuffer = buffer;
}

void AbstractReader::setFileName(const QString &name)
{
    m_fileName = name;
}

bool AbstractReader::hasError() const
{
    return !m_error.isEmpty();
}

QString AbstractReader::errorString() const
{
    return m_error;
}

// Wraps the memory for formats that read from a device. A subclass that overrides neither hook
// would recurse without end.
void AbstractReader::readFromData(const uint8_t *data, std::size_t length)
{
    MemoryMapIoDevice device(data, length);
    device.open(QIODevice::ReadOnly);
    readFromIODevice(&device);
}

void AbstractReader::readFromIODevice(QIODevice *device)
{
    // The bytes live only until this call returns, so a parser may point into them while it reads
    // but must not keep such pointers.
    const QByteArray content = device->readAll();
    readFromData(reinterpret_cast<const uint8_t *>(content.constData()), std::size_t(content.size()));
}

void AbstractReader::addNode(Node &&node)
{
    target().nodes.push_back(std::move(node));
}

void AbstractReader::addWay(Way &&way)
{
    target().ways.push_back(std::move(way));
}

void AbstractReader::addRelation(Relation &&relation)
{
    target().relations.push_back(std::move(relation));
}

void AbstractReader::reserve(std::size_t nodes, std::size_t ways, std::size_t relations)
{
    // A merge buffer collects many files, and is better off growing by itself.
    if (!m_mergeBuffer) {
        m_pending.nodes.reserve(nodes);
        m_pending.ways.reserve(ways);
        m_pending.relations.reserve(relations);
    }
}

void AbstractReader::setError(const QString &text)
{
    // A later text replaces an earlier one, so a parser that wants to report its first error has
    // to guard that itself.
    m_error = text;
}

QString AbstractReader::withFileName(const QString &text) const
{
    return m_fileName.isEmpty() ? text : m_fileName + ": "_L1 + text;
}

void AbstractReader::setEmptyError()
{
    setError(m_fileName.isEmpty() ? u"The input is empty."_s : u"%1 is empty."_s.arg(m_fileName));
}

DataSetMergeBuffer &AbstractReader::target()
{
    // Chosen anew for each element. With a merge buffer, m_pending stays empty and finishRead has
    // no elements to hand over.
    return m_mergeBuffer ? *m_mergeBuffer : m_pending;
}

void AbstractReader::finishRead()
{
    m_dataSet->addElements(std::move(m_pending));
    if (hasError()) {
        qWarning().noquote() << m_error;
    }
}

}
