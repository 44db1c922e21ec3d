/*
 * Declares the hotkey handler, which sits between the client options, the chat mode source and the
 * key event filter it creates for itself.
 */
#pragma once

#include "config/hotkeyactionsetting.h"
#include "gamemodel/igameaction.h"

#include <QtCore/QObject>
#include <QtGui/QKeySequence>

#include <map>
#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::input
{

class IChatModeSource;
class TKeyboardShortcutHandlerEventFilter;

// Follows the current hotkey set and chat mode, turns a pressed bound key sequence into its game
// action (limiting how often a held key repeats it) and switches between the sets.
class TKeyboardShortcutHandler : public QObject
{
    Q_OBJECT

public:
    // The options must not be null because the constructor reads them at once; the chat mode
    // source may be null, and the clock is read only for auto-repeats.
    TKeyboardShortcutHandler(std::shared_ptr<config::TClientOptions> pOptions,
                             std::shared_ptr<IChatModeSource> pChatModeManager,
                             std::shared_ptr<::shared::IClockService> pClock);
    ~TKeyboardShortcutHandler() override;

    virtual void switchToHotkeySet(const QString& Name, bool ShowStatus);
    virtual void switchToNextHotkeySet();
    virtual void switchToPreviousHotkeySet();

    // The filter is created with this handler as its Qt parent and is deleted along with it.
    TKeyboardShortcutHandlerEventFilter* eventFilterObject() const { return m_pEventFilter; }

signals:
    // Emitted for every action that a hotkey press or a set switch produces.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void onHotkeyOptionsChanged();
    void onShortcutPressed(const QKeySequence& KeySequence, bool IsAutoRepeat);

private:
    std::shared_ptr<IGameAction> gameActionFor(const config::THotkeyActionSetting& Setting) const;
    void switchByOffset(bool Next);
    void makeCurrentAndAnnounce(const QString& Name, bool ShowStatus);

    TKeyboardShortcutHandlerEventFilter* m_pEventFilter;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<IChatModeSource> m_pChatModeManager;
    std::shared_ptr<::shared::IClockService> m_pClock;
    // Time of the last published auto-repeat for each sequence, in the clock's milliseconds.
    std::map<QKeySequence, qint64> m_LastRepeatTimes;
    // Bindings of the current set for the current chat mode only.
    std::map<QKeySequence, config::THotkeyActionSetting> m_ActiveBindings;
};

} // namespace quelm::input
