#pragma once

#include "session/sessiondumpgamesession.h"

#include <memory>

namespace quelm::effects
{
class TEffectGameActionHandler;
}

namespace quelm::tutorial
{
class TSessiondumpHints;
class TSessiondumpHintsProcessor;
class TTutorialProgressUploader;
class TTutorialSessiondumpGameActionHandler;
} // namespace quelm::tutorial

namespace quelm::game
{

class TTutorialSessiondumpGameSessionMetaInfo;

// The tutorial a new character plays before the live game: the replay of the recording that comes
// with the program, held at each hint until the hint is dealt with, the player dressed as the
// character, tutorial mode on while it runs, and the progress reported to the web service.
//
// The session clock and the replay's clock are two clocks here: stop pauses only the session's.
class TTutorialSessiondumpGameSession : public TSessiondumpGameSession
{
    Q_OBJECT

public:
    TTutorialSessiondumpGameSession(
        std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper,
        std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
        std::shared_ptr<config::TClientOptions> pClientOptions,
        std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
        std::shared_ptr<shared::TQuelmUrlTools> pUrlTools,
        std::shared_ptr<::shared::IClockService> pClock = nullptr);
    ~TTutorialSessiondumpGameSession() override;

    void initialize(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo) override;
    void start() override;
    void processPendingMessages() override;
    std::shared_ptr<shared::TIODeviceReader> loadSessiondump() override;

    // The recording and the hints that go with it, both from the tutorial resources.
    virtual std::shared_ptr<shared::TIODeviceReader> loadSessiondumpAndHints();
    virtual void applyTutorialCharacter();

    std::shared_ptr<tutorial::TSessiondumpHintsProcessor> getSessiondumpHintsProcessor() const;

protected slots:
    void onDisconnected();

protected:
    void createGameActionProvidersAndHandlers() override;

private:
    void publishTutorialModeEnabled(bool Enabled);

    std::shared_ptr<TTutorialSessiondumpGameSessionMetaInfo> m_pTutorialMetaInfo;
    std::shared_ptr<tutorial::TSessiondumpHintsProcessor> m_pHintsProcessor;
    std::shared_ptr<tutorial::TSessiondumpHints> m_pHints;
    std::shared_ptr<effects::TEffectGameActionHandler> m_pEffectGameActionHandler;
    std::shared_ptr<tutorial::TTutorialProgressUploader> m_pProgressUploader;
    std::shared_ptr<tutorial::TTutorialSessiondumpGameActionHandler> m_pTutorialGameActionHandler;
};

} // namespace quelm::game
