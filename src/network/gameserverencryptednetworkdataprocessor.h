#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace quelm::network
{

class TEncryptedNetworkPacketReader;

// The frame loop: delivers every complete frame the socket has buffered, in arrival order.
//
// process never throws. The first failure of the frame reader (or of anything the delivered
// messages run into that is thrown back to here) stops the loop for good, because the frames
// can no longer be told apart; it is reported once through the error handler, which ends the
// connection.
class TGameserverEncryptedNetworkDataProcessor
{
public:
    using TErrorHandler = std::function<void(const QString& ErrorDescription)>;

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

private:
    void processFrames();
    void fail(const QString& ErrorDescription);

    std::shared_ptr<TEncryptedNetworkPacketReader> m_pPacketReader;
    TErrorHandler m_ErrorHandler;
    bool m_Failed = false;
    bool m_Processing = false;
    QString m_ErrorText;
};

} // namespace quelm::network
