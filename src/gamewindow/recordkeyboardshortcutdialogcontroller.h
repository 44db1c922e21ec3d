/*
 * Declares the hotkey recorder's controller. QML reads the recorded sequence's display text and
 * its occupied and reserved flags, all re-read on keySequenceChanged, plus three constants fixed
 * at construction. A chosen sequence leaves only through keySequenceSelected.
 */
#pragma once

#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QList>
#include <QtGui/QKeySequence>

#include <memory>

namespace quelm::input
{
class TEventFilterManager;
}

namespace quelm::gamewindow
{

// Records one key sequence for a hotkey: while shown, the next key press is caught by the event
// filters instead of acting, and is offered with warnings when it is taken or reserved.
class TRecordKeyboardShortcutDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString keySequence READ keySequenceText NOTIFY keySequenceChanged)
    Q_PROPERTY(bool keySequenceOccupied READ keySequenceOccupied NOTIFY keySequenceChanged)
    Q_PROPERTY(bool keySequenceHardcoded READ keySequenceHardcoded NOTIFY keySequenceChanged)
    Q_PROPERTY(QString actionDescription READ actionDescription CONSTANT)
    Q_PROPERTY(bool chatModeOn READ chatModeOn CONSTANT)
    Q_PROPERTY(bool onlySingleKey READ onlySingleKey CONSTANT)

public:
    // KeySequence is shown until a key is pressed. OccupiedKeySequences feeds the occupied flag.
    // OnlySingleKey also cuts recorded sequences down to one key.
    TRecordKeyboardShortcutDialogController(bool ChatModeOn, bool OnlySingleKey,
                                            const QKeySequence& KeySequence, const QString& ActionDescription,
                                            const QList<QKeySequence>& OccupiedKeySequences,
                                            std::shared_ptr<input::TEventFilterManager> pEventFilterManager,
                                            QQmlEngine* pEngine, QQuickItem* pParentItem,
                                            QObject* pParent = nullptr);
    ~TRecordKeyboardShortcutDialogController() override;

    void loadDialogQuickItem() override;

    // The raw sequence, unlike the keySequence property, which is the normalized display text.
    const QKeySequence& currentKeySequence() const { return m_KeySequence; }
    QString keySequenceText() const;
    bool keySequenceOccupied() const;
    bool keySequenceHardcoded() const;
    const QString& actionDescription() const { return m_ActionDescription; }
    bool chatModeOn() const { return m_ChatModeOn; }
    bool onlySingleKey() const { return m_OnlySingleKey; }

    // The three button slots all end here; cancel ends here without emitting anything.
    Q_INVOKABLE void requestClose();

signals:
    void keySequenceChanged(QKeySequence KeySequence);
    void keySequenceSelected(QKeySequence KeySequence);

public slots:
    void showDialog();
    void onKeySequenceEntered(const QKeySequence& KeySequence);
    void onOkButtonClicked();
    void onClearButtonClicked();
    void onCancelButtonClicked();

private:
    // Keeps m_Recording and the event filter manager in step; it has no effect without a manager.
    void setRecording(bool Recording);

    // Filled once in the constructor from fixed tables and only compared against afterwards.
    QList<QKeySequence> m_ReservedKeySequences;
    QList<QKeySequence> m_ModifierOnlyKeySequences;
    bool m_ChatModeOn;
    bool m_OnlySingleKey;
    QKeySequence m_KeySequence;
    QString m_ActionDescription;
    QList<QKeySequence> m_OccupiedKeySequences;
    std::shared_ptr<input::TEventFilterManager> m_pEventFilterManager;
    // The state last handed to the event filter manager, so the manager is told only once per
    // change.
    bool m_Recording = false;
};

} // namespace quelm::gamewindow
