#include "network/unencryptedrawmessagestream.h"

#include <QtCore/QSignalBlocker>

namespace quelm::network
{

TUnencryptedRawMessageStream::TUnencryptedRawMessageStream()
{
    open(QIODevice::ReadWrite);
}

TUnencryptedRawMessageStream::~TUnencryptedRawMessageStream() = default;

void TUnencryptedRawMessageStream::appendData(const QByteArray& Data)
{
    // QBuffer would announce the write later from the event loop; the frame reader announces
    // it at once, so the queued announcement is suppressed.
    const QSignalBlocker blocker(this);
    const qint64 readPosition = pos();
    seek(size());
    write(Data);
    seek(readPosition);
}

void TUnencryptedRawMessageStream::removeConsumedData()
{
    const qint64 consumed = pos();
    if (consumed > 0)
    {
        buffer().remove(0, static_cast<int>(consumed));
    }
    seek(0);
}

void TUnencryptedRawMessageStream::clearData()
{
    buffer().clear();
    seek(0);
}

QByteArray TUnencryptedRawMessageStream::readAllData()
{
    return readAll();
}

} // namespace quelm::network
