#pragma once

#include "authentication/gameserverloginrequestdata.h"
#include "session/gamesessionbase.h"

#include <QtCore/QTimer>

#include <functional>
#include <memory>

namespace quelm::authentication
{
class TAuthenticationAndEncryptionInfo;
class TGameserverConnectionPipeline;
class TGameserverLoginProcessController;
class TLoginProtocolMessageHandler;
} // namespace quelm::authentication

namespace quelm::input
{
class TPlayerMovementGameActionHandler;
class TPlayerMovementIntentHandler;
} // namespace quelm::input

namespace quelm::network
{
class TGameserverEncryptedConnection;
class TNetworkQualityProtocolMessageHandler;
} // namespace quelm::network

namespace quelm::game
{

// The session that plays against a game server: the socket and its byte pipeline, the login, the
// pings and the player's movement on top of the base session.
//
// The connection's error, connected and disconnected reach the session's signals from the event
// loop, after the code that read the socket has returned: a listener may drop the session inside
// its handler without pulling the pipeline from under a running read.
class TGameserverGameSession : public TGameSessionBase
{
    Q_OBJECT

public:
    using TLoginPasswordSource = std::function<QString()>;

    TGameserverGameSession(
        std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper,
        std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
        std::shared_ptr<config::TClientOptions> pClientOptions,
        std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
        std::shared_ptr<shared::TQuelmUrlTools> pUrlTools,
        std::shared_ptr<::shared::IClockService> pClock = nullptr);
    ~TGameserverGameSession() override;

    void initialize(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo) override;
    void setMinimapStorage(std::shared_ptr<minimap::TMinimapTileStorage> pMinimapStorage,
                           std::shared_ptr<minimap::TMinimapMarkerStorage> pMinimapMarkerStorage) override;
    void start() override;
    void stop() override;
    std::int64_t getRoundTripTime() const override;
    // Also the frames the socket and the system hold.
    bool hasUnhandledServerData() const override;
    void processPendingMessages() override;
    void updatePlayerMovement() override;

    virtual std::shared_ptr<authentication::TGameserverLoginProcessController>
    getGameserverLoginProcessController() const;
    // The password is asked for here, at the moment of the login, and handed only to the login
    // process; the session keeps no copy of it.
    virtual void startGameserverLogin();
    virtual void connectPlayerMovementIntentHandler();

    // Where startGameserverLogin takes the password from: the login state machine's credentials.
    void setLoginPasswordSource(TLoginPasswordSource Source);

    std::shared_ptr<authentication::TLoginProtocolMessageHandler> getLoginProtocolMessageHandler() const;
    std::shared_ptr<network::TNetworkQualityProtocolMessageHandler>
    getNetworkQualityProtocolMessageHandler() const;
    std::shared_ptr<input::TPlayerMovementIntentHandler> getPlayerMovementIntentHandler() const;
    std::shared_ptr<input::TPlayerMovementGameActionHandler> getPlayerMovementGameActionHandler() const;
    std::shared_ptr<network::TGameserverEncryptedConnection> getConnection() const;
    // For tests: the timer of the movement handler's timed callbacks.
    const QTimer& movementCallbackTimer() const { return m_MovementCallbackTimer; }

public slots:
    void onPrepareNextFrameToRender(const ::shared::TMicroseconds& CurrentAverageFramePrepareTime) override;

private slots:
    void onQuitMessageTriggeredByPlayer();
    void onDisconnectExpectationChanged(bool DisconnectWasExpected);

protected:
    void createProtocolMessageHandlers() override;
    void connectProtocolMessageHandlers() override;
    void connectGameActionHandlers() override;

private:
    void createPlayerMovementHandling(const std::shared_ptr<TGameSessionMetaInfo>& pMetaInfo);
    void createProtocolPipeline(const std::shared_ptr<TGameSessionMetaInfo>& pMetaInfo);
    void onConnectionError(const QString& ErrorDescription);
    void processIncomingFrames();

    std::shared_ptr<authentication::TLoginProtocolMessageHandler> m_pLoginProtocolMessageHandler;
    std::shared_ptr<network::TNetworkQualityProtocolMessageHandler> m_pNetworkQualityProtocolMessageHandler;
    std::shared_ptr<network::TGameserverEncryptedConnection> m_pConnection;
    // The frame reader and writer, both raw message streams, the translators and the processors
    // between the socket and the queue.
    std::shared_ptr<authentication::TGameserverConnectionPipeline> m_pConnectionPipeline;
    std::shared_ptr<authentication::TAuthenticationAndEncryptionInfo> m_pAuthenticationAndEncryptionInfo;
    std::shared_ptr<authentication::TGameserverLoginProcessController> m_pLoginProcessController;
    std::shared_ptr<input::TPlayerMovementGameActionHandler> m_pPlayerMovementGameActionHandler;
    std::shared_ptr<input::TPlayerMovementIntentHandler> m_pPlayerMovementIntentHandler;
    authentication::TGameserverLoginRequestData m_LoginRequestData;
    QTimer m_MovementCallbackTimer;
    TLoginPasswordSource m_LoginPasswordSource;
    bool m_DisconnectExpected = false;
};

} // namespace quelm::game
