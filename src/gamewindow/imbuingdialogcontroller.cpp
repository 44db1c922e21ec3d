/*
 * Drives the QML imbuing dialog from the session's imbuing storage, and sends the player's choices
 * back through the imbuing protocol handler. The server's show, refresh and close requests arrive
 * as handler signals. Show requests and storage changes pass through two refresh gates, so their
 * work is deferred rather than done at once. Each refresh first updates the item picture and the
 * three slot objects. It then builds either a choice (categories, the imbuements of one category,
 * the selected one) or the existing imbuement of a filled slot, and compares the result with what
 * is already shown, so unchanged data builds nothing. Imbuing and clearing each wait for the
 * player to accept a message dialog before anything is sent. Closing hands the QML objects to
 * deleteLater and tells the server when the dialog counted as open.
 */
#include "gamewindow/imbuingdialogcontroller.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "appearances/objectappearanceinstance.h"
#include "config/clientoptions.h"
#include "game/playerdata.h"
#include "game/premiumtimestorage.h"
#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/numbertexts.h"
#include "imbuing/imbuingprotocolmessagehandler.h"
#include "imbuing/imbuingstorage.h"
#include "imbuing/qmlastralsource.h"
#include "imbuing/qmlexistingimbuement.h"
#include "imbuing/qmlimbuementdata.h"
#include "imbuing/qmlimbuementslots.h"
#include "session/igamesession.h"
#include "shared/coordinate.h"
#include "shared/drawnframes.h"
#include "shared/exceptiontext.h"

#include <QtCore/QDebug>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <exception>
#include <tuple>

namespace quelm::gamewindow
{

namespace
{

// The QML document that loadDialogQuickItem loads each time the dialog is made.
const QUrl ImbuingDialogUrl(QStringLiteral("qrc:/qml/ImbuingDialog.qml"));
// The service type given to the store action published by requestOpenStoreWithPremiumCategory.
constexpr std::int32_t PremiumStoreServiceType = 2;
// The dialog always shows this many slot cells; those the item lacks read as locked.
constexpr int ShownSlotCount = 3;
// Cap on the astral sources shown per imbuement. heldCounts and buildQmlData both stop at it, and
// buildQmlData pads up to it, so QML always gets exactly three sources.
constexpr int ShownAstralSourceCount = 3;
// Name and group of the placeholder imbuement, and the lone category when the storage has no
// groups. buildQmlData treats an imbuement as the placeholder only when both its name and group
// equal this.
const QString PlaceholderName = QStringLiteral("-");

// Stands in when the first category has no imbuements, so the choice always has a selected
// imbuement to show.
imbuing::TImbuement placeholderImbuement()
{
    imbuing::TImbuement Placeholder;
    Placeholder.name = PlaceholderName;
    Placeholder.group = PlaceholderName;
    Placeholder.description = qtTrId("imbuing_nothing_available");
    return Placeholder;
}

QString slotImageSource(bool Available, const imbuing::TImbuementSlot* pSlot)
{
    if (!Available)
    {
        return QStringLiteral("/images/imbuing/imbuing-slot-locked.png");
    }
    // An available slot passed as null falls through to the empty picture.
    if (pSlot != nullptr && !pSlot->empty)
    {
        return QStringLiteral("image://%1/%2")
            .arg(QStringLiteral("imbuement-icons"))
            .arg(pSlot->imbuement.iconId);
    }
    return QStringLiteral("/images/imbuing/imbuing-slot-empty.png");
}

// What the player holds of a source an imbuement needs.
quint32 heldCount(const imbuing::TImbuementAstralSourceAmount& Needed,
                  const std::vector<imbuing::TImbuementAstralSourceAmount>& Stock)
{
    // Linear search by typeId: the first matching stock entry wins, and a source the player lacks
    // counts as 0.
    const auto Held = std::find_if(Stock.begin(), Stock.end(),
                                   [&Needed](const imbuing::TImbuementAstralSourceAmount& Entry)
                                   { return Entry.typeId == Needed.typeId; });
    return Held != Stock.end() ? Held->count : 0;
}

// The held counts of the sources the dialog shows of an imbuement, in their order.
std::vector<quint32> heldCounts(const imbuing::TImbuement& Imbuement,
                                const std::vector<imbuing::TImbuementAstralSourceAmount>& Stock)
{
    // Keeps the order of astralSourcesNeeded and the same cap as buildQmlData, so the counts line
    // up with the sources it built.
    std::vector<quint32> Counts;
    for (const imbuing::TImbuementAstralSourceAmount& Needed : Imbuement.astralSourcesNeeded)
    {
        // An imbuement needing four sources yields three counts; the fourth is never looked up.
        if (Counts.size() == std::size_t(ShownAstralSourceCount))
        {
            break;
        }
        Counts.push_back(heldCount(Needed, Stock));
    }
    return Counts;
}

} // namespace

// Compares every field, stock and enough included. showChoiceIfChanged relies on this to skip a
// rebuild when nothing at all changed.
bool operator==(const TImbuingDialogController::TShownChoice& Left,
                const TImbuingDialogController::TShownChoice& Right)
{
    return Left.categories == Right.categories && Left.imbuementsOfCategory == Right.imbuementsOfCategory &&
           Left.selected == Right.selected && Left.existing == Right.existing && Left.stock == Right.stock &&
           Left.enough == Right.enough;
}

// The three message dialogs share the controller's engine and parent item. The result dialog only
// informs, while the other two guard the imbue and clear requests.
TImbuingDialogController::TImbuingDialogController(
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
    std::shared_ptr<config::TClientOptions> pClientOptions, QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem, nullptr), m_pOptions(std::move(pClientOptions)),
      m_pAppearanceInstanceFactory(std::move(pAppearanceInstanceFactory)),
      m_pResultDialog(std::make_shared<TMessageDialogController>(pEngine, pParentItem)),
      m_pImbueConfirmation(std::make_shared<TMessageDialogController>(pEngine, pParentItem)),
      m_pClearingConfirmation(std::make_shared<TMessageDialogController>(pEngine, pParentItem))
{
    // Any button closes these dialogs. Only an accept on the two confirmations reaches a slot
    // below, so declining just closes.
    m_pResultDialog->setCloseOnButtonClick(true);
    m_pImbueConfirmation->setCloseOnButtonClick(true);
    m_pClearingConfirmation->setCloseOnButtonClick(true);
    // The accept signal carries no arguments. The slot reads m_SelectedSlot, m_SelectedImbuement
    // and m_UseProtectionCharm as they stand when the player accepts.
    connect(m_pImbueConfirmation.get(), &TMessageDialogController::acceptClicked, this,
            &TImbuingDialogController::onImbueSlotConfirmed);
    connect(m_pClearingConfirmation.get(), &TMessageDialogController::acceptClicked, this,
            &TImbuingDialogController::onClearSlotConfirmed);
    m_ShowRequested.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    m_StorageChanged.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
}

// Disconnects first so no signal reaches a half-destroyed controller. The slot objects and QML
// data are deleted directly, since their ownership was set to C++.
TImbuingDialogController::~TImbuingDialogController()
{
    m_Connections.disconnectAll();
    QObject::disconnect(m_PremiumConnection);
    qDeleteAll(m_SlotObjects);
    delete m_pCurrentImbuementData;
    delete m_pExistingImbuement;
}

void TImbuingDialogController::loadDialogQuickItem()
{
    createDialogDocument(ImbuingDialogUrl);
}

// closeDialog runs before m_pGameSession is replaced, so an open dialog is closed on the old
// session's server. A null session leaves every signal disconnected and skips the balance signal
// below.
void TImbuingDialogController::connectToGameSession(const std::shared_ptr<game::IGameSession>& pGameSession)
{
    closeDialog();
    m_Connections.disconnectAll();
    m_pGameSession = pGameSession;
    if (!m_pGameSession)
    {
        return;
    }
    // The handler, storage and player data are each optional; a missing one only leaves its
    // signals unconnected.
    if (const auto pHandler = m_pGameSession->getImbuingProtocolMessageHandler())
    {
        using THandler = imbuing::TImbuingProtocolMessageHandler;
        m_Connections.add(connect(pHandler.get(), &THandler::requestShowOrRefreshImbuingDialog, this,
                                  &TImbuingDialogController::onShowOrRefreshRequested));
        // A close the server asks for is passed on as such, so closeAndTellTheServer always
        // answers it when the dialog counted as open.
        m_Connections.add(connect(pHandler.get(), &THandler::requestCloseImbuingDialog, this,
                                  [this] { closeAndTellTheServer(true); }));
        m_Connections.add(connect(pHandler.get(), &THandler::requestShowResultDialog, this,
                                  &TImbuingDialogController::onDisplayResultMessage));
    }
    if (const auto pStorage = m_pGameSession->getImbuingStorage())
    {
        // Storage changes go through the gate, so several changes handled together lead to one
        // refresh.
        m_Connections.add(connect(pStorage.get(), &imbuing::TImbuingStorage::imbuingDataChanged, this,
                                  [this] { m_StorageChanged.request(); }));
    }
    if (const auto pPlayerData = m_pGameSession->getPlayerData())
    {
        m_Connections.add(connect(pPlayerData.get(), &game::TPlayerData::playerDataChanged, this,
                                  &TImbuingDialogController::goldBalanceChanged));
    }
    // The balance strings now read the new session's player data.
    emit goldBalanceChanged();
}

// Replaces any earlier connection. The signal is emitted even for a null storage, so QML re-reads
// isPremium, which is then false.
void TImbuingDialogController::setPremiumTimeStorage(
    const std::shared_ptr<game::TPremiumTimeStorage>& pPremiumTimeStorage)
{
    QObject::disconnect(m_PremiumConnection);
    m_pPremiumTimeStorage = pPremiumTimeStorage;
    if (m_pPremiumTimeStorage)
    {
        m_PremiumConnection =
            connect(m_pPremiumTimeStorage.get(), &game::TPremiumTimeStorage::premiumTimeChanged, this,
                    &TImbuingDialogController::premiumStatusChanged);
    }
    emit premiumStatusChanged();
}

// The order matches m_ImbuementsOfCategory, so a combo box index taken from this list is the index
// requestSelectImbuement expects. Premium-only entries get the translated premium mark appended.
QStringList TImbuingDialogController::imbuementNamesForCategory() const
{
    QStringList Names;
    for (const imbuing::TImbuement& Imbuement : m_ImbuementsOfCategory)
    {
        Names.append(Imbuement.premiumOnly ? Imbuement.name + qtTrId("imbuing_premium_mark")
                                           : Imbuement.name);
    }
    return Names;
}

QObject* TImbuingDialogController::currentImbuementData() const
{
    return m_pCurrentImbuementData;
}

QObject* TImbuingDialogController::existingImbuement() const
{
    return m_pExistingImbuement;
}

// Without a session or player data, the string falls back to the translated unknown text.
// totalGoldBalance falls back to 0 instead.
QString TImbuingDialogController::bankGoldBalanceString() const
{
    const auto pPlayerData = m_pGameSession ? m_pGameSession->getPlayerData() : nullptr;
    return pPlayerData ? formatUnsigned64(goldAmount(pPlayerData->getBankBalance()))
                       : qtTrId("dummy_unknown");
}

QString TImbuingDialogController::inventoryGoldBalanceString() const
{
    const auto pPlayerData = m_pGameSession ? m_pGameSession->getPlayerData() : nullptr;
    return pPlayerData ? formatUnsigned64(goldAmount(pPlayerData->getInventoryBalance()))
                       : qtTrId("dummy_unknown");
}

quint64 TImbuingDialogController::totalGoldBalance() const
{
    const auto pPlayerData = m_pGameSession ? m_pGameSession->getPlayerData() : nullptr;
    return pPlayerData ? goldAmount(pPlayerData->getTotalBalance()) : 0;
}

QString TImbuingDialogController::totalGoldBalanceString() const
{
    const auto pPlayerData = m_pGameSession ? m_pGameSession->getPlayerData() : nullptr;
    // Unlike the bank and inventory strings, the total is formatted with length variants.
    return pPlayerData ? formatNumberWithLengthVariants(goldAmount(pPlayerData->getTotalBalance()))
                       : qtTrId("dummy_unknown");
}

bool TImbuingDialogController::isPremium() const
{
    return m_pPremiumTimeStorage && m_pPremiumTimeStorage->isPremium();
}

// The property is CONSTANT, so QML reads the antialiasing option once and does not follow later
// changes to it.
bool TImbuingDialogController::clientSettingSmoothFiltering() const
{
    return m_pOptions->graphicsOptions().antialiasing;
}

// An open dialog only needs a refresh, while a closed one must be shown. Both go through gates, so
// repeated requests collapse into one.
void TImbuingDialogController::onShowOrRefreshRequested()
{
    if (m_pDialogItem != nullptr)
    {
        m_StorageChanged.request();
        return;
    }
    m_ShowRequested.request();
}

// Runs from the show gate or directly. The dialog item is made only if it is missing. The refresh
// then happens at once, so a pending storage refresh is cancelled, since it would repeat the same
// work.
void TImbuingDialogController::showDialog()
{
    m_ShowRequested.cancel();
    if (m_pDialogItem == nullptr)
    {
        loadDialogQuickItem();
        show();
    }
    if (m_pGameSession)
    {
        m_StorageChanged.cancel();
        onImbuingStorageDataChanged();
    }
}

// Used by the confirmation slots to check that the selected slot still exists when the player
// accepts.
std::size_t TImbuingDialogController::storageSlotCount() const
{
    const auto pStorage = m_pGameSession ? m_pGameSession->getImbuingStorage() : nullptr;
    return pStorage ? pStorage->imbuementSlots().size() : 0;
}

// Builds the instance at the origin coordinate, with zero for the other arguments. Factory
// exceptions are logged and turned into null, so a type the appearances lack only costs its
// picture and the refresh goes on.
std::shared_ptr<appearances::TAppearanceInstance>
TImbuingDialogController::makeObjectInstance(quint16 TypeId) const
{
    if (!m_pAppearanceInstanceFactory)
    {
        return nullptr;
    }
    try
    {
        return m_pAppearanceInstanceFactory->createObjectInstance(TypeId, 0, ::shared::TCoordinate(0, 0, 0),
                                                                  0);
    }
    catch (const std::exception&)
    {
        qWarning() << "The imbuing dialog has no picture of object type" << TypeId << ":"
                   << qUtf8Printable(::shared::describeCurrentException());
        return nullptr;
    }
}

// The item and slots come first, because updateItemAndSlots clamps m_SelectedSlot before it
// indexes the slots below.
void TImbuingDialogController::onImbuingStorageDataChanged()
{
    // A closed dialog keeps nothing; opening it refreshes from the storage anyway.
    if (!m_pGameSession || m_pDialogItem == nullptr)
    {
        return;
    }
    if (updateItemAndSlots())
    {
        emit imbuedItemAppearanceChanged();
    }
    const std::vector<imbuing::TImbuementSlot>& Slots = m_pGameSession->getImbuingStorage()->imbuementSlots();
    // A filled selected slot shows its own imbuement. An empty or missing slot shows the choice,
    // e.g. selecting slot 1 while it holds an imbuement calls buildExistingImbuement.
    const bool ChoiceChanged = m_SelectedSlot < Slots.size() && !Slots[m_SelectedSlot].empty
                                   ? buildExistingImbuement(Slots[m_SelectedSlot])
                                   : buildChoice();
    if (ChoiceChanged)
    {
        emit imbuingQmlDataChanged();
    }
}

bool TImbuingDialogController::updateItemAndSlots()
{
    const auto pStorage = m_pGameSession->getImbuingStorage();
    const std::vector<imbuing::TImbuementSlot>& Slots = pStorage->imbuementSlots();
    // A storage that shrank resets the selection: slot 2 selected with only one slot now gives
    // slot 0.
    if (m_SelectedSlot >= Slots.size())
    {
        m_SelectedSlot = 0;
    }
    // The same item keeps its picture, and its animation where it was.
    const bool ItemChanged = m_ShownItemTypeId != pStorage->itemTypeId();
    if (ItemChanged)
    {
        m_ShownItemTypeId = pStorage->itemTypeId();
        m_pItemAppearanceInstance = makeObjectInstance(pStorage->itemTypeId());
        m_pItemSpriteInfo =
            m_pItemAppearanceInstance ? m_pItemAppearanceInstance->currentSpriteInfo() : nullptr;
        // m_ItemIcon is the value QML reads through imbuedItemAppearanceInstance.
        m_ItemIcon = appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(m_pItemSpriteInfo);
    }
    // The list is empty only before the first refresh after an open, because close clears it.
    // Later refreshes reuse the same objects and only change their properties.
    const bool SlotsMade = m_SlotObjects.size() < ShownSlotCount;
    while (m_SlotObjects.size() < ShownSlotCount)
    {
        auto* pSlotObject = new imbuing::TQmlImbuementSlots();
        // C++ ownership keeps the QML engine from collecting these; the controller deletes them on
        // close or destruction.
        QQmlEngine::setObjectOwnership(pSlotObject, QQmlEngine::CppOwnership);
        m_SlotObjects.append(pSlotObject);
    }
    for (int Index = 0; Index < m_SlotObjects.size(); ++Index)
    {
        auto* pSlotObject = static_cast<imbuing::TQmlImbuementSlots*>(m_SlotObjects.at(Index));
        // With two storage slots, indices 0 and 1 are available and index 2 shows locked.
        const bool Available = static_cast<std::size_t>(Index) < Slots.size();
        pSlotObject->setSlotId(Index);
        pSlotObject->setIsActiveInUi(Index == m_SelectedSlot);
        pSlotObject->setIsAvailableForImbuement(Available);
        pSlotObject->setImageSource(slotImageSource(Available, Available ? &Slots[Index] : nullptr));
    }
    // The list signal fires only when the list itself was filled. Property changes on reused
    // objects are left to those objects.
    if (SlotsMade)
    {
        emit imbuementSlotsChanged();
    }
    return ItemChanged;
}

// Keeps the selected imbuement while the storage still knows its id, taking the storage's current
// copy and its group's list. Otherwise it falls back to the first category's first imbuement, or
// to the placeholder.
bool TImbuingDialogController::buildChoice()
{
    const auto pStorage = m_pGameSession->getImbuingStorage();
    m_Categories = pStorage->imbuementGroupNames();
    // The placeholder category keeps m_Categories non-empty, so front() below is always valid.
    if (m_Categories.isEmpty())
    {
        m_Categories.append(PlaceholderName);
    }
    // The choice has no existing slot, which also makes requestClearImbuement do nothing.
    m_ExistingSlot.reset();
    if (m_SelectedImbuement)
    {
        std::optional<imbuing::TImbuement> Found = pStorage->findImbuement(m_SelectedImbuement->id);
        if (Found)
        {
            m_SelectedImbuement = Found;
            // The imbuement list follows the found imbuement's own group, which need not be the
            // first category.
            m_ImbuementsOfCategory = pStorage->imbuementsOfGroup(Found->group);
        }
        else
        {
            m_SelectedImbuement.reset();
        }
    }
    if (!m_SelectedImbuement)
    {
        m_ImbuementsOfCategory = pStorage->imbuementsOfGroup(m_Categories.front());
        if (m_ImbuementsOfCategory.empty())
        {
            // Keeps the list non-empty for front() below and for updateComboBoxes.
            m_ImbuementsOfCategory.push_back(placeholderImbuement());
        }
        m_SelectedImbuement = m_ImbuementsOfCategory.front();
    }
    return showChoiceIfChanged();
}

// A filled slot shows a single category and a single imbuement, both its own, so the combo boxes
// can offer nothing else.
bool TImbuingDialogController::buildExistingImbuement(const imbuing::TImbuementSlot& Slot)
{
    m_SelectedImbuement = Slot.imbuement;
    m_ExistingSlot = Slot;
    m_Categories = QStringList{Slot.imbuement.group};
    m_ImbuementsOfCategory = {Slot.imbuement};
    return showChoiceIfChanged();
}

bool TImbuingDialogController::showChoiceIfChanged()
{
    // Without a selected imbuement, stock stays empty and enough stays false.
    TShownChoice Choice{m_Categories, m_ImbuementsOfCategory, m_SelectedImbuement, m_ExistingSlot, {}, false};
    if (m_SelectedImbuement)
    {
        // The storage returns the player's stock of this imbuement's sources together with whether
        // it suffices.
        std::tie(Choice.stock, Choice.enough) =
            m_pGameSession->getImbuingStorage()->astralSourcesOfImbuement(m_SelectedImbuement->id);
    }
    // An identical choice builds nothing and keeps the QML objects QML already holds.
    if (m_ShownChoice && *m_ShownChoice == Choice)
    {
        return false;
    }
    // Only the player's stock changed: the shown sources take their counts, and nothing is built.
    if (m_ShownChoice && m_pCurrentImbuementData != nullptr && m_SelectedImbuement &&
        m_ShownChoice->categories == Choice.categories &&
        m_ShownChoice->imbuementsOfCategory == Choice.imbuementsOfCategory &&
        m_ShownChoice->selected == Choice.selected && m_ShownChoice->existing == Choice.existing)
    {
        // The existing data object is kept, so QML keeps its bindings. False is returned, so the
        // caller emits no imbuingQmlDataChanged.
        m_pCurrentImbuementData->setStock(heldCounts(*m_SelectedImbuement, Choice.stock), Choice.enough);
        m_ShownChoice = std::move(Choice);
        return false;
    }
    // A full rebuild: the combo box indices go to QML first, then new QML objects replace the old
    // ones. The caller emits imbuingQmlDataChanged.
    m_ShownChoice = std::move(Choice);
    updateComboBoxes();
    buildQmlData(m_ShownChoice->stock, m_ShownChoice->enough);
    return true;
}

// Tells QML which category and imbuement to show as selected.
void TImbuingDialogController::updateComboBoxes()
{
    if (!m_SelectedImbuement || m_ImbuementsOfCategory.empty())
    {
        return;
    }
    // A group absent from the list gives an index equal to the list size. Likewise, an id absent
    // from the imbuements gives their size. Example: categories ["A","B"] with group "B" give 1.
    const int CategoryIndex = m_Categories.contains(m_SelectedImbuement->group)
                                  ? m_Categories.indexOf(m_SelectedImbuement->group)
                                  : m_Categories.size();
    const auto Found = std::find_if(m_ImbuementsOfCategory.begin(), m_ImbuementsOfCategory.end(),
                                    [this](const imbuing::TImbuement& Imbuement)
                                    { return Imbuement.id == m_SelectedImbuement->id; });
    const auto ImbuementIndex = static_cast<int>(std::distance(m_ImbuementsOfCategory.begin(), Found));
    if (m_pDialogItem != nullptr)
    {
        // Calls the QML function by name, and only while the dialog item exists.
        QMetaObject::invokeMethod(m_pDialogItem, "updateImbuementComboBoxes", Q_ARG(QVariant, CategoryIndex),
                                  Q_ARG(QVariant, ImbuementIndex));
    }
}

// deleteLater rather than delete, so QML can drop its references when the caller's signal is
// handled before the objects go.
void TImbuingDialogController::releaseQmlData()
{
    if (m_pCurrentImbuementData != nullptr)
    {
        m_pCurrentImbuementData->deleteLater();
        m_pCurrentImbuementData = nullptr;
    }
    if (m_pExistingImbuement != nullptr)
    {
        m_pExistingImbuement->deleteLater();
        m_pExistingImbuement = nullptr;
    }
}

// Builds the current imbuement's data with exactly three sources. The existing-imbuement object is
// built only when a filled slot is shown.
void TImbuingDialogController::buildQmlData(const std::vector<imbuing::TImbuementAstralSourceAmount>& Stock,
                                            bool Enough)
{
    releaseQmlData();
    if (m_SelectedImbuement)
    {
        QList<imbuing::TQmlAstralSource*> Sources;
        for (const imbuing::TImbuementAstralSourceAmount& Needed : m_SelectedImbuement->astralSourcesNeeded)
        {
            if (Sources.size() == ShownAstralSourceCount)
            {
                break;
            }
            // Each source gets its name, needed count, held count and its own appearance instance,
            // which may be null.
            Sources.append(new imbuing::TQmlAstralSource(Needed.name, Needed.count, heldCount(Needed, Stock),
                                                         makeObjectInstance(Needed.typeId)));
        }
        while (Sources.size() < ShownAstralSourceCount)
        {
            // An imbuement needing two sources gets one padding source with an empty name, zero
            // counts and no picture.
            Sources.append(new imbuing::TQmlAstralSource(QString(), 0, 0, nullptr));
        }
        // Matching both name and group tells the placeholder apart from a real imbuement that
        // merely shares one of them.
        const bool IsPlaceholder =
            m_SelectedImbuement->name == PlaceholderName && m_SelectedImbuement->group == PlaceholderName;
        m_pCurrentImbuementData =
            new imbuing::TQmlImbuementData(*m_SelectedImbuement, Sources, Enough, IsPlaceholder);
        QQmlEngine::setObjectOwnership(m_pCurrentImbuementData, QQmlEngine::CppOwnership);
    }
    if (m_ExistingSlot)
    {
        // Passes the remaining time, the full duration and the clearing cost of the slot's
        // imbuement.
        m_pExistingImbuement = new imbuing::TQmlExistingImbuement(m_ExistingSlot->remainingSeconds,
                                                                  m_ExistingSlot->imbuement.durationSeconds,
                                                                  m_ExistingSlot->clearingGoldCost);
        QQmlEngine::setObjectOwnership(m_pExistingImbuement, QQmlEngine::CppOwnership);
    }
}

// Reselecting the current slot, or an index beyond the slot objects, does nothing; while closed
// there are no slot objects, so every index is ignored. The selection is reset so buildChoice
// starts from the first category rather than carrying the old slot's imbuement over.
void TImbuingDialogController::requestSelectImbuementSlot(uint Slot)
{
    if (Slot == m_SelectedSlot || Slot >= static_cast<uint>(m_SlotObjects.size()))
    {
        return;
    }
    m_SelectedSlot = static_cast<quint8>(Slot);
    m_SelectedImbuement.reset();
    onImbuingStorageDataChanged();
    if (m_pDialogItem != nullptr)
    {
        // QML hears of the new selection only after the data for it is built.
        QMetaObject::invokeMethod(m_pDialogItem, "imbuementSlotSelectionChanged");
    }
}

// An index outside the categories falls back to the storage's first group, or to an empty group
// name when there is none.
void TImbuingDialogController::requestSelectImbuementCategory(int CategoryIndex)
{
    if (!m_pGameSession || m_pDialogItem == nullptr)
    {
        return;
    }
    const auto pStorage = m_pGameSession->getImbuingStorage();
    QString Group;
    if (CategoryIndex >= 0 && CategoryIndex < m_Categories.size())
    {
        Group = m_Categories.at(CategoryIndex);
    }
    else if (!pStorage->imbuementGroupNames().isEmpty())
    {
        Group = pStorage->imbuementGroupNames().front();
    }
    m_ImbuementsOfCategory = pStorage->imbuementsOfGroup(Group);
    // With no categories built yet, no choice is made, though m_ImbuementsOfCategory already holds
    // the group's list.
    if (m_Categories.isEmpty())
    {
        return;
    }
    // A group without imbuements (the placeholder's) leaves nothing selected: the choice falls
    // back to the first category or to the placeholder.
    if (m_ImbuementsOfCategory.empty())
    {
        m_SelectedImbuement.reset();
    }
    else
    {
        // buildChoice re-finds this imbuement by id, so the list it builds is this group's.
        m_SelectedImbuement = m_ImbuementsOfCategory.front();
    }
    if (buildChoice())
    {
        emit imbuingQmlDataChanged();
    }
}

void TImbuingDialogController::requestSelectImbuement(int ImbuementIndex)
{
    if (!m_pGameSession || m_pDialogItem == nullptr || ImbuementIndex < 0 ||
        static_cast<std::size_t>(ImbuementIndex) >= m_ImbuementsOfCategory.size())
    {
        return;
    }
    // The index counts into m_ImbuementsOfCategory in the same order imbuementNamesForCategory
    // listed the names.
    const imbuing::TImbuement& Chosen = m_ImbuementsOfCategory[static_cast<std::size_t>(ImbuementIndex)];
    // Choosing the imbuement already selected builds nothing.
    if (m_SelectedImbuement && m_SelectedImbuement->id == Chosen.id)
    {
        return;
    }
    // m_SelectedImbuement holds its own copy, so buildChoice may replace the list that Chosen
    // refers into.
    m_SelectedImbuement = imbuing::TImbuement(Chosen);
    if (buildChoice())
    {
        emit imbuingQmlDataChanged();
    }
}

// Remembers the charm choice for onImbueSlotConfirmed. The percent is truncated, e.g. a rate of
// 0.855 shows 85, and with the charm it is always 100.
void TImbuingDialogController::requestImbue(bool UseProtectionCharm)
{
    if (!m_SelectedImbuement)
    {
        return;
    }
    m_UseProtectionCharm = UseProtectionCharm;
    const int SuccessPercent =
        UseProtectionCharm ? 100 : static_cast<int>(m_SelectedImbuement->successRate * 100.0);
    // Two 32-bit costs may pass 2^32 together.
    const std::uint64_t Cost =
        std::uint64_t(m_SelectedImbuement->goldCost) +
        (UseProtectionCharm ? std::uint64_t(m_SelectedImbuement->protectionGoldCost) : 0);
    // Example: a gold cost of 3,000,000,000 plus a protection cost of 2,000,000,000 gives
    // 5,000,000,000. That is above 2^32, so the sum is formatted as 64-bit. The text takes the
    // name, the percent and the cost in that order.
    m_pImbueConfirmation->showMessage(qtTrId("imbuing_confirm_imbuing_title"),
                                      qtTrId("imbuing_confirm_imbuing_text")
                                          .arg(m_SelectedImbuement->name)
                                          .arg(SuccessPercent)
                                          .arg(formatUnsigned64(Cost)),
                                      yesNoButtons());
}

// Only a shown existing imbuement can be cleared; in choice mode m_ExistingSlot is empty.
void TImbuingDialogController::requestClearImbuement()
{
    if (!m_ExistingSlot || !m_SelectedImbuement)
    {
        return;
    }
    // The cost is the first argument here and the name the second, the reverse of the imbue text.
    m_pClearingConfirmation->showMessage(qtTrId("imbuing_confirm_clearing_title"),
                                         qtTrId("imbuing_confirm_clearing_text")
                                             .arg(formatUnsigned32(m_ExistingSlot->clearingGoldCost))
                                             .arg(m_SelectedImbuement->name),
                                         yesNoButtons());
}

// Checked again on accept, since storage refreshes may change the selection while the confirmation
// is open. An id of 0 is never sent, and the slot must still exist in the storage.
void TImbuingDialogController::onImbueSlotConfirmed()
{
    if (!m_pGameSession || !m_SelectedImbuement || m_SelectedImbuement->id == 0 ||
        m_SelectedSlot >= storageSlotCount())
    {
        return;
    }
    if (const auto pHandler = m_pGameSession->getImbuingProtocolMessageHandler())
    {
        // Sends the slot, the imbuement id and the charm flag remembered by requestImbue.
        pHandler->applyImbuement(m_SelectedSlot, m_SelectedImbuement->id, m_UseProtectionCharm);
    }
}

// Sends only the slot number; the server is told which slot to clear, not which imbuement.
void TImbuingDialogController::onClearSlotConfirmed()
{
    if (!m_pGameSession || !m_ExistingSlot || m_SelectedSlot >= storageSlotCount())
    {
        return;
    }
    if (const auto pHandler = m_pGameSession->getImbuingProtocolMessageHandler())
    {
        protobuf::protocol::GameclientMessageApplyClearingCharm Message;
        Message.set_slot(m_SelectedSlot);
        // The message goes out through the handler's signal, like the close message below.
        emit pHandler->sendApplyClearingCharm(Message);
    }
}

void TImbuingDialogController::onDisplayResultMessage(const QString& ResultMessage)
{
    m_pResultDialog->showMessageOncePerTurn(qtTrId("info"), ResultMessage, okButton());
}

// The controller opens no store itself; it publishes the action for whoever handles game actions.
void TImbuingDialogController::requestOpenStoreWithPremiumCategory()
{
    emit publishGameAction(
        std::make_shared<input::TGameActionOpenStoreWithServiceType>(PremiumStoreServiceType));
}

// The player's close counts as the client's own, so the server hears of it at most once per turn.
void TImbuingDialogController::requestClose()
{
    closeDialog();
}

void TImbuingDialogController::closeDialog()
{
    closeAndTellTheServer(false);
}

// Order matters. The confirmations close first, so none can be accepted once the slot data is
// gone. Then QML is told the objects are gone before they are released.
void TImbuingDialogController::closeAndTellTheServer(bool AskedByTheServer)
{
    m_pResultDialog->closeDialog();
    m_pImbueConfirmation->closeDialog();
    m_pClearingConfirmation->closeDialog();
    // One the server asked for in this turn counts as open, though it was never made.
    const bool WasOpen = m_pDialogItem != nullptr || m_ShowRequested.isRequested();
    // Cancelled so no deferred show or refresh reopens or rebuilds a closed dialog.
    m_ShowRequested.cancel();
    m_StorageChanged.cancel();
    if (m_pDialogItem != nullptr)
    {
        // QML hears of the close while its data still exists.
        QMetaObject::invokeMethod(m_pDialogItem, "aboutToBeClosed");
    }
    // The objects are detached and the pointers cleared before the signals, so QML re-reads empty
    // properties. Only after that are the old objects queued for deletion.
    const QList<QObject*> OldSlots = m_SlotObjects;
    m_SlotObjects.clear();
    imbuing::TQmlImbuementData* pOldData = m_pCurrentImbuementData;
    imbuing::TQmlExistingImbuement* pOldExisting = m_pExistingImbuement;
    m_pCurrentImbuementData = nullptr;
    m_pExistingImbuement = nullptr;
    // Forgetting the shown choice and the item type forces a full build on the next open.
    m_ShownChoice.reset();
    m_ShownItemTypeId.reset();
    emit imbuingQmlDataChanged();
    emit imbuementSlotsChanged();
    // Later: the document that read them goes with the base's close below, at the next turn.
    for (QObject* pSlotObject : OldSlots)
    {
        pSlotObject->deleteLater();
    }
    TDialogControllerBase::closeDialog();
    // Only a dialog that was open is closed on the server's side too. Each close the server asks
    // for is answered; the client's own closes of one turn (a shrine a burst opens again and again)
    // are told once.
    if (WasOpen && m_pGameSession && (AskedByTheServer || m_OwnClose.take()))
    {
        if (const auto pHandler = m_pGameSession->getImbuingProtocolMessageHandler())
        {
            emit pHandler->sendCloseImbuingDialog(protobuf::protocol::GameclientMessageCloseImbuingDialog());
        }
    }
    // The next open starts on slot 0 with nothing selected, so buildChoice picks the first
    // category.
    m_SelectedSlot = 0;
    m_pItemAppearanceInstance.reset();
    m_pItemSpriteInfo.reset();
    m_ItemIcon = QVariant();
    emit imbuedItemAppearanceChanged();
    m_SelectedImbuement.reset();
    m_ExistingSlot.reset();
    m_ImbuementsOfCategory.clear();
    m_Categories.clear();
    // Deleted later, after the QML that read them has seen the empty properties.
    if (pOldData != nullptr)
    {
        pOldData->deleteLater();
    }
    if (pOldExisting != nullptr)
    {
        pOldExisting->deleteLater();
    }
}

// The astral sources always advance. The item signal fires only when the wrapped sprite differs
// before and after, so QML does not reload an unchanged picture each frame.
void TImbuingDialogController::advanceAnimations(qint64 Time)
{
    if (m_pCurrentImbuementData != nullptr)
    {
        m_pCurrentImbuementData->updateAstralSourceAnimations(Time);
    }
    if (!m_pItemAppearanceInstance)
    {
        return;
    }
    const appearances::TSpriteInfoPointer pBefore = m_pItemAppearanceInstance->currentSpriteInfo();
    m_pItemAppearanceInstance->advanceAnimation(Time);
    const appearances::TSpriteInfoPointer pAfter = m_pItemAppearanceInstance->currentSpriteInfo();
    // Comparing through the wrapper decides whether the sprite changed; only then are the stored
    // sprite and icon replaced.
    if (appearances::TAppearanceInstanceSpriteInfoWrapper(pBefore) !=
        appearances::TAppearanceInstanceSpriteInfoWrapper(pAfter))
    {
        m_pItemSpriteInfo = pAfter;
        m_ItemIcon = appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(pAfter);
        emit imbuedItemAppearanceChanged();
    }
}

} // namespace quelm::gamewindow
