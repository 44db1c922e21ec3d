/*
 * Declares the controller behind the chat pane, built as one QObject that owns its line and tab
 * models and its four dialog controllers by value and hands them out by reference. Services come
 * in through the constructor as shared pointers. The game session and the context-menu callback
 * are set afterwards through setGameSession and setShowContextMenu. Game actions leave through the
 * publishGameAction signal and come in through the handleGameAction slot. QML reads two properties
 * and calls the public slots, some of which return the text for the input line.
 */
#pragma once

#include "chat/chatentry.h"
#include "chat/chatinputhistory.h"
#include "gamemodel/chatchannelidentifierbase.h"
#include "gamemodel/gameactionlist.h"
#include "gamewindow/chatchannelcontroller.h"
#include "gamewindow/chatchanneltabcontroller.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/openchatchanneldialogcontroller.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <functional>
#include <memory>

// Forward declarations are enough here because these types appear only as pointers or inside
// shared_ptr in this header.
class QQmlEngine;
class QQuickItem;

namespace shared
{
// This is the global shared namespace, distinct from quelm::shared. Inside quelm::gamewindow a
// bare shared:: would find quelm::shared, so the constructor and m_pClock spell it ::shared.
class IClockService;
}

namespace quelm::shared
{
class TQuelmFileSystemHelper;
class TQuelmUrlTools;
} // namespace quelm::shared

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::input
{
class IGameAction;
class TGameActionRuleSet;
} // namespace quelm::input

namespace quelm::chat
{
class TChatModeManager;
class TChatProtocolMessageHandler;
} // namespace quelm::chat

namespace quelm::game
{
class IGameSession;
}

namespace quelm::gamewindow
{

// The chat pane under the map: its tab and line models, the input line that turns typed lines into
// chat game actions, the chat game actions of hotkeys and context menus, the open-channel, invite,
// exclude and message dialogs, saving a channel to a file, and the open channels kept in the client
// options from one login to the next.
class TChatController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool messageIgnoredFlash READ messageIgnoredFlash NOTIFY messageIgnoredFlashChanged)
    Q_PROPERTY(int chatMode READ chatMode NOTIFY chatModeChanged)

public:
    // Shows a context menu of the given entries for the click area (chat tab or chat line).
    using TShowContextMenu = std::function<void(const input::TGameActionList& Entries, int ClickArea)>;

    // No member keeps pContentItem or pEngine directly. The six shared_ptr arguments match the six
    // service members, and the game session is not among them.
    TChatController(unsigned int InputHistoryCapacity, QQuickItem* pContentItem, QObject* pChatItem,
                    QQmlEngine* pEngine, std::shared_ptr<config::TClientOptions> pClientOptions,
                    std::shared_ptr<input::TGameActionRuleSet> pMouseInputMapper,
                    std::shared_ptr<shared::TQuelmFileSystemHelper> pFolderHelper,
                    std::shared_ptr<::shared::IClockService> pClock,
                    std::shared_ptr<shared::TQuelmUrlTools> pUrlTools,
                    std::shared_ptr<chat::TChatModeManager> pChatModeManager);
    ~TChatController() override;

    // Until this is called, m_pGameSession is an empty shared_ptr.
    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    // The callback is moved into m_ShowContextMenu. Before the first call that member is an empty
    // std::function.
    void setShowContextMenu(TShowContextMenu ShowContextMenu)
    {
        m_ShowContextMenu = std::move(ShowContextMenu);
    }

    // READ accessor for the messageIgnoredFlash property. QML bindings re-read it only when
    // messageIgnoredFlashChanged is emitted.
    bool messageIgnoredFlash() const { return m_MessageIgnoredFlash; }
    int chatMode() const;

    // Parses and sends a typed line; returns the text the input line holds next.
    QString dispatchChatInput(const QString& Text, int ChatVolume);
    void storeChatOptions();
    void saveCurrentChannelToFile();

    // The models and dialogs are value members, so these references stay valid exactly as long as
    // the controller does.
    TChatChannelController& lineModel() { return m_LineModel; }
    TChatChannelTabController& tabModel() { return m_TabModel; }
    TOpenChatChannelDialogController& openChannelDialog() { return m_OpenChannelDialog; }
    TGenericEnterTextDialogController& inviteDialog() { return m_InviteDialog; }
    TGenericEnterTextDialogController& excludeDialog() { return m_ExcludeDialog; }
    TMessageDialogController& messageDialog() { return m_MessageDialog; }
    // The timers are exposed const, so callers can inspect them but cannot start or stop them.
    const QTimer& newTabTimer() const { return m_NewTabTimer; }
    const QTimer& ignoreFlashTimer() const { return m_IgnoreFlashTimer; }

signals:
    // Outbound path for game actions. handleGameAction takes the same shared_ptr type inbound.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void selectAllChatInput();
    // NOTIFY signals of the two Q_PROPERTYs; without an emit, QML keeps showing the old value.
    void messageIgnoredFlashChanged();
    void chatModeChanged();

public slots:
    // Public slots can be invoked from QML on this QObject; those returning QString hand their
    // result back to the QML caller.
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void openChannelsFromConfig();
    void onMessageFiltered();
    // Takes the same text and volume arguments as dispatchChatInput and likewise returns a
    // QString.
    QString sendChatMessage(const QString& ChatMessage, int ChatVolume);
    void sendKeyword(const QString& Keyword);
    QString getOlderChatInputHistoryEntry();
    QString getNewerChatInputHistoryEntry();
    void addEntryToChatInputHistory(const QString& ChatInputText);
    void requestChannelList();
    void openWhiteBlacklistDialog();
    void onChatModeButtonClicked();
    void onChatInputClicked();

private slots:
    void closeMessageDialog();
    void onRequestOpenChanel(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pChannelToOpen);
    void
    onRequestCloseChannel(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pChannelToClose);
    void onRequestSubscribeToServerLog(
        bool Subscribe, const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pChannelToClose);
    void onChatChannelTabClicked(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier,
                                 Qt::MouseButton MouseButton, Qt::KeyboardModifiers KeyboardModifiers);
    void onChatChannelClicked(const quelm::gamewindow::TChatEntryRenderInfo& EntryRenderInfo,
                              const quelm::chat::TChatEntry& EntryRaw, bool ChatHasSelection,
                              Qt::MouseButton MouseButton, Qt::KeyboardModifiers KeyboardModifiers);
    void onPlayerNameToInviteToChatChannelReceived(const QString& PlayerName);
    void onPlayerNameToExcludeFromChatChannelReceived(const QString& PlayerName);

private:
    // Takes the same Text and ChatVolume as the public dispatchChatInput and sendChatMessage, plus
    // ReadPrefixes, and returns a QString as they do.
    QString dispatch(const QString& Text, int ChatVolume, bool ReadPrefixes);
    void publishChannelAction(int32_t Type,
                              const std::shared_ptr<chat::TChatChannelIdentifierBase>& pIdentifier);
    // ClickArea is the same int that TShowContextMenu receives, and Offered is the same list type
    // as its entries.
    void actOnClick(const input::TGameActionList& Offered, int ClickArea, Qt::MouseButton MouseButton,
                    Qt::KeyboardModifiers KeyboardModifiers, const std::vector<int>& MenuOrder);
    void pressEnterInChat();
    void setCurrentInputText(const std::shared_ptr<input::IGameAction>& pGameAction);
    void selectAllText();
    void copySelectedText();
    bool containsLoginPassword(const QString& Text) const;
    QString ownName() const;
    uint16_t ownLevel() const;
    // m_pChatItem is a QPointer, so it reads null once the chat item has been destroyed; any write
    // through it has to test for that.
    void setChatItemProperty(const char* pName, const QVariant& Value);

    chat::TChatInputHistory m_InputHistory;
    // The document may go first when the window closes.
    QPointer<QObject> m_pChatItem;
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    std::shared_ptr<input::TGameActionRuleSet> m_pMouseInputMapper;
    std::shared_ptr<shared::TQuelmFileSystemHelper> m_pFolderHelper;
    std::shared_ptr<::shared::IClockService> m_pClock;
    std::shared_ptr<shared::TQuelmUrlTools> m_pUrlTools;
    std::shared_ptr<chat::TChatModeManager> m_pChatModeManager;
    // Members are built in declaration order and destroyed in reverse, so the models and dialogs
    // are created after every service pointer above and destroyed before them.
    TChatChannelController m_LineModel;
    TChatChannelTabController m_TabModel;
    TOpenChatChannelDialogController m_OpenChannelDialog;
    TGenericEnterTextDialogController m_InviteDialog;
    TGenericEnterTextDialogController m_ExcludeDialog;
    TMessageDialogController m_MessageDialog;
    // Held separately from the constructor's services because it is replaced through
    // setGameSession.
    std::shared_ptr<game::IGameSession> m_pGameSession;
    std::shared_ptr<chat::TChatProtocolMessageHandler> m_pChatProtocolHandler;
    ::shared::ZOvConnectionManager m_SessionConnections;
    QTimer m_NewTabTimer;
    bool m_ChannelsRestored = false;
    // The session's first entry into the world has come; a later one follows a death.
    bool m_WorldEntered = false;
    QTimer m_IgnoreFlashTimer;
    // Backing value of the messageIgnoredFlash property; it starts false, so QML sees no flash
    // before the first change.
    bool m_MessageIgnoredFlash = false;
    // Empty until setShowContextMenu; calling an empty std::function throws
    // std::bad_function_call.
    TShowContextMenu m_ShowContextMenu;
};

} // namespace quelm::gamewindow
