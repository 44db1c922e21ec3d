#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quelm::network
{

class TEncryptedNetworkPacketReader;
class TFrameArrivalTimes;

// The frame loop: delivers every complete frame the socket has buffered, in arrival order.
//
// process never throws. The first failure of the frame reader (or of anything the delivered
// messages run into that is thrown back to here) stops the loop for good, because the frames
// can no longer be told apart; it is reported once through the error handler, which ends the
// connection.
//
// With arrival tracking, every frame carries the time its bytes reached the client: each look at
// the socket (each process, each hasDataWaiting) counts what the socket and the system hold as
// arrived by then, so a frame read long after it came is not taken for a late one.
class TGameserverEncryptedNetworkDataProcessor
{
public:
    using TErrorHandler = std::function<void(const QString& ErrorDescription)>;
    using TBytesWaitingInSystem = std::function<qint64()>;

    explicit TGameserverEncryptedNetworkDataProcessor(
        std::shared_ptr<TEncryptedNetworkPacketReader> pPacketReader);
    virtual ~TGameserverEncryptedNetworkDataProcessor();

    TGameserverEncryptedNetworkDataProcessor(const TGameserverEncryptedNetworkDataProcessor&) = delete;
    TGameserverEncryptedNetworkDataProcessor&
    operator=(const TGameserverEncryptedNetworkDataProcessor&) = delete;

    virtual void process();

    // Called once, with the error's text, when reading fails; it must not throw.
    void setErrorHandler(TErrorHandler ErrorHandler);
    bool hasFailed() const;
    QString errorText() const;

    // BytesWaitingInSystem tells what the system has received for the socket beyond what the
    // socket holds (TGameserverEncryptedConnection::bytesWaitingInSystem).
    void setArrivalTracking(std::shared_ptr<TFrameArrivalTimes> pArrivalTimes,
                            TBytesWaitingInSystem BytesWaitingInSystem);
    // Whether something the server sent waits to be read: a whole frame in the socket, or bytes
    // the system holds, which may complete one. What waits counts as arrived by now.
    bool hasDataWaiting();
    // While the messages of a frame are delivered (with arrival tracking): the time the frame
    // reached the client.
    std::optional<std::int64_t> currentFrameArrival() const;

private:
    void processFrames();
    void fail(const QString& ErrorDescription);
    void noteArrivals();
    qint64 bytesWaitingInSystem() const;

    std::shared_ptr<TEncryptedNetworkPacketReader> m_pPacketReader;
    TErrorHandler m_ErrorHandler;
    bool m_Failed = false;
    bool m_Processing = false;
    QString m_ErrorText;
    std::shared_ptr<TFrameArrivalTimes> m_pArrivalTimes;
    TBytesWaitingInSystem m_BytesWaitingInSystem;
    // Bytes of whole frames read since the connection began: where the next frame starts.
    std::uint64_t m_ReadBytes = 0;
    std::optional<std::int64_t> m_CurrentFrameArrival;
};

} // namespace quelm::network
