#pragma once

#include "session/gamesessionbase.h"

#include <memory>

namespace shared
{
class TTimeLapseClockService;
}

namespace quelm::shared
{
class TIODeviceReader;
}

namespace quelm::sessiondump
{
class TSessiondumpPlayer;
}

namespace quelm::game
{

class TSessiondumpGameSessionMetaInfo;

// Replays a recording from the resources instead of talking to a server: the recorded server
// messages go through the translator into the queue at their recorded times on a time-lapse
// clock; nothing is ever sent. The end of the recording, or a recording that cannot be read any
// further, ends the replay once with disconnected.
class TSessiondumpGameSession : public TGameSessionBase
{
    Q_OBJECT

public:
    TSessiondumpGameSession(
        std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper,
        std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
        std::shared_ptr<config::TClientOptions> pClientOptions,
        std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
        std::shared_ptr<shared::TQuelmUrlTools> pUrlTools,
        std::shared_ptr<::shared::IClockService> pClock = nullptr);
    ~TSessiondumpGameSession() override;

    void initialize(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo) override;
    void start() override;
    void stop() override;
    void processPendingMessages() override;
    std::shared_ptr<::shared::IClockService> getClockService() const override;

    virtual std::shared_ptr<::shared::TTimeLapseClockService> getTimeLapseClockService() const;
    virtual std::shared_ptr<shared::TIODeviceReader> loadSessiondump();
    virtual void createSessiondumpPipeline(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo);

    std::shared_ptr<sessiondump::TSessiondumpPlayer> getSessiondumpPlayer() const;

protected:
    std::shared_ptr<TSessiondumpGameSessionMetaInfo> sessiondumpMetaInfo() const;
    // A little-endian reader over a recording's bytes.
    static std::shared_ptr<shared::TIODeviceReader> readerOfRecording(const QByteArray& Bytes);
    void setPlayerClock(std::shared_ptr<::shared::TTimeLapseClockService> pPlayerClock);
    // Runs one step of the replay; a recording that cannot be read any further ends it.
    void runReplayStep(const std::function<void()>& Step);
    bool replayEnded() const { return m_ReplayEnded; }

private:
    void onReplayEnded();

    std::shared_ptr<::shared::TTimeLapseClockService> m_pSessionClock;
    std::shared_ptr<::shared::TTimeLapseClockService> m_pPlayerClock;
    std::shared_ptr<sessiondump::TSessiondumpPlayer> m_pSessiondumpPlayer;
    std::shared_ptr<TSessiondumpGameSessionMetaInfo> m_pMetaInfo;
    bool m_ReplayEnded = false;
};

} // namespace quelm::game
