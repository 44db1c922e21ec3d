#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

namespace quelm::network
{

// Plain protocol bytes between the frames and the translators, one stream per direction. The
// buffer's position is the read position; appended bytes go to the end without moving it.
class TUnencryptedRawMessageStream : public QBuffer
{
    Q_OBJECT

public:
    // Opened read-write.
    TUnencryptedRawMessageStream();
    ~TUnencryptedRawMessageStream() override;

    virtual void appendData(const QByteArray& Data);
    // Drops the bytes before the read position and reads from the start again.
    virtual void removeConsumedData();
    // Drops everything, read or not.
    virtual void clearData();
    virtual QByteArray readAllData();
};

} // namespace quelm::network
