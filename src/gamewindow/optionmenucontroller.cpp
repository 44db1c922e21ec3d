/*
 * Controls the option menu dialog: showOptions copies the stored client options into working
 * copies and hands them to the QML document, and onApplyClicked writes every copy back and
 * publishes the game actions the changes need. Pages report their creation through signals, after
 * which the controller finds them by object name; the hotkey page gets a table of row objects
 * built from the current preset and chat mode. Before anything replaces that table,
 * storeHotkeyTable folds the edited rows back into m_HotkeyOptions. Preset names, confirmations,
 * messages and key recording open sub-dialogs tracked in m_pSubDialog, and pictures of the objects
 * bound to hotkeys are cached by key and animated by updateWithTimestamp.
 */
#include "gamewindow/optionmenucontroller.h"

#include "appearances/appearanceinstance.h"
#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearancesmanager.h"
#include "appearances/appearancetype.h"
#include "appearances/liquidobjectappearanceinstance.h"
#include "appearances/objectappearanceinstance.h"
#include "chat/chatmodemanager.h"
#include "config/clientoptions.h"
#include "config/defaulthotkeyoptions.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactionopenoptiondialog.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionstarttargetselection.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/helpchannelidentifier.h"
#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamewindow/aboutdialogcontroller.h"
#include "gamewindow/fpslatencyindicatorcontroller.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/helptabsettingqmlwrapper.h"
#include "gamewindow/hotkeyactionrows.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/quelmgraphicoptionsqmlwrapper.h"
#include "gamewindow/quelmhotkeyactionsettingqmlwrapper.h"
#include "gamewindow/recordkeyboardshortcutdialogcontroller.h"
#include "input/hotkeyactions.h"
#include "qtwindowsopengltester/qtrenderer.h"
#include "shared/coordinate.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <exception>
#include <set>

namespace quelm::gamewindow
{

namespace
{

// Document created by loadDialogQuickItem.
const QUrl OptionMenuUrl(QStringLiteral("qrc:/qml/OptionMenu.qml"));
// Longest preset name the name entry dialog accepts.
constexpr unsigned int HotkeyPresetNameMaximumLength = 29;
// Tab index set on the dialog when target selection ends.
constexpr int HotkeyTabIndex = 4;

// The hotkey page takes its row model as a list of QObject variants.
QVariantList rowsAsVariants(const QList<QObject*>& Rows)
{
    QVariantList list;
    for (QObject* pRow : Rows)
    {
        list.append(QVariant::fromValue(pRow));
    }
    return list;
}

} // namespace

TOptionMenuController::TOptionMenuController(
    QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent,
    std::shared_ptr<config::TClientOptions> pOptions,
    std::shared_ptr<chat::TChatModeManager> pChatModeManager,
    std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
    std::shared_ptr<TFPSLatencyIndicatorController> pFrameRateIndicator,
    std::shared_ptr<input::TEventFilterManager> pEventFilterManager)
    : TDialogControllerBase(pEngine, pParentItem, pParent),
      m_pMessageDialog(std::make_unique<TMessageDialogController>(pEngine, pParentItem, pParent)),
      m_pOptions(std::move(pOptions)), m_pChatModeManager(std::move(pChatModeManager)),
      m_pAppearancesManager(std::move(pAppearancesManager)),
      m_pAppearanceInstanceFactory(std::move(pAppearanceInstanceFactory)),
      m_pFrameRateIndicator(std::move(pFrameRateIndicator)),
      m_pEventFilterManager(std::move(pEventFilterManager)),
      m_pGraphicOptions(new TQuelmGraphicOptionsQmlWrapper(
          static_cast<int>(activeRenderer()), [](int Renderer) { return isRendererSupported(Renderer); },
          this)),
      m_pHelpTabSettings(new THelpTabSettingQmlWrapper(this))
{
    // The shared message dialog closes itself on any button, so showRuleViolationsText needs no
    // handler.
    m_pMessageDialog->setCloseOnButtonClick(true);
    // Kept so the destructor can drop it before deleting the rows a rebuild would use.
    m_HotkeyOptionsChangedConnection =
        connect(m_pOptions.get(), &config::TClientOptions::hotkeyOptionsChanged, this,
                &TOptionMenuController::onHotkeyOptionsChanged);
}

TOptionMenuController::~TOptionMenuController()
{
    // Deferred deletion, since the sub-dialog may still be handling its own signal.
    if (m_pSubDialog != nullptr)
    {
        m_pSubDialog->deleteLater();
    }
    disconnect(m_HotkeyOptionsChangedConnection);
    deleteHotkeyActionRows();
}

void TOptionMenuController::showOptions(int TabIndex)
{
    // Creates the document first so m_pDialogItem exists for the properties below.
    loadDialogQuickItem();
    m_pGraphicOptions->setGraphicsOptions(m_pOptions->graphicsOptions());
    m_GeneralOptions.assign(*m_pOptions->generalOptions());
    // Only a premium panel choice made in this showing counts in onApplyClicked.
    m_GeneralOptions.forgetPremiumPanelChoice();
    m_MessagesOptions.assign(*m_pOptions->messagesOptions());
    m_StatusOptions.assign(*m_pOptions->statusOptions());
    // A full copy; edits stay here until applied.
    m_HotkeyOptions = m_pOptions->hotkeyOptions();
    m_pDialogItem->setProperty("optionsGeneral", QVariant::fromValue<QObject*>(&m_GeneralOptions));
    m_pDialogItem->setProperty("optionsGraphic", QVariant::fromValue<QObject*>(m_pGraphicOptions));
    m_pDialogItem->setProperty("optionsConsole", QVariant::fromValue<QObject*>(&m_MessagesOptions));
    m_pDialogItem->setProperty("optionsHelpTab", QVariant::fromValue<QObject*>(m_pHelpTabSettings));
    m_pDialogItem->setProperty("optionsStatus", QVariant::fromValue<QObject*>(&m_StatusOptions));
    m_pDialogItem->setProperty("currentTabIndex", TabIndex);
    // A page shown before the copies were taken shows the new copies; the hotkey page refills.
    if (m_pHotkeyPage != nullptr)
    {
        rebuildHotkeyTable();
    }
    show();
}

void TOptionMenuController::closeDialog()
{
    TDialogControllerBase::closeDialog();
    // Page pointers are reset so nothing acts on the pages until their created signals report them
    // again.
    m_pGeneralPage = nullptr;
    m_pGraphicPage = nullptr;
    m_pMessagesPage = nullptr;
    m_pHotkeyPage = nullptr;
    m_pStatusPage = nullptr;
    m_pMessageDialog->closeDialog();
    if (m_pAboutDialog)
    {
        m_pAboutDialog->closeDialog();
    }
    // Options are saved on every close, whether through OK, Cancel or a session change.
    m_pOptions->saveToJsonFile();
}

void TOptionMenuController::loadDialogQuickItem()
{
    // Page signals are connected only when createDialogDocument reports success; they are QML
    // signals, so they are connected by name.
    if (!createDialogDocument(OptionMenuUrl))
    {
        return;
    }
    connect(m_pDialogItem, SIGNAL(generalOptionsCreated()), this, SLOT(onGeneralOptionsCreated()));
    connect(m_pDialogItem, SIGNAL(graphicOptionsCreated()), this, SLOT(onGraphicOptionsCreated()));
    connect(m_pDialogItem, SIGNAL(messagesOptionsCreated()), this, SLOT(onMessagesOptionsCreated()));
    connect(m_pDialogItem, SIGNAL(hotkeyOptionsCreated()), this, SLOT(onHotkeyOptionsCreated()));
    connect(m_pDialogItem, SIGNAL(optionsStatusCreated()), this, SLOT(onOptionsStatusCreated()));
}

void TOptionMenuController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // A session change closes, and so saves, the menu first; running is read before the session is
    // moved away.
    closeDialog();
    const bool running = static_cast<bool>(pGameSession);
    m_GeneralOptions.setGameSession(std::move(pGameSession));
    m_pHelpTabSettings->setLenshelpAvailable(running);
    m_pHelpTabSettings->setHelpChannelAvailable(running);
}

void TOptionMenuController::setPremiumTimeStorage(
    std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage)
{
    m_GeneralOptions.setPremiumTimeStorage(std::move(pPremiumTimeStorage));
}

void TOptionMenuController::onCancelClicked()
{
    closeDialog();
    emit finished(false);
}

void TOptionMenuController::onOkClicked()
{
    // Applying first makes finished(true) follow the write of the options, and the close then
    // saves them.
    onApplyClicked();
    emit finished(true);
    closeDialog();
}

void TOptionMenuController::onHelpClicked(int TabIndex)
{
    // Tabs 0 to 3 each map to a help page; 1 is status, 2 graphics and 3 messages. Any other tab
    // does nothing.
    switch (TabIndex)
    {
    case 0:
        publishSimpleGameAction(input::GameActionOpenGeneralOptionsHelpUrl);
        break;
    case 1:
        publishSimpleGameAction(input::GameActionOpenStatusOptionsHelpUrl);
        break;
    case 2:
        publishSimpleGameAction(input::GameActionOpenGraphicsOptionsHelpUrl);
        break;
    case 3:
        publishSimpleGameAction(input::GameActionOpenMessagesOptionsHelpUrl);
        break;
    default:
        break;
    }
}

void TOptionMenuController::onApplyClicked()
{
    // The hotkey table and the two checkboxes are read back only while the hotkey page exists.
    if (m_pHotkeyPage != nullptr)
    {
        storeHotkeyTable();
        m_HotkeyOptions.setAutoSwitchHotkeyPreset(m_pHotkeyPage->property("autoSwitchHotkeyPreset").toBool());
        m_HotkeyOptions.setShowStaticHotkeysFirst(
            !m_pHotkeyPage->property("showDynamicHotkeysFirst").toBool());
    }
    // A copy, so the confirmation flag below is added without changing the graphics wrapper.
    config::TGraphicsOptions graphics = m_pGraphicOptions->graphicsOptions();
    // A warning only; the options are still applied without any rotation modifier.
    if (!m_GeneralOptions.rotateWithCtrl() && !m_GeneralOptions.rotateWithShift() &&
        !m_GeneralOptions.rotateWithAlt())
    {
        showInformation(qtTrId("warning"), qtTrId("generaloptions_keys_for_rotation_no_key_warning"));
    }
    const config::TGraphicsOptions& stored = m_pOptions->graphicsOptions();
    // A renderer or vSync change shows the restart notice; only a renderer change also requires
    // confirming the new renderer.
    if (graphics.renderer != stored.renderer || graphics.vSync != stored.vSync)
    {
        if (graphics.renderer != stored.renderer)
        {
            graphics.rendererChangeConfirmationRequired = true;
        }
        showInformation(qtTrId("graphics_setting_requires_restart_caption"),
                        qtTrId("graphics_setting_requires_restart_text"));
    }
    // Only the player's choice moves the panel: a box left alone leaves it as it is, also where it
    // shows against the wish (a premium running out).
    const std::optional<bool> premiumPanelChoice = m_GeneralOptions.premiumPanelChoice();
    if (premiumPanelChoice && *premiumPanelChoice != m_GeneralOptions.isPremiumPanelVisible())
    {
        publishSimpleGameAction(input::GameActionReevaluatePremiumPanel);
    }
    // Compared with the stored options before they are overwritten below; any change publishes one
    // of the two inspect-player-state actions, chosen by allowAllToInspectPlayer.
    if (m_GeneralOptions != *m_pOptions->generalOptions())
    {
        publishSimpleGameAction(m_GeneralOptions.allowAllToInspectPlayer()
                                    ? input::GameActionSendInspectPlayerState6
                                    : input::GameActionSendInspectPlayerState7);
    }
    // All five working copies replace the stored options, changed or not.
    m_pOptions->setGraphicsOptions(graphics);
    m_pOptions->setGeneralOptions(m_GeneralOptions);
    m_pOptions->setMessagesOptions(m_MessagesOptions);
    m_pOptions->setHotkeyOptions(m_HotkeyOptions);
    m_pOptions->setStatusOptions(m_StatusOptions);
}

void TOptionMenuController::activateLensehelp()
{
    // Applies and closes the menu before publishing, as openHelpChannel does.
    onOkClicked();
    publishSimpleGameAction(input::GameActionTurnLenshelpOn);
}

void TOptionMenuController::openHelpChannel()
{
    onOkClicked();
    emit publishGameAction(std::make_shared<input::TGameActionChatChannel>(
        input::GameActionOpenChatChannel, std::make_shared<chat::THelpChannelIdentifier>()));
}

void TOptionMenuController::showRuleViolationsText()
{
    m_pMessageDialog->showMessage(qtTrId("howtoruleviolationreport_caption"),
                                  qtTrId("howtoruleviolationreport_text"), okButton());
}

void TOptionMenuController::setAboutDialog(std::shared_ptr<TAboutDialogController> pAboutDialog)
{
    if (m_pAboutDialog)
    {
        // The old dialog is disconnected so its actions are not forwarded once it is replaced.
        disconnect(m_pAboutDialog.get(), nullptr, this, nullptr);
    }
    m_pAboutDialog = std::move(pAboutDialog);
    if (m_pAboutDialog)
    {
        connect(m_pAboutDialog.get(), &TAboutDialogController::publishGameAction, this,
                &TOptionMenuController::publishGameAction);
    }
}

void TOptionMenuController::showAboutDialog()
{
    if (m_pAboutDialog)
    {
        m_pAboutDialog->showDialog();
    }
}

void TOptionMenuController::openManuelUrl()
{
    publishSimpleGameAction(input::GameActionOpenManualUrl);
}

void TOptionMenuController::openFaqUrl()
{
    publishSimpleGameAction(input::GameActionOpenFaqUrl);
}

void TOptionMenuController::onHotkeyActionSelected(int Row)
{
    if (m_pHotkeyPage == nullptr)
    {
        return;
    }
    // A negative row clears the selection without touching the page.
    if (Row < 0)
    {
        m_pSelectedHotkeyAction = nullptr;
        return;
    }
    // A row index from the document is checked: one outside the table selects nothing.
    TQuelmHotkeyActionSettingQmlWrapper* pRow = hotkeyActionRow(Row);
    if (pRow == nullptr)
    {
        return;
    }
    m_pSelectedHotkeyAction = pRow;
    m_pHotkeyPage->setProperty("currentHotkeyAction", QVariant::fromValue<QObject*>(pRow));
}

void TOptionMenuController::onAutoSwitchHotkeyPresetChanged(bool)
{
    // Page signals carry a bool, but each handler reads the value from the page property instead.
    onAutoSwitchHotkeyPresetChanged();
}

void TOptionMenuController::onAutoSwitchHotkeyPresetChanged()
{
    if (m_pHotkeyPage != nullptr)
    {
        m_HotkeyOptions.setAutoSwitchHotkeyPreset(m_pHotkeyPage->property("autoSwitchHotkeyPreset").toBool());
    }
}

void TOptionMenuController::onShowDynamicHotkeysFirstChanged(bool)
{
    onShowDynamicHotkeysFirstChanged();
}

void TOptionMenuController::onShowDynamicHotkeysFirstChanged()
{
    if (m_pHotkeyPage == nullptr)
    {
        return;
    }
    // The page shows the inverse of the stored flag; the table is rebuilt only when the order
    // really changes.
    const bool staticFirst = !m_pHotkeyPage->property("showDynamicHotkeysFirst").toBool();
    if (staticFirst != m_HotkeyOptions.showStaticHotkeysFirst())
    {
        m_HotkeyOptions.setShowStaticHotkeysFirst(staticFirst);
        rebuildHotkeyTable();
    }
}

void TOptionMenuController::onHotkeysChatModeChanged(bool)
{
    onHotkeysChatModeChanged();
}

void TOptionMenuController::onHotkeysChatModeChanged()
{
    if (m_pHotkeyPage == nullptr)
    {
        return;
    }
    const bool chatModeOn = m_pHotkeyPage->property("currentChatModeIsOn").toBool();
    // The other chat mode has its own bindings: the current half is stored before the table
    // switches to the other.
    if (chatModeOn != m_HotkeyTableChatModeOn)
    {
        storeHotkeyTable();
        m_HotkeyTableChatModeOn = chatModeOn;
        rebuildHotkeyTable();
    }
}

void TOptionMenuController::onAddHotkeyPreset()
{
    // The entered name is passed to addHotkeyPreset; cancelling the dialog does nothing.
    askForHotkeyPresetName(qtTrId("add_hokey_preset_caption"), qtTrId("new_hokey_preset_name"),
                           &TOptionMenuController::addHotkeyPreset);
}

void TOptionMenuController::addHotkeyPreset(const QString& Name)
{
    if (!acceptHotkeyPresetName(Name))
    {
        return;
    }
    // Edits to the current preset are kept before the new preset becomes current.
    storeHotkeyTable();
    // A new preset starts from the GlobalShortcuts defaults.
    makeHotkeyPresetCurrent(Name, input::defaultHotkeyOptions(QStringLiteral("GlobalShortcuts")));
}

void TOptionMenuController::onCloneCurrentHotkeyPreset()
{
    askForHotkeyPresetName(qtTrId("copy_hokey_preset_caption"), qtTrId("new_hokey_preset_name"),
                           &TOptionMenuController::cloneCurrentHotkeyPreset);
}

void TOptionMenuController::cloneCurrentHotkeyPreset(const QString& Name)
{
    if (!acceptHotkeyPresetName(Name))
    {
        return;
    }
    storeHotkeyTable();
    // Storing first makes the copy include edits not yet applied.
    makeHotkeyPresetCurrent(Name, m_HotkeyOptions.hotkeySet(m_HotkeyOptions.currentHotkeySetName()));
}

void TOptionMenuController::onRenameCurrentHotkeyPreset()
{
    askForHotkeyPresetName(qtTrId("rename_hokey_preset_caption"), qtTrId("rename_hokey_preset_text"),
                           &TOptionMenuController::renameCurrentHotkeyPreset);
}

void TOptionMenuController::renameCurrentHotkeyPreset(const QString& Name)
{
    if (!acceptHotkeyPresetName(Name))
    {
        return;
    }
    storeHotkeyTable();
    // Renaming copies the set, removes the old name and adds the copy under the new one; the name
    // is checked before anything is removed.
    const QString current = m_HotkeyOptions.currentHotkeySetName();
    const config::THotkeySet set = m_HotkeyOptions.hotkeySet(current);
    m_HotkeyOptions.removeHotkeySet(current);
    makeHotkeyPresetCurrent(Name, set);
}

void TOptionMenuController::onRemoveCurrentHotkeyPreset()
{
    // The last remaining preset cannot be removed; the check is repeated after confirmation
    // because the sets may change while the dialog is open.
    if (m_HotkeyOptions.hotkeySets().size() < 2)
    {
        return;
    }
    askForConfirmation(qtTrId("delete_hokey_caption"),
                       qtTrId("delete_hokey_text").arg(m_HotkeyOptions.currentHotkeySetName()),
                       &TOptionMenuController::removeCurrentHotkeyPreset);
}

void TOptionMenuController::removeCurrentHotkeyPreset()
{
    if (m_HotkeyOptions.hotkeySets().size() < 2)
    {
        return;
    }
    const QString removed = m_HotkeyOptions.currentHotkeySetName();
    m_HotkeyOptions.removeHotkeySet(removed);
    const QStringList names = m_HotkeyOptions.hotkeySetNames();
    // The next preset is the first remaining name that does not sort before the removed one, or
    // the last name if none does. Example: removing B from A, B, C picks C; removing C picks B.
    QString next = names.last();
    for (const QString& name : names)
    {
        if (!(name < removed))
        {
            next = name;
            break;
        }
    }
    m_HotkeyOptions.setCurrentHotkeySetName(next);
    rebuildHotkeyTable();
}

void TOptionMenuController::onEnterNewHotkeyForAction(int Row, int Column)
{
    // An unknown row does nothing; column 0 records the first key and column 1 the second, while
    // any other column only marks the row current.
    TQuelmHotkeyActionSettingQmlWrapper* pRow = hotkeyActionRow(Row);
    if (pRow == nullptr)
    {
        return;
    }
    if (Column == 0)
    {
        showPopupEnterNewHotkeyForAction(pRow->firstKeySequence(), pRow);
    }
    else if (Column == 1)
    {
        showPopupEnterNewHotkeyForAction(pRow->secondKeySequence(), pRow);
    }
    if (m_pHotkeyPage != nullptr)
    {
        m_pHotkeyPage->setProperty("hotkeyTableViewCurrentRow", Row);
    }
}

void TOptionMenuController::showPopupEnterNewHotkeyForAction(const QKeySequence& KeySequence,
                                                             TQuelmHotkeyActionSettingQmlWrapper* pRow)
{
    if (pRow == nullptr)
    {
        return;
    }
    // Every key in the table except the one being replaced counts as taken, including copies of
    // that key on other rows.
    QList<QKeySequence> occupied;
    for (QObject* pObject : m_HotkeyActionRows)
    {
        const auto* pOther = static_cast<TQuelmHotkeyActionSettingQmlWrapper*>(pObject);
        for (const QKeySequence& sequence : {pOther->firstKeySequence(), pOther->secondKeySequence()})
        {
            if (!sequence.isEmpty() && sequence != KeySequence)
            {
                occupied.append(sequence);
            }
        }
    }
    // The recorder is parented to this controller and tracked as the sub-dialog; its closedDialog
    // signal releases it.
    auto* pRecorder = new TRecordKeyboardShortcutDialogController(
        m_HotkeyTableChatModeOn, input::isMovementHotkeyAction(pRow->setting()), KeySequence,
        pRow->descriptionText(), occupied, m_pEventFilterManager, m_pEngine, m_pParentItem, this);
    m_pSubDialog = pRecorder;
    // The row may be replaced by a refill while the recorder is open; the assignment then finds
    // no row to change.
    QPointer<TQuelmHotkeyActionSettingQmlWrapper> pGuardedRow(pRow);
    connect(pRecorder, &TRecordKeyboardShortcutDialogController::keySequenceSelected, this,
            [this, KeySequence, pGuardedRow](const QKeySequence& Recorded)
            {
                if (pGuardedRow)
                {
                    assignRecordedKeySequence(Recorded, KeySequence, pGuardedRow.data());
                }
            });
    // releaseSubDialog deletes whatever m_pSubDialog holds when the recorder closes.
    connect(pRecorder, &TDialogControllerBase::closedDialog, this, &TOptionMenuController::releaseSubDialog);
    pRecorder->showDialog();
}

void TOptionMenuController::onResetCurrentHotkeyPreset()
{
    // The chat mode label inserted into the warning is fixed text, not translated.
    const QString chatMode = m_HotkeyTableChatModeOn ? QStringLiteral("Chat On") : QStringLiteral("Chat Off");
    askForConfirmation(
        qtTrId("warning"),
        qtTrId("hotkeys_resetcurrentpreset_warning").arg(chatMode, m_HotkeyOptions.currentHotkeySetName()),
        &TOptionMenuController::resetCurrentHotkeyPreset);
}

void TOptionMenuController::resetCurrentHotkeyPreset()
{
    const QString current = m_HotkeyOptions.currentHotkeySetName();
    // Presets named after a default profession reset to that profession's keys; any other name
    // resets to GlobalShortcuts.
    const QString profession =
        input::defaultHotkeyProfessionNames().contains(current) ? current : QStringLiteral("GlobalShortcuts");
    config::THotkeySet set = m_HotkeyOptions.hotkeySet(current);
    // Only the half for the chat mode on display is replaced; the other half keeps its keys.
    set[m_HotkeyTableChatModeOn] = input::defaultHotkeyOptions(profession)[m_HotkeyTableChatModeOn];
    m_HotkeyOptions.replaceHotkeySet(current, set);
    rebuildHotkeyTable();
}

void TOptionMenuController::onSelectHotkeyPreset(const QString& Name)
{
    // The table is stored even when the name does not change.
    storeHotkeyTable();
    if (!Name.isEmpty() && Name != m_HotkeyOptions.currentHotkeySetName())
    {
        // An unknown name leaves the current preset unchanged, though the table is still rebuilt.
        if (m_HotkeyOptions.hotkeySets().count(Name) != 0)
        {
            m_HotkeyOptions.setCurrentHotkeySetName(Name);
        }
        rebuildHotkeyTable();
    }
}

void TOptionMenuController::onControllerFinished()
{
    destroyDialogQuickItem();
}

void TOptionMenuController::updateWithTimestamp(qint64 Timestamp)
{
    // Animations are advanced first so that rebuildPictures hands each row its current frame.
    for (auto& picture : m_ObjectPictures)
    {
        picture.second->advanceAnimation(Timestamp);
    }
    rebuildPictures();
    if (m_pFrameRateIndicator)
    {
        m_pGraphicOptions->setCurrentFrameRate(m_pFrameRateIndicator->frameRate());
    }
}

void TOptionMenuController::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // An exception while handling an action is logged and does not leave this method.
    try
    {
        switch (pGameAction->getType())
        {
        case input::GameActionOpenOptionDialog:
            if (const auto* pOpen =
                    dynamic_cast<const input::TGameActionOpenOptionDialog*>(pGameAction.get()))
            {
                showOptions(pOpen->getOptionPage());
            }
            break;
        case input::GameActionTargetSelected:
            // A picked object is taken only during a selection started from this menu and while a
            // row is selected.
            if (m_AwaitingTarget && m_pSelectedHotkeyAction != nullptr)
            {
                takePickedObject(*pGameAction);
            }
            break;
        case input::GameActionTargetSelectionFinished:
            if (m_AwaitingTarget)
            {
                m_AwaitingTarget = false;
                // Back on the hotkeys page as it was left: refreshing the copies here would drop
                // the picked object and every edit not yet applied.
                if (m_pDialogItem != nullptr)
                {
                    m_pDialogItem->setProperty("currentTabIndex", HotkeyTabIndex);
                    show();
                }
                else
                {
                    showOptions(HotkeyTabIndex);
                }
            }
            break;
        case input::GameActionToggleCreatureHudsVisible:
            // Applied to the stored options directly, whether or not the menu is open.
            toggleCreatureHuds();
            break;
        default:
            break;
        }
    }
    catch (const std::exception& Error)
    {
        qWarning() << "The option menu cannot handle game action" << pGameAction->getType() << ":"
                   << Error.what();
    }
}

void TOptionMenuController::onPremiumPanelIsVisibleChanged(bool Visible)
{
    // Kept in the working copy, where onApplyClicked compares it with the player's choice.
    m_GeneralOptions.setPremiumPanelVisible(Visible);
}

void TOptionMenuController::onGeneralOptionsCreated()
{
    m_pGeneralPage = findPageItem("optionsGeneral");
}

void TOptionMenuController::onMessagesOptionsCreated()
{
    m_pMessagesPage = findPageItem("optionsConsole");
}

void TOptionMenuController::onGraphicOptionsCreated()
{
    m_pGraphicPage = findPageItem("optionsGraphic");
}

void TOptionMenuController::onHotkeyOptionsCreated()
{
    // Pages are found by object name; until the hotkey page exists, its handlers return early.
    m_pHotkeyPage = findPageItem("optionsHotkey");
    if (m_pHotkeyPage == nullptr)
    {
        return;
    }
    // Without a chat mode manager the table starts with chat mode off.
    m_HotkeyTableChatModeOn =
        m_pChatModeManager && m_pChatModeManager->chatMode() != chat::TChatModeManager::ChatModeOff;
    m_pHotkeyPage->setProperty("currentChatModeIsOn", m_HotkeyTableChatModeOn);
    // The table is filled before the page's signals are connected.
    rebuildHotkeyTable();
    connect(m_pHotkeyPage, SIGNAL(hotkeyActionSelected(int)), this, SLOT(onHotkeyActionSelected(int)));
    connect(m_pHotkeyPage, SIGNAL(startTargetSelection()), this, SLOT(onStartTargetSelection()));
    connect(m_pHotkeyPage, SIGNAL(clearObject()), this, SLOT(onClearObjectClicked()));
    connect(m_pHotkeyPage, SIGNAL(onAutoSwitchHotkeyPresetChanged(bool)), this,
            SLOT(onAutoSwitchHotkeyPresetChanged(bool)));
    connect(m_pHotkeyPage, SIGNAL(onShowDynamicHotkeysFirstChanged(bool)), this,
            SLOT(onShowDynamicHotkeysFirstChanged(bool)));
    connect(m_pHotkeyPage, SIGNAL(onHotkeysChatModeChanged(bool)), this,
            SLOT(onHotkeysChatModeChanged(bool)));
    connect(m_pHotkeyPage, SIGNAL(onAddHotkeyPreset()), this, SLOT(onAddHotkeyPreset()));
    connect(m_pHotkeyPage, SIGNAL(onCloneCurrentHotkeyPreset()), this, SLOT(onCloneCurrentHotkeyPreset()));
    connect(m_pHotkeyPage, SIGNAL(onRenameCurrentHotkeyPreset()), this, SLOT(onRenameCurrentHotkeyPreset()));
    connect(m_pHotkeyPage, SIGNAL(onRemoveCurrentHotkeyPreset()), this, SLOT(onRemoveCurrentHotkeyPreset()));
    connect(m_pHotkeyPage, SIGNAL(onSelectHotkeyPreset(QString)), this, SLOT(onSelectHotkeyPreset(QString)));
    connect(m_pHotkeyPage, SIGNAL(onEnterNewHotkeyForAction(int, int)), this,
            SLOT(onEnterNewHotkeyForAction(int, int)));
    connect(m_pHotkeyPage, SIGNAL(onResetCurrentHotkeyPreset()), this, SLOT(onResetCurrentHotkeyPreset()));
}

void TOptionMenuController::onHotkeyOptionsChanged()
{
    // Rebuilds from the working copy m_HotkeyOptions, not from the stored options.
    if (m_pHotkeyPage != nullptr)
    {
        rebuildHotkeyTable();
    }
}

void TOptionMenuController::onStartTargetSelection()
{
    // Set before publishing, since handleGameAction accepts the picked target only while it is
    // set.
    m_AwaitingTarget = true;
    hide();
    emit publishGameAction(std::make_shared<input::TGameActionStartTargetSelection>());
}

void TOptionMenuController::onClearObjectClicked()
{
    // The crosshair choice and the clear button act on the selected row only.
    if (m_pSelectedHotkeyAction == nullptr)
    {
        return;
    }
    // Clearing removes the object and liquid and sets the use type back to plain use.
    config::THotkeyActionSetting setting = m_pSelectedHotkeyAction->setting();
    setting.setUseObject(0);
    setting.clearLiquidType();
    setting.setUseType(config::EHotkeyUseType::Use);
    m_pSelectedHotkeyAction->setSetting(setting);
    rebuildPictures();
}

void TOptionMenuController::onOptionsStatusCreated()
{
    m_pStatusPage = findPageItem("optionsStatus");
}

QQuickItem* TOptionMenuController::findPageItem(const char* pObjectName) const
{
    // findChild searches the whole subtree for a QQuickItem with the given object name.
    return m_pDialogItem != nullptr ? m_pDialogItem->findChild<QQuickItem*>(QString::fromLatin1(pObjectName))
                                    : nullptr;
}

void TOptionMenuController::publishSimpleGameAction(int Type)
{
    emit publishGameAction(std::make_shared<input::TGameActionSimple>(Type));
}

void TOptionMenuController::showInformation(const QString& Caption, const QString& Text)
{
    // Each message gets its own dialog, which closes and deletes itself on its button;
    // m_pSubDialog is cleared only if it still points at this dialog.
    auto* pDialog = new TMessageDialogController(m_pEngine, m_pParentItem, this);
    m_pSubDialog = pDialog;
    connect(pDialog, &TMessageDialogController::buttonClicked, pDialog,
            [this, pDialog]
            {
                pDialog->closeDialog();
                pDialog->deleteLater();
                if (m_pSubDialog == pDialog)
                {
                    m_pSubDialog = nullptr;
                }
            });
    pDialog->showMessage(Caption, Text, okButton());
}

void TOptionMenuController::toggleCreatureHuds()
{
    // Works on the stored status options, copied into the working copy and written back at once.
    m_StatusOptions.assign(*m_pOptions->statusOptions());
    // HUDs count as visible when a HUD is enabled and shows at least one element. Example: player
    // HUD enabled with names shown means visible, so both HUDs are remembered and turned off; the
    // next toggle restores the remembered flags.
    const bool visible = (m_StatusOptions.playerHudEnabled() &&
                          (m_StatusOptions.playerShowName() || m_StatusOptions.playerShowHealth() ||
                           m_StatusOptions.playerShowMana() || m_StatusOptions.playerShowMarks())) ||
                         (m_StatusOptions.creatureHudEnabled() &&
                          (m_StatusOptions.creatureShowName() || m_StatusOptions.creatureShowHealth() ||
                           m_StatusOptions.npcShowIcon()));
    if (visible)
    {
        m_RememberedPlayerHudEnabled = m_StatusOptions.playerHudEnabled();
        m_RememberedCreatureHudEnabled = m_StatusOptions.creatureHudEnabled();
        m_StatusOptions.setPlayerHudEnabled(false);
        m_StatusOptions.setCreatureHudEnabled(false);
    }
    else
    {
        m_StatusOptions.setPlayerHudEnabled(m_RememberedPlayerHudEnabled);
        m_StatusOptions.setCreatureHudEnabled(m_RememberedCreatureHudEnabled);
    }
    m_pOptions->setStatusOptions(m_StatusOptions);
}

void TOptionMenuController::takePickedObject(const input::IGameAction& GameAction)
{
    // Only an object appearance-type context is taken; any other selection leaves the row
    // unchanged.
    const auto* pSelection = dynamic_cast<const input::TGameActionTargetSelected*>(&GameAction);
    const auto* pContext = pSelection != nullptr
                               ? dynamic_cast<const input::TObjectApperanceTypeGameActionContext*>(
                                     pSelection->getObjectContext().get())
                               : nullptr;
    if (pContext == nullptr)
    {
        return;
    }
    config::THotkeyActionSetting setting = m_pSelectedHotkeyAction->setting();
    const std::uint16_t objectType = pContext->getAppearanceTypeID();
    setting.setUseObject(objectType);
    if (const auto* pLiquid =
            dynamic_cast<const input::TLiquidObjectApperanceTypeGameActionContext*>(pContext))
    {
        setting.setLiquidType(pLiquid->getLiquidType());
    }
    else
    {
        setting.clearLiquidType();
    }
    // Binding a real object clears the row's chat text.
    if (objectType != 0)
    {
        setting.setChatText(QString());
    }
    // Wearable objects are equipped, objects that are not multiuse are used, and multiuse objects
    // keep an existing use-on-yourself, use-on-target or select-target mode, otherwise use on
    // yourself.
    const bool wearable =
        m_pAppearanceInstanceFactory &&
        m_pAppearanceInstanceFactory->appearanceType(appearances::EAppearanceCategory::Objects, objectType)
            .m_HasClothes;
    if (wearable)
    {
        setting.setUseType(config::EHotkeyUseType::Equip);
    }
    else if (!m_pAppearancesManager ||
             m_pAppearancesManager->useableAppearances().m_MultiuseIDs.count(objectType) == 0)
    {
        setting.setUseType(config::EHotkeyUseType::Use);
    }
    else if (setting.useType() != config::EHotkeyUseType::UseOnYourself &&
             setting.useType() != config::EHotkeyUseType::UseOnTarget &&
             setting.useType() != config::EHotkeyUseType::SelectUseTarget)
    {
        setting.setUseType(config::EHotkeyUseType::UseOnYourself);
    }
    m_pSelectedHotkeyAction->setSetting(setting);
    rebuildPictures();
}

void TOptionMenuController::storeHotkeyTable()
{
    // With no page or an empty table there is nothing to store.
    if (m_pHotkeyPage == nullptr || m_HotkeyActionRows.isEmpty())
    {
        return;
    }
    QList<TQuelmHotkeyActionSettingQmlWrapper*> rows;
    for (QObject* pRow : m_HotkeyActionRows)
    {
        rows.append(static_cast<TQuelmHotkeyActionSettingQmlWrapper*>(pRow));
    }
    const QString current = m_HotkeyOptions.currentHotkeySetName();
    config::THotkeySet set = m_HotkeyOptions.hotkeySet(current);
    const config::THotkeyBindings shown = hotkeyBindingsOfRows(rows);
    const auto stored = set.find(m_HotkeyTableChatModeOn);
    // The table as it was shown is no edit: a set the options do not hold yet stays out of them.
    if (shown == (stored != set.end() ? stored->second : config::THotkeyBindings()))
    {
        return;
    }
    // Only the half for the chat mode on display is replaced.
    set[m_HotkeyTableChatModeOn] = shown;
    m_HotkeyOptions.replaceHotkeySet(current, set);
}

void TOptionMenuController::rebuildHotkeyTable()
{
    if (m_pHotkeyPage == nullptr)
    {
        return;
    }
    m_pHotkeyPage->setProperty("autoSwitchHotkeyPreset", m_HotkeyOptions.autoSwitchHotkeyPreset());
    m_pHotkeyPage->setProperty("showDynamicHotkeysFirst", !m_HotkeyOptions.showStaticHotkeysFirst());
    m_pHotkeyPage->setProperty("hotkeySetNamesModel", m_HotkeyOptions.hotkeySetNames());
    m_pHotkeyPage->setProperty("currentHotkeySetIndex", m_HotkeyOptions.currentHotkeySetIndex());
    const config::THotkeySet set = m_HotkeyOptions.hotkeySet(m_HotkeyOptions.currentHotkeySetName());
    const auto bindings = set.find(m_HotkeyTableChatModeOn);
    // The model is emptied before the old rows are deleted, so the page holds no reference to
    // them.
    m_pHotkeyPage->setProperty("hotkeyActionsModel", QVariantList());
    deleteHotkeyActionRows();
    const QList<TQuelmHotkeyActionSettingQmlWrapper*> rows =
        buildHotkeyActionRows(bindings != set.end() ? bindings->second : config::THotkeyBindings(),
                              m_HotkeyOptions.showStaticHotkeysFirst());
    for (TQuelmHotkeyActionSettingQmlWrapper* pRow : rows)
    {
        m_HotkeyActionRows.append(pRow);
    }
    // Pictures are set on the new rows before they are handed to the page.
    rebuildPictures();
    m_pHotkeyPage->setProperty("hotkeyActionsModel", rowsAsVariants(m_HotkeyActionRows));
}

// A binding may name an object type the appearance data does not hold (made in another world, or
// before the data is loaded): it shows no picture, and opening the page is no fault to report.
bool TOptionMenuController::isKnownObjectType(std::uint16_t ObjectType) const
{
    // Without an appearance manager every type counts as known; otherwise a lookup that throws
    // marks the type unknown.
    if (!m_pAppearancesManager)
    {
        return true;
    }
    try
    {
        m_pAppearancesManager->appearanceType(appearances::EAppearanceCategory::Objects, ObjectType);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

void TOptionMenuController::rebuildPictures()
{
    // Pictures are cached by object type, liquid flag and liquid type; rows sharing a key share
    // one instance.
    std::set<TPictureKey> used;
    for (QObject* pObject : m_HotkeyActionRows)
    {
        auto* pRow = static_cast<TQuelmHotkeyActionSettingQmlWrapper*>(pObject);
        const config::THotkeyActionSetting& setting = pRow->setting();
        if (setting.useObject() == 0 || !m_pAppearanceInstanceFactory ||
            !isKnownObjectType(setting.useObject()))
        {
            continue;
        }
        const TPictureKey key{setting.useObject(), setting.hasLiquidType(), setting.liquidType()};
        used.insert(key);
        auto picture = m_ObjectPictures.find(key);
        if (picture == m_ObjectPictures.end())
        {
            std::shared_ptr<appearances::TAppearanceInstance> pInstance;
            try
            {
                if (setting.hasLiquidType())
                {
                    pInstance = m_pAppearanceInstanceFactory->createLiquidObjectInstance(
                        setting.useObject(), 0, setting.liquidType(), 0);
                }
                else
                {
                    pInstance = m_pAppearanceInstanceFactory->createObjectInstance(
                        setting.useObject(), 0, ::shared::TCoordinate(), 0);
                }
            }
            catch (const std::exception& Error)
            {
                // A failed picture is logged and the row keeps no picture; the next rebuild tries
                // again.
                qWarning() << "No picture for hotkey object" << setting.useObject() << ":" << Error.what();
            }
            if (!pInstance)
            {
                continue;
            }
            picture = m_ObjectPictures.emplace(key, std::move(pInstance)).first;
        }
        pRow->setPicture(picture->second->currentSpriteInfo());
    }
    // Cached pictures no row uses any more are dropped.
    for (auto picture = m_ObjectPictures.begin(); picture != m_ObjectPictures.end();)
    {
        picture = used.count(picture->first) == 0 ? m_ObjectPictures.erase(picture) : std::next(picture);
    }
}

void TOptionMenuController::deleteHotkeyActionRows()
{
    for (QObject* pRow : m_HotkeyActionRows)
    {
        // Deferred deletion, since the page or a pending signal may still refer to a row.
        pRow->deleteLater();
    }
    m_HotkeyActionRows.clear();
    // The selection pointed into the rows just deleted.
    m_pSelectedHotkeyAction = nullptr;
}

TQuelmHotkeyActionSettingQmlWrapper* TOptionMenuController::hotkeyActionRow(int Row) const
{
    if (Row < 0 || Row >= m_HotkeyActionRows.size())
    {
        return nullptr;
    }
    return static_cast<TQuelmHotkeyActionSettingQmlWrapper*>(m_HotkeyActionRows.at(Row));
}

void TOptionMenuController::assignRecordedKeySequence(const QKeySequence& Recorded,
                                                      const QKeySequence& Replaced,
                                                      TQuelmHotkeyActionSettingQmlWrapper* pRow)
{
    // The row must still belong to the table shown now.
    if (!m_HotkeyActionRows.contains(pRow))
    {
        return;
    }
    // A recorded key is removed from every other row, so each key triggers one action; an empty
    // recording clears only this row's slot.
    if (!Recorded.isEmpty())
    {
        for (QObject* pObject : m_HotkeyActionRows)
        {
            auto* pOther = static_cast<TQuelmHotkeyActionSettingQmlWrapper*>(pObject);
            if (pOther == pRow)
            {
                continue;
            }
            if (pOther->firstKeySequence() == Recorded)
            {
                pOther->setFirstKeySequence(QKeySequence());
            }
            if (pOther->secondKeySequence() == Recorded)
            {
                pOther->setSecondKeySequence(QKeySequence());
            }
        }
    }
    // The first slot holding the replaced key takes the recording; if neither does, nothing is
    // stored.
    if (pRow->firstKeySequence() == Replaced)
    {
        pRow->setFirstKeySequence(Recorded);
    }
    else if (pRow->secondKeySequence() == Replaced)
    {
        pRow->setSecondKeySequence(Recorded);
    }
    else
    {
        return;
    }
    // The rebuild refreshes the page with the changed rows.
    storeHotkeyTable();
    rebuildHotkeyTable();
}

void TOptionMenuController::askForHotkeyPresetName(const QString& Caption, const QString& Description,
                                                   void (TOptionMenuController::*Operation)(const QString&))
{
    // The dialog deletes itself on either outcome; m_pSubDialog is cleared before the operation
    // runs, because the operation may open a new sub-dialog such as a warning.
    auto* pDialog = new TGenericEnterTextDialogController(Caption, Description, HotkeyPresetNameMaximumLength,
                                                          m_pEngine, m_pParentItem, this);
    m_pSubDialog = pDialog;
    connect(pDialog, &TGenericEnterTextDialogController::textEntered, this,
            [this, pDialog, Operation](const QString& Text)
            {
                pDialog->deleteLater();
                if (m_pSubDialog == pDialog)
                {
                    m_pSubDialog = nullptr;
                }
                (this->*Operation)(Text);
            });
    connect(pDialog, &TDialogControllerBase::abort, this,
            [this, pDialog]
            {
                pDialog->deleteLater();
                if (m_pSubDialog == pDialog)
                {
                    m_pSubDialog = nullptr;
                }
            });
    pDialog->showDialog(QString());
}

void TOptionMenuController::askForConfirmation(const QString& Caption, const QString& Text,
                                               void (TOptionMenuController::*Operation)())
{
    auto* pDialog = new TMessageDialogController(m_pEngine, m_pParentItem, this);
    m_pSubDialog = pDialog;
    // The operation runs only on OK; the dialog is closed and deleted whichever button was
    // pressed.
    connect(pDialog, &TMessageDialogController::buttonClicked, this,
            [this, pDialog, Operation](EMessageDialogButtonIdentifier Identifier)
            {
                if (Identifier == EMessageDialogButtonIdentifier::Ok)
                {
                    (this->*Operation)();
                }
                pDialog->closeDialog();
                pDialog->deleteLater();
                if (m_pSubDialog == pDialog)
                {
                    m_pSubDialog = nullptr;
                }
            });
    pDialog->showMessage(Caption, Text, okCancelButtons());
}

bool TOptionMenuController::acceptHotkeyPresetName(const QString& Name)
{
    // A blank name is rejected without a message, a name already in use with a warning.
    if (Name.trimmed().isEmpty())
    {
        return false;
    }
    // Taking an existing name would silently overwrite that preset's keys.
    if (m_HotkeyOptions.hotkeySets().count(Name) != 0)
    {
        showInformation(qtTrId("warning"), qtTrId("hotkey_preset_name_exists").arg(Name));
        return false;
    }
    return true;
}

void TOptionMenuController::makeHotkeyPresetCurrent(const QString& Name, const config::THotkeySet& Set)
{
    // replaceHotkeySet stores the set under Name; the table is then rebuilt for it.
    m_HotkeyOptions.replaceHotkeySet(Name, Set);
    m_HotkeyOptions.setCurrentHotkeySetName(Name);
    rebuildHotkeyTable();
}

void TOptionMenuController::releaseSubDialog()
{
    // Deferred deletion, since this runs from the sub-dialog's own closedDialog signal.
    if (m_pSubDialog != nullptr)
    {
        m_pSubDialog->deleteLater();
        m_pSubDialog = nullptr;
    }
}

} // namespace quelm::gamewindow
