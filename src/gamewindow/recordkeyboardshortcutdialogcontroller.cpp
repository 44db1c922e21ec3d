/*
 * Runs the hotkey recorder. While the dialog document is visible, the event filter manager is put
 * into recording mode. Each sequence it reports through keyboardShortcutRecorded passes through
 * onKeySequenceEntered, which can cut it to a single key and blanks modifier-only combinations,
 * then goes out with keySequenceChanged. OK and Clear emit keySequenceSelected with the recorded
 * or an empty sequence, and every button turns recording off through requestClose. The occupied
 * and reserved flags are lookups of the current sequence in lists fixed at construction.
 */
#include "gamewindow/recordkeyboardshortcutdialogcontroller.h"

#include "input/eventfiltermanager.h"
#include "input/hotkeyactions.h"

#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

const QUrl RecordKeyboardShortcutDialogUrl(QStringLiteral("qrc:/qml/RecordKeyboardShortcutDialog.qml"));

// The movement keys the client always handles itself.
const char* const ReservedKeyTexts[] = {"Left",     "Right",      "Up",       "Down",
                                        "Num+Left", "Num+Right",  "Num+Up",   "Num+Down",
                                        "Num+PgUp", "Num+PgDown", "Num+Home", "Num+End"};

// Sequences made of modifiers with no key; onKeySequenceEntered records any sequence equal to one
// of these as empty.
constexpr int ModifierOnlyKeys[] = {
    Qt::CTRL,
    Qt::ALT,
    Qt::SHIFT,
    Qt::CTRL | Qt::ALT,
    Qt::CTRL | Qt::SHIFT,
    Qt::ALT | Qt::SHIFT,
    Qt::CTRL | Qt::ALT | Qt::SHIFT,
    Qt::META | Qt::CTRL,
    Qt::META | Qt::ALT,
    Qt::META | Qt::SHIFT,
    Qt::META | Qt::CTRL | Qt::ALT,
    Qt::META | Qt::CTRL | Qt::SHIFT,
    Qt::META | Qt::ALT | Qt::SHIFT,
    Qt::META | Qt::CTRL | Qt::ALT | Qt::SHIFT,
};

// Masking a key with the complement of every modifier bit leaves only the key code, so
// Ctrl+Shift+K becomes K.
constexpr int RemovedModifierBits = Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::META;

} // namespace

TRecordKeyboardShortcutDialogController::TRecordKeyboardShortcutDialogController(
    bool ChatModeOn, bool OnlySingleKey, const QKeySequence& KeySequence, const QString& ActionDescription,
    const QList<QKeySequence>& OccupiedKeySequences,
    std::shared_ptr<input::TEventFilterManager> pEventFilterManager, QQmlEngine* pEngine,
    QQuickItem* pParentItem, QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent), m_ChatModeOn(ChatModeOn),
      m_OnlySingleKey(OnlySingleKey), m_KeySequence(KeySequence), m_ActionDescription(ActionDescription),
      m_OccupiedKeySequences(OccupiedKeySequences), m_pEventFilterManager(std::move(pEventFilterManager))
{
    // Without a manager nothing is ever recorded: setRecording also returns early, so the dialog
    // only shows the sequence it was given.
    if (m_pEventFilterManager)
    {
        connect(m_pEventFilterManager.get(), &input::TEventFilterManager::keyboardShortcutRecorded, this,
                &TRecordKeyboardShortcutDialogController::onKeySequenceEntered);
    }
    for (const char* pText : ReservedKeyTexts)
    {
        // PortableText parses the fixed English key names the same way on every platform and
        // locale.
        m_ReservedKeySequences.append(QKeySequence(QString::fromLatin1(pText), QKeySequence::PortableText));
    }
    for (const int key : ModifierOnlyKeys)
    {
        m_ModifierOnlyKeySequences.append(QKeySequence(key));
    }
}

TRecordKeyboardShortcutDialogController::~TRecordKeyboardShortcutDialogController()
{
    // A recorder that goes away while open must not leave the keyboard captured. The base hides the
    // document after this part of the recorder is gone: its visibility no longer reaches here.
    if (m_pDialogItem != nullptr)
    {
        disconnect(m_pDialogItem, &QQuickItem::visibleChanged, this, nullptr);
    }
    setRecording(false);
}

void TRecordKeyboardShortcutDialogController::loadDialogQuickItem()
{
    if (createDialogDocument(RecordKeyboardShortcutDialogUrl))
    {
        // Recording takes every key the application gets: a dialog shown over the recorder (a
        // message, the world's question) would never get its own, so the recorder records only
        // while it is the one on top, which is the only dialog shown.
        connect(m_pDialogItem, &QQuickItem::visibleChanged, this,
                [this] { setRecording(m_pDialogItem != nullptr && m_pDialogItem->isVisible()); });
    }
}

QString TRecordKeyboardShortcutDialogController::keySequenceText() const
{
    // NativeText gives the platform's spelling of the keys, which normalizeHotkeyText then turns
    // into the text the dialog shows.
    return input::normalizeHotkeyText(m_KeySequence.toString(QKeySequence::NativeText));
}

bool TRecordKeyboardShortcutDialogController::keySequenceOccupied() const
{
    // A whole-sequence match; a sequence that merely starts with an occupied one is not flagged.
    return m_OccupiedKeySequences.contains(m_KeySequence);
}

bool TRecordKeyboardShortcutDialogController::keySequenceHardcoded() const
{
    return m_ReservedKeySequences.contains(m_KeySequence);
}

void TRecordKeyboardShortcutDialogController::requestClose()
{
    // Recording is switched off here directly rather than being left to the visibleChanged
    // handler.
    setRecording(false);
    closeDialog();
}

void TRecordKeyboardShortcutDialogController::showDialog()
{
    loadDialogQuickItem();
    show();
}

void TRecordKeyboardShortcutDialogController::onKeySequenceEntered(const QKeySequence& KeySequence)
{
    QKeySequence sequence = KeySequence;
    // In single-key mode only the last key of the sequence survives, without its modifiers:
    // "Ctrl+K, Shift+J" becomes J.
    if (!sequence.isEmpty() && m_OnlySingleKey)
    {
        sequence =
            QKeySequence(sequence[static_cast<unsigned int>(sequence.count() - 1)] & ~RemovedModifierBits);
    }
    // Without single-key mode, Ctrl+Alt pressed alone matches a modifier-only entry and is stored
    // as empty. The empty sequence is still emitted, so the shown text clears.
    m_KeySequence = m_ModifierOnlyKeySequences.contains(sequence) ? QKeySequence() : sequence;
    emit keySequenceChanged(m_KeySequence);
}

void TRecordKeyboardShortcutDialogController::onOkButtonClicked()
{
    // Emits the sequence as it stands, even when it is empty, occupied or reserved; those flags
    // only warn.
    emit keySequenceSelected(m_KeySequence);
    requestClose();
}

void TRecordKeyboardShortcutDialogController::onClearButtonClicked()
{
    // Clear reports an empty sequence, whatever was recorded.
    emit keySequenceSelected(QKeySequence());
    requestClose();
}

void TRecordKeyboardShortcutDialogController::onCancelButtonClicked()
{
    requestClose();
}

void TRecordKeyboardShortcutDialogController::setRecording(bool Recording)
{
    // Calls that repeat the current state do nothing, so the visibility handler, requestClose and
    // the destructor can all call this safely in any order.
    if (!m_pEventFilterManager || Recording == m_Recording)
    {
        return;
    }
    m_Recording = Recording;
    m_pEventFilterManager->setRecordingShortcut(Recording);
    // The filters are rebuilt after the flag changes, so the new mode takes effect.
    m_pEventFilterManager->updateEventFilters();
}

} // namespace quelm::gamewindow
