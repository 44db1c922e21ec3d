/*
 * Declares the options-dialog controller, a TDialogControllerBase subclass that keeps working
 * copies of the general, messages, hotkey and status option groups next to shared handles to the
 * client options and to the chat-mode, appearance, frame-rate and input services. The QML pages
 * and buttons reach it through its public slots, and five page items stand for the general,
 * graphics, messages, hotkey and status pages. Game actions go out through publishGameAction and
 * come back through handleGameAction. The hotkey page is a table of row wrappers in
 * m_HotkeyActionRows, with a chat-mode flag and a selected row. Secondary prompts are tracked
 * through m_pSubDialog and m_pMessageDialog.
 */
#pragma once

#include "config/hotkeyoptions.h"
#include "config/messagesoptions.h"
#include "config/statusoptions.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/generaloptionsextended.h"

#include <QtCore/QList>
#include <QtGui/QKeySequence>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::chat
{
class TChatModeManager;
}
namespace quelm::appearances
{
class TAppearanceInstance;
class TAppearanceInstanceFactory;
class TAppearancesManager;
} // namespace quelm::appearances
namespace quelm::input
{
class IGameAction;
class TEventFilterManager;
} // namespace quelm::input

namespace quelm::gamewindow
{

class TAboutDialogController;
class TFPSLatencyIndicatorController;
class THelpTabSettingQmlWrapper;
class TMessageDialogController;
class TQuelmGraphicOptionsQmlWrapper;
class TQuelmHotkeyActionSettingQmlWrapper;

// The options dialog: the pages edit copies of the option groups taken at every opening; Apply
// and OK write the copies back, and any close saves the options file.
class TOptionMenuController : public TDialogControllerBase
{
    Q_OBJECT

public:
    TOptionMenuController(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent,
                          std::shared_ptr<config::TClientOptions> pOptions,
                          std::shared_ptr<chat::TChatModeManager> pChatModeManager,
                          std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
                          std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
                          std::shared_ptr<TFPSLatencyIndicatorController> pFrameRateIndicator,
                          std::shared_ptr<input::TEventFilterManager> pEventFilterManager);
    // The destructor is declared here and defined elsewhere, so the forward-declared types held in
    // unique_ptr and shared_ptr members only need to be complete where it is defined.
    ~TOptionMenuController() override;

    virtual void showOptions(int TabIndex);
    void closeDialog() override;
    void loadDialogQuickItem() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void setPremiumTimeStorage(std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage);
    // The about dialog opens from the help tab and closes with the options.
    void setAboutDialog(std::shared_ptr<TAboutDialogController> pAboutDialog);

    // For tests: the working copies and the open secondary dialog.
    TGeneralOptionsExtended& generalOptionsCopy() { return m_GeneralOptions; }
    TQuelmGraphicOptionsQmlWrapper* graphicOptions() const { return m_pGraphicOptions; }
    THelpTabSettingQmlWrapper* helpTabSettings() const { return m_pHelpTabSettings; }
    const config::THotkeyOptions& hotkeyOptionsCopy() const { return m_HotkeyOptions; }
    const QList<QObject*>& hotkeyActionRows() const { return m_HotkeyActionRows; }
    QObject* subDialog() const { return m_pSubDialog; }
    // Returns get() on the owned pointer, so callers get a non-owning pointer that is null while
    // no message dialog is held and must not be deleted.
    TMessageDialogController* messageDialog() const { return m_pMessageDialog.get(); }

signals:
    void finished(bool Accepted);
    // The parameter type is written fully qualified, as in handleGameAction and
    // showPopupEnterNewHotkeyForAction, so Qt's string-based signal and slot matching sees the
    // same type name from any namespace.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onCancelClicked();
    void onOkClicked();
    void onHelpClicked(int TabIndex);
    void onApplyClicked();
    void activateLensehelp();
    void openHelpChannel();
    void showRuleViolationsText();
    void showAboutDialog();
    void openManuelUrl();
    void openFaqUrl();
    void onHotkeyActionSelected(int Row);
    // Each of these three settings has one slot taking the new value and one taking nothing, so
    // either kind of signal can be connected to it.
    void onAutoSwitchHotkeyPresetChanged(bool Value);
    void onAutoSwitchHotkeyPresetChanged();
    void onShowDynamicHotkeysFirstChanged(bool Value);
    void onShowDynamicHotkeysFirstChanged();
    void onHotkeysChatModeChanged(bool ChatModeOn);
    void onHotkeysChatModeChanged();
    // The on* slots in this block start a prompt. addHotkeyPreset, cloneCurrentHotkeyPreset and
    // renameCurrentHotkeyPreset have the Operation signature askForHotkeyPresetName takes.
    // removeCurrentHotkeyPreset and resetCurrentHotkeyPreset have the one askForConfirmation
    // takes, so each can run after the player confirms.
    void onAddHotkeyPreset();
    void addHotkeyPreset(const QString& Name);
    void onCloneCurrentHotkeyPreset();
    void cloneCurrentHotkeyPreset(const QString& Name);
    void onRenameCurrentHotkeyPreset();
    void renameCurrentHotkeyPreset(const QString& Name);
    void onRemoveCurrentHotkeyPreset();
    void removeCurrentHotkeyPreset();
    void onEnterNewHotkeyForAction(int Row, int Column);
    // pRow is of the same row type that hotkeyActionRow returns for a table index.
    void showPopupEnterNewHotkeyForAction(const QKeySequence& KeySequence,
                                          quelm::gamewindow::TQuelmHotkeyActionSettingQmlWrapper* pRow);
    void onResetCurrentHotkeyPreset();
    void resetCurrentHotkeyPreset();
    void onSelectHotkeyPreset(const QString& Name);
    virtual void onControllerFinished();
    virtual void updateWithTimestamp(qint64 Timestamp);
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void onPremiumPanelIsVisibleChanged(bool Visible);
    // There is one *Created slot per option page (general, messages, graphics, hotkeys, status),
    // matching the five page item members.
    void onGeneralOptionsCreated();
    void onMessagesOptionsCreated();
    void onGraphicOptionsCreated();
    void onHotkeyOptionsCreated();
    void onHotkeyOptionsChanged();
    void onStartTargetSelection();
    void onClearObjectClicked();
    void onOptionsStatusCreated();

private:
    using TPictureKey = std::tuple<std::uint16_t, bool, std::uint8_t>;

    QQuickItem* findPageItem(const char* pObjectName) const;
    void publishSimpleGameAction(int Type);
    void showInformation(const QString& Caption, const QString& Text);
    void toggleCreatureHuds();
    void takePickedObject(const input::IGameAction& GameAction);
    // The hotkey table.
    void storeHotkeyTable();
    void rebuildHotkeyTable();
    void rebuildPictures();
    bool isKnownObjectType(std::uint16_t ObjectType) const;
    void deleteHotkeyActionRows();
    // Row is the same kind of table index that onHotkeyActionSelected and
    // onEnterNewHotkeyForAction receive.
    TQuelmHotkeyActionSettingQmlWrapper* hotkeyActionRow(int Row) const;
    void assignRecordedKeySequence(const QKeySequence& Recorded, const QKeySequence& Replaced,
                                   TQuelmHotkeyActionSettingQmlWrapper* pRow);
    // A name dialog whose confirmed text runs Operation.
    void askForHotkeyPresetName(const QString& Caption, const QString& Description,
                                void (TOptionMenuController::*Operation)(const QString&));
    // A confirmation whose OK runs Operation.
    void askForConfirmation(const QString& Caption, const QString& Text,
                            void (TOptionMenuController::*Operation)());
    // A refused preset name, told to the player; true when the name may be used.
    bool acceptHotkeyPresetName(const QString& Name);
    void makeHotkeyPresetCurrent(const QString& Name, const config::THotkeySet& Set);
    void releaseSubDialog();

    std::unique_ptr<TMessageDialogController> m_pMessageDialog;
    // Unlike the message dialog this one is shared, because setAboutDialog receives it from
    // outside the controller.
    std::shared_ptr<TAboutDialogController> m_pAboutDialog;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<chat::TChatModeManager> m_pChatModeManager;
    // The usable object types are read when an object is picked: the appearance data may arrive
    // after the controller is made.
    std::shared_ptr<appearances::TAppearancesManager> m_pAppearancesManager;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pAppearanceInstanceFactory;
    // The graphics page shows the rate the game window's indicator measures.
    std::shared_ptr<TFPSLatencyIndicatorController> m_pFrameRateIndicator;
    std::shared_ptr<input::TEventFilterManager> m_pEventFilterManager;
    TQuelmGraphicOptionsQmlWrapper* m_pGraphicOptions;
    THelpTabSettingQmlWrapper* m_pHelpTabSettings;
    // The five page items start null and stay null until they are set.
    QQuickItem* m_pGeneralPage = nullptr;
    QQuickItem* m_pGraphicPage = nullptr;
    QQuickItem* m_pMessagesPage = nullptr;
    QQuickItem* m_pHotkeyPage = nullptr;
    QQuickItem* m_pStatusPage = nullptr;
    // A single pointer, so at most one secondary dialog is tracked at a time. releaseSubDialog is
    // the declared member for letting it go.
    QObject* m_pSubDialog = nullptr;
    // Null means no hotkey row is selected.
    TQuelmHotkeyActionSettingQmlWrapper* m_pSelectedHotkeyAction = nullptr;
    TGeneralOptionsExtended m_GeneralOptions;
    config::TMessagesOptions m_MessagesOptions;
    config::THotkeyOptions m_HotkeyOptions;
    config::TStatusOptions m_StatusOptions;
    // QList<QObject*> is a list type QML can take as a model. hotkeyActionRow gives back the typed
    // row.
    QList<QObject*> m_HotkeyActionRows;
    bool m_HotkeyTableChatModeOn = false;
    // Keyed by TPictureKey, whose first element has the width of the object types
    // isKnownObjectType checks. std::tuple's lexicographic ordering lets it key the std::map, so
    // each distinct key holds at most one picture instance.
    std::map<TPictureKey, std::shared_ptr<appearances::TAppearanceInstance>> m_ObjectPictures;
    bool m_AwaitingTarget = false;
    // Both remembered HUD flags start true.
    bool m_RememberedPlayerHudEnabled = true;
    bool m_RememberedCreatureHudEnabled = true;
    // Keeping the handle lets exactly this connection be cut with QObject::disconnect without
    // touching other connections. A default-constructed handle is invalid.
    QMetaObject::Connection m_HotkeyOptionsChangedConnection;
};

} // namespace quelm::gamewindow
