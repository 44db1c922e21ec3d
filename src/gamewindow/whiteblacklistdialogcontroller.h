/*
 * Declares the white and black list dialog controller: five switch properties bound to QML with
 * one change signal, two lists of entry objects, row editing that QML can call, and the ok and
 * cancel slots.
 */
#pragma once

#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QList>

#include <memory>

namespace quelm::chat
{
class TWhiteBlacklist;
}

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

// Edits a working copy of the chat's white and black list: the switches and both name lists go
// back to the list only on "ok".
class TWhiteBlacklistDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(bool blacklistActive READ blacklistActive WRITE setBlacklistActive NOTIFY displayDataChanged)
    Q_PROPERTY(bool whitelistActive READ whitelistActive WRITE setWhitelistActive NOTIFY displayDataChanged)
    Q_PROPERTY(bool ignoreYelling READ ignoreYelling WRITE setIgnoreYelling NOTIFY displayDataChanged)
    Q_PROPERTY(bool ignorePrivateMessages READ ignorePrivateMessages WRITE setIgnorePrivateMessages NOTIFY
                   displayDataChanged)
    Q_PROPERTY(bool allowVips READ allowVips WRITE setAllowVips NOTIFY displayDataChanged)

public:
    // A null list is accepted; showDialog and applyChanges then do nothing.
    TWhiteBlacklistDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem,
                                    std::shared_ptr<chat::TWhiteBlacklist> pWhiteBlacklist);
    ~TWhiteBlacklistDialogController() override;

    void loadDialogQuickItem() override;
    void closeDialog() override;
    // Loads the list's current state into the dialog and shows it.
    virtual void showDialog();
    // Opens the dialog for the game action that asks for it; other actions are ignored.
    void handleGameAction(const std::shared_ptr<input::IGameAction>& pGameAction);

    bool blacklistActive() const { return m_BlacklistActive; }
    // Setters change the working copy only; the list gets the values when ok is clicked.
    void setBlacklistActive(bool Value) { setSwitch(m_BlacklistActive, Value); }
    bool whitelistActive() const { return m_WhitelistActive; }
    void setWhitelistActive(bool Value) { setSwitch(m_WhitelistActive, Value); }
    bool ignoreYelling() const { return m_IgnoreYelling; }
    void setIgnoreYelling(bool Value) { setSwitch(m_IgnoreYelling, Value); }
    bool ignorePrivateMessages() const { return m_IgnorePrivateMessages; }
    void setIgnorePrivateMessages(bool Value) { setSwitch(m_IgnorePrivateMessages, Value); }
    bool allowVips() const { return m_AllowVips; }
    void setAllowVips(bool Value) { setSwitch(m_AllowVips, Value); }
    // The rows as the document shows them, including unsaved additions.
    const QList<QObject*>& blacklistEntries() const { return m_BlacklistEntries; }
    const QList<QObject*>& whitelistEntries() const { return m_WhitelistEntries; }

    // A new row is named "new entry" and opened for editing.
    Q_INVOKABLE void addNewBlacklistEntry();
    Q_INVOKABLE void addNewWhitelistEntry();
    // Indexes outside the list are ignored.
    Q_INVOKABLE void removeEntryAtIndexFromBlacklist(int RowIndex);
    Q_INVOKABLE void removeEntryAtIndexFromWhitelist(int RowIndex);

signals:
    void displayDataChanged();

public slots:
    // Cancel closes and emits abort; ok writes back and then closes.
    void onCancelClicked();
    void onOkClicked();
    // Destroys the dialog item.
    virtual void onControllerFinished();

private:
    // Assigns and emits displayDataChanged only when the value differs.
    void setSwitch(bool& Field, bool Value);
    void applyChanges();
    void addNewEntry(QList<QObject*>& Entries, const char* pSourceProperty);
    void removeEntry(QList<QObject*>& Entries, int RowIndex, const char* pSourceProperty);
    void setSource(const char* pSourceProperty, const QList<QObject*>& Entries);
    // Static, since it touches only the list it is given.
    static void deleteEntries(QList<QObject*>& Entries);

    std::shared_ptr<chat::TWhiteBlacklist> m_pWhiteBlacklist;
    // These defaults hold until showDialog reads the list.
    bool m_BlacklistActive = true;
    bool m_WhitelistActive = true;
    bool m_IgnoreYelling = false;
    bool m_IgnorePrivateMessages = false;
    bool m_AllowVips = false;
    // Owning lists of TWhiteBlacklistQmlEntry objects, freed with deleteLater.
    QList<QObject*> m_BlacklistEntries;
    QList<QObject*> m_WhitelistEntries;
};

} // namespace quelm::gamewindow
