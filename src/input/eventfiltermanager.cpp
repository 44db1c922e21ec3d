/*
 * Installs and removes application-wide event filters to match a set of user-interface flags.
 * Callers set the flags and then call updateEventFilters, which works out whether each filter is
 * wanted and lets setInstalled apply only the changes, keeping one bool per filter. The hotkey
 * filter's signal connection follows its installation, held movement keys are released when the
 * key filter comes off, and beginDiscardingKeyboardInput binds Escape to the caller's callback.
 * Dialogs block the game's keyboard filters at once and give them back one event-loop turn after
 * the last dialog closes.
 */
#include "input/eventfiltermanager.h"

#include "input/discardallkeyboardinputandsignalescapepressedeventfilter.h"
#include "input/discardunhandledmousebuttonseventfilter.h"
#include "input/keyboardshortcuthandler.h"
#include "input/keyboardshortcuthandlereventfilter.h"
#include "input/keyboardstatusstorage.h"
#include "input/keyeventhandler.h"
#include "input/recordkeyboardshortcuthandler.h"

#include <QtCore/QCoreApplication>

namespace quelm::input
{

// Both filters have this object as parent, so Qt deletes them with it; the recorder's signal is
// forwarded as keyboardShortcutRecorded.
TEventFilterManager::TEventFilterManager(
    std::shared_ptr<TKeyboardShortcutHandler> pKeyboardShortcutHandler,
    std::shared_ptr<TKeyEventHandler> pKeyEventHandler,
    std::shared_ptr<TRecordKeyboardShortcutHandler> pRecordKeyboardShortcutHandler)
    : m_pKeyboardShortcutHandler(std::move(pKeyboardShortcutHandler)),
      m_pKeyEventHandler(std::move(pKeyEventHandler)),
      m_pRecordKeyboardShortcutHandler(std::move(pRecordKeyboardShortcutHandler)),
      m_pDiscardKeyboardFilter(new TDiscardAllKeyboardInputAndSignalEscapePressedEventFilter(this)),
      m_pMouseButtonFilter(new TDiscardUnhandledMouseButtonsEventFilter(this))
{
    if (m_pRecordKeyboardShortcutHandler)
    {
        connect(m_pRecordKeyboardShortcutHandler.get(), &TRecordKeyboardShortcutHandler::shortcutPressed,
                this, &TEventFilterManager::keyboardShortcutRecorded);
    }
}

TEventFilterManager::~TEventFilterManager()
{
    // Nothing may stay installed on the application once the filters are gone.
    m_GameShortcutsEnabled = m_GameKeysEnabled = m_RecordingShortcut = false;
    m_DiscardingKeyboardInput = m_TutorialOverlayShown = m_GameWindowPresent = false;
    // Every wanted value now evaluates false, so each installed filter is removed. m_DialogOpen
    // need not be cleared because it can only block filters.
    updateEventFilters();
}

void TEventFilterManager::updateEventFilters()
{
    // Any one of these takes the keyboard from the game's hotkeys and movement keys.
    const bool KeyboardBlocked =
        m_DialogOpen || m_DiscardingKeyboardInput || m_TutorialOverlayShown || m_RecordingShortcut;
    if (m_pKeyboardShortcutHandler)
    {
        TKeyboardShortcutHandlerEventFilter* pFilter = m_pKeyboardShortcutHandler->eventFilterObject();
        // setInstalled returns true only on a change, so WasInstalled tells an install, which
        // connects, from a removal, which disconnects.
        const bool WasInstalled = m_ShortcutFilterInstalled;
        if (setInstalled(pFilter, m_ShortcutFilterInstalled, m_GameShortcutsEnabled && !KeyboardBlocked))
        {
            if (!WasInstalled)
            {
                m_ShortcutConnection =
                    connect(pFilter, &TKeyboardShortcutHandlerEventFilter::shortcutPressed,
                            m_pKeyboardShortcutHandler.get(), &TKeyboardShortcutHandler::onShortcutPressed);
            }
            else
            {
                QObject::disconnect(m_ShortcutConnection);
            }
        }
    }
    if (m_pKeyEventHandler)
    {
        const bool WasInstalled = m_KeyEventFilterInstalled;
        // Keys are released only when the filter has just come off, not when it goes on.
        if (setInstalled(m_pKeyEventHandler.get(), m_KeyEventFilterInstalled,
                         m_GameKeysEnabled && !KeyboardBlocked) &&
            WasInstalled)
        {
            // No movement key may stay held while nobody sees its release.
            m_pKeyEventHandler->keyboardStatusStorage()->releaseAllKeys();
        }
    }
    if (m_pRecordKeyboardShortcutHandler)
    {
        // Recording does not look at m_DialogOpen, so it stays possible while a dialog is open.
        setInstalled(m_pRecordKeyboardShortcutHandler.get(), m_RecordFilterInstalled,
                     m_RecordingShortcut && !m_DiscardingKeyboardInput && !m_TutorialOverlayShown);
    }
    setInstalled(m_pDiscardKeyboardFilter, m_DiscardKeyboardFilterInstalled,
                 (m_DiscardingKeyboardInput || m_TutorialOverlayShown) && !m_RecordingShortcut);
    // Mouse filtering depends only on the game window, not on dialogs or keyboard state.
    setInstalled(m_pMouseButtonFilter, m_MouseButtonFilterInstalled, m_GameWindowPresent);
}

// The filter goes on before the Escape connection is replaced, so a repeated call keeps only the
// newest OnEscape. The callback runs in pReceiver's context, and Qt drops the connection when
// pReceiver is destroyed.
void TEventFilterManager::beginDiscardingKeyboardInput(QObject* pReceiver, std::function<void()> OnEscape)
{
    m_DiscardingKeyboardInput = true;
    updateEventFilters();
    QObject::disconnect(m_EscapeConnection);
    m_EscapeConnection = connect(m_pDiscardKeyboardFilter,
                                 &TDiscardAllKeyboardInputAndSignalEscapePressedEventFilter::escapePressed,
                                 pReceiver, std::move(OnEscape));
}

void TEventFilterManager::endDiscardingKeyboardInput()
{
    m_DiscardingKeyboardInput = false;
    updateEventFilters();
    QObject::disconnect(m_EscapeConnection);
    m_EscapeConnection = QMetaObject::Connection();
}

void TEventFilterManager::onDialogStackChanged(int DialogCount)
{
    // Only whether any dialog is open matters; a count of zero or less means none.
    m_DialogOpen = DialogCount > 0;
    if (m_DialogOpen)
    {
        updateEventFilters();
        emit requestDialogFocus();
    }
    else
    {
        // The game's filters come back on the next turn of the event loop: the key press that
        // closed the last dialog (its shortcut fires before the press is delivered) must not
        // also walk the character or trigger a hotkey.
        QMetaObject::invokeMethod(this, &TEventFilterManager::updateEventFilters, Qt::QueuedConnection);
        emit releaseDialogFocus();
    }
}

// Returns whether anything changed. Without an application instance the flag still flips, so the
// bookkeeping follows the wanted state even though no filter was touched.
bool TEventFilterManager::setInstalled(QObject* pFilter, bool& Installed, bool Wanted)
{
    if (Installed == Wanted)
    {
        return false;
    }
    if (QCoreApplication* pApplication = QCoreApplication::instance())
    {
        if (Wanted)
        {
            pApplication->installEventFilter(pFilter);
        }
        else
        {
            pApplication->removeEventFilter(pFilter);
        }
    }
    Installed = Wanted;
    return true;
}

} // namespace quelm::input
