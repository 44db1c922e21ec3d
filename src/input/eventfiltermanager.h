#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtGui/QKeySequence>

#include <functional>
#include <memory>

namespace quelm::input
{

class TDiscardAllKeyboardInputAndSignalEscapePressedEventFilter;
class TDiscardUnhandledMouseButtonsEventFilter;
class TKeyEventHandler;
class TKeyboardShortcutHandler;
class TRecordKeyboardShortcutHandler;

// Decides from the state of the user interface which application event filters are installed:
// hotkeys, movement keys, hotkey recording, discarding of keyboard input and of unhandled mouse
// buttons. The owner of a flag sets it and then calls updateEventFilters. GUI thread only.
class TEventFilterManager : public QObject
{
    Q_OBJECT

public:
    TEventFilterManager(std::shared_ptr<TKeyboardShortcutHandler> pKeyboardShortcutHandler,
                        std::shared_ptr<TKeyEventHandler> pKeyEventHandler,
                        std::shared_ptr<TRecordKeyboardShortcutHandler> pRecordKeyboardShortcutHandler);
    ~TEventFilterManager() override;

    void updateEventFilters();

    void setGameShortcutsEnabled(bool Enabled) { m_GameShortcutsEnabled = Enabled; }
    void setGameKeysEnabled(bool Enabled) { m_GameKeysEnabled = Enabled; }
    void setRecordingShortcut(bool Recording) { m_RecordingShortcut = Recording; }
    void setTutorialOverlayShown(bool Shown) { m_TutorialOverlayShown = Shown; }
    void setGameWindowPresent(bool Present) { m_GameWindowPresent = Present; }

    // While a context menu is open: keyboard input is discarded and Escape calls OnEscape.
    void beginDiscardingKeyboardInput(QObject* pReceiver, std::function<void()> OnEscape);
    void endDiscardingKeyboardInput();
    // After every change of the dialog stack.
    void onDialogStackChanged(int DialogCount);

    bool isShortcutFilterInstalled() const { return m_ShortcutFilterInstalled; }
    bool isKeyEventFilterInstalled() const { return m_KeyEventFilterInstalled; }
    bool isRecordFilterInstalled() const { return m_RecordFilterInstalled; }
    bool isDiscardKeyboardFilterInstalled() const { return m_DiscardKeyboardFilterInstalled; }
    bool isMouseButtonFilterInstalled() const { return m_MouseButtonFilterInstalled; }

signals:
    void requestDialogFocus();
    void releaseDialogFocus();
    void keyboardShortcutRecorded(QKeySequence KeySequence);

private:
    bool setInstalled(QObject* pFilter, bool& Installed, bool Wanted);

    bool m_GameShortcutsEnabled = false;
    bool m_GameKeysEnabled = false;
    bool m_RecordingShortcut = false;
    bool m_DialogOpen = false;
    bool m_DiscardingKeyboardInput = false;
    bool m_TutorialOverlayShown = false;
    bool m_GameWindowPresent = false;
    QMetaObject::Connection m_EscapeConnection;
    std::shared_ptr<TKeyboardShortcutHandler> m_pKeyboardShortcutHandler;
    bool m_ShortcutFilterInstalled = false;
    QMetaObject::Connection m_ShortcutConnection;
    std::shared_ptr<TKeyEventHandler> m_pKeyEventHandler;
    bool m_KeyEventFilterInstalled = false;
    std::shared_ptr<TRecordKeyboardShortcutHandler> m_pRecordKeyboardShortcutHandler;
    bool m_RecordFilterInstalled = false;
    TDiscardAllKeyboardInputAndSignalEscapePressedEventFilter* m_pDiscardKeyboardFilter;
    bool m_DiscardKeyboardFilterInstalled = false;
    TDiscardUnhandledMouseButtonsEventFilter* m_pMouseButtonFilter;
    bool m_MouseButtonFilterInstalled = false;
};

} // namespace quelm::input
