/*
 * Drives the QML widget of one open container. update copies the server's view data into the
 * document's properties and into one slot object per slot. Mouse signals from the document go
 * through the slot interaction, which turns the game actions offered for a slot into published
 * actions. Buttons reach the server through askServer, which needs a session and its protocol
 * handler. A close request hides the widget until the server answers, while a close to make room
 * only reports the widget closed. m_pDocument is cleared when the QML item is destroyed, which
 * stops later property writes.
 */
#include "gamewindow/containercontroller.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "container/containerprotocolmessagehandler.h"
#include "container/containerslotqmlinformation.h"
#include "container/containerviewdata.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamewindow/documentobjects.h"
#include "input/containergameactionprovider.h"
#include "session/igamesession.h"
#include "trade/playertradestorage.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

// A drop on the widget's free area goes to the container as a whole.
constexpr int FreeAreaSlot = -1;
// Slot number used in the drop context in place of FreeAreaSlot.
constexpr int WholeContainerSlot = 255;

// The order in which a slot's context menu lists its actions; it is passed to the interaction on
// every click.
const std::vector<int>& containerSlotMenuOrder()
{
    static const std::vector<int> Order = {
        input::GameActionLook,    input::GameActionInspectObject, input::GameActionUse,
        input::GameActionUseWith, input::GameActionOpen,          input::GameActionOpenInNewWindow,
        input::GameActionWrap,    input::GameActionUnwrap,        input::GameActionContextMenuSeparator,
        input::GameActionMoveUp,  input::GameActionRotate,        input::GameActionPlayerTradeItem};
    return Order;
}

// deleteLater lets QML bindings that still point at the old objects finish the current event
// before the objects go.
void deleteSlotObjectsLater(const QList<QObject*>& Objects)
{
    for (QObject* pObject : Objects)
    {
        pObject->deleteLater();
    }
}

} // namespace

// The base class loads container.qml; the interaction gets a callback that re-emits its actions as
// publishGameAction. m_pDocument takes the widget item at construction.
TContainerController::TContainerController(container::TContainerID ContainerID,
                                           TSlotInteractionServices Services,
                                           QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine)
    : TSidebarWidgetControllerBase(QUrl(QStringLiteral("qrc:/qml/container.qml")), pGameWindowQuickItem,
                                   pEngine),
      m_ContainerId(ContainerID), m_pDocument(widgetQuickItem()),
      m_Interaction(std::move(Services), pEngine,
                    [this](std::shared_ptr<input::IGameAction> pAction)
                    { emit publishGameAction(std::move(pAction)); })
{
    QQuickItem* pItem = widgetQuickItem();
    // This property lets the QML side call the controller's invokable methods.
    pItem->setProperty("widgetController", QVariant::fromValue<QObject*>(this));
    // The string-based connections name signals declared in QML; a misspelt signature fails only
    // at run time, with a warning.
    connect(pItem, SIGNAL(slotClicked(int, int, int)), this, SLOT(onSlotClicked(int, int, int)));
    connect(pItem, SIGNAL(slotEntered(int)), this, SLOT(onSlotEntered(int)));
    connect(pItem, SIGNAL(slotExited(int)), this, SLOT(onSlotExited(int)));
    connect(pItem, SIGNAL(slotStartDrag(int)), this, SLOT(onSlotStartDrag(int)));
    connect(pItem, SIGNAL(slotDragDropped(int)), this, SLOT(onSlotDragDropped(int)));
    connect(pItem, SIGNAL(slotTargetSelected(int)), this, SLOT(onSlotTargetSelected(int)));
    connect(pItem, SIGNAL(nextPageClicked()), this, SLOT(onNextPageClicked()));
    connect(pItem, SIGNAL(previousPageClicked()), this, SLOT(onPreviousPageClicked()));
    // Clears m_pDocument, so update and replaceSlotObjects skip the document once it is gone.
    connect(pItem, &QObject::destroyed, this, &TContainerController::onContainerComponentDestroyed);
}

TContainerController::~TContainerController()
{
    // m_pDocument may already be null here if the QML item was destroyed first.
    releaseDocumentObjects(m_SlotObjects, m_pDocument);
}

void TContainerController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // Drops the link to the old session's trade storage first, so a storage that is no longer
    // current can't reach this widget.
    disconnect(m_OfferConnection);
    m_pGameSession = std::move(pGameSession);
    if (const auto pTrade = m_pGameSession ? m_pGameSession->getPlayerTradeStorage() : nullptr)
    {
        m_OfferConnection = connect(pTrade.get(), &trade::TPlayerTradeStorage::offeredFromContainerChanged,
                                    this, &TSidebarWidgetControllerBase::closableToMakeRoomChanged);
    }
    // Emitted even without a trade storage, because the answer of closableToMakeRoom can change
    // with the session alone.
    emit closableToMakeRoomChanged();
}

bool TContainerController::closableToMakeRoom() const
{
    const auto pTrade = m_pGameSession ? m_pGameSession->getPlayerTradeStorage() : nullptr;
    // Example: a trade offering from container 3 makes container 3 unclosable; no session, no
    // storage or an empty offer makes it closable.
    return !pTrade || pTrade->offeredFromContainer() != std::optional<std::uint8_t>(m_ContainerId);
}

void TContainerController::update(const container::TContainerViewData& ViewData)
{
    // A close request only hides the widget until the server closes the container; news of it
    // means the server kept it or opened it again, so it must be seen again.
    if (m_HiddenByCloseRequest)
    {
        // Cleared before showing, so later updates don't call showWidget again.
        m_HiddenByCloseRequest = false;
        showWidget();
    }
    if (m_pDocument != nullptr)
    {
        m_pDocument->setProperty("caption", ViewData.caption);
        m_pDocument->setProperty("numberOfPages", static_cast<int>(ViewData.numberOfPages));
        m_pDocument->setProperty("currentPage", static_cast<int>(ViewData.currentPage));
        m_pDocument->setProperty("numberOfContainerSlots", static_cast<int>(ViewData.numberOfContainerSlots));
        m_pDocument->setProperty("numberOfFilledContainerSlots",
                                 static_cast<int>(ViewData.numberOfFilledContainerSlots));
        m_pDocument->setProperty("levelUpButtonVisible", ViewData.hasParent);
        m_pDocument->setProperty(
            "iconAppearanceInstanceSpriteInfo",
            ViewData.iconSpriteInfo
                ? appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(ViewData.iconSpriteInfo)
                : QVariant());
        m_pDocument->setProperty("isUpdatable", ViewData.isUpdatable);
    }
    // Slot objects are rebuilt only when the count changes; otherwise the existing objects get the
    // new data in place and QML keeps its delegates.
    if (static_cast<std::size_t>(m_SlotObjects.size()) != ViewData.containerSlots.size())
    {
        replaceSlotObjects(ViewData.containerSlots.size());
    }
    for (std::size_t index = 0; index < ViewData.containerSlots.size(); ++index)
    {
        // The cast holds because replaceSlotObjects creates only TContainerSlotQmlInformation
        // objects, and the size check above makes the indices match.
        static_cast<container::TContainerSlotQmlInformation*>(m_SlotObjects[static_cast<int>(index)])
            ->setSlotData(ViewData.containerSlots[index]);
    }
    if (ViewData.isNewContainer && m_pDocument != nullptr)
    {
        // Only view data marked as a new container resets the scroll view; other updates keep the
        // scroll position.
        QMetaObject::invokeMethod(m_pDocument, "resetScrollView");
    }
    // The slot under the mouse may now offer other actions, so the cursor is recomputed for it.
    m_Interaction.refreshCursor(offeredGameActions(m_Interaction.hoveredSlot()));
}

void TContainerController::replaceSlotObjects(std::size_t Count)
{
    QList<QObject*> objects;
    for (std::size_t index = 0; index < Count; ++index)
    {
        auto* pSlot = new container::TContainerSlotQmlInformation();
        // CppOwnership keeps the QML engine from deleting objects that this controller deletes
        // itself.
        QQmlEngine::setObjectOwnership(pSlot, QQmlEngine::CppOwnership);
        objects.append(pSlot);
    }
    // Swap first and hand the new list to the document, and delete the old objects only after
    // that, so the document never holds a list of deleted objects.
    const QList<QObject*> Old = std::exchange(m_SlotObjects, objects);
    if (m_pDocument != nullptr)
    {
        m_pDocument->setProperty("containerSlotsObjectsModel", QVariant::fromValue(m_SlotObjects));
    }
    deleteSlotObjectsLater(Old);
}

input::TGameActionList TContainerController::offeredGameActions(int Slot) const
{
    // A negative slot, such as the free area, offers nothing; the check also comes before the cast
    // to quint32.
    if (!m_pGameSession || Slot < 0)
    {
        return {};
    }
    const auto pProvider = m_pGameSession->getContainerGameActionProvider();
    return pProvider ? pProvider->gameActionsForContainerSlot(m_ContainerId, static_cast<quint32>(Slot))
                     : input::TGameActionList{};
}

// Ignores its arguments and does nothing; slot clicks are handled in onSlotClicked.
void TContainerController::onContainerSlotMouseButtonClicked(QString /*SlotIdentifier*/,
                                                             int /*MouseButtonRaw*/)
{
}

void TContainerController::onRequestClose()
{
    // The column hides it for room: the container stays open with the server and comes back as
    // soon as the column has room for it.
    if (closedToMakeRoom())
    {
        emit widgetClosed();
        return;
    }
    // Without a session or a handler, nothing is hidden and widgetClosed is not emitted, so the
    // widget stays as it is.
    if (!askServer(&container::TContainerProtocolMessageHandler::requestCloseContainer))
    {
        return;
    }
    // Only hidden, not destroyed; the flag makes the next update show it again if the server keeps
    // the container.
    hideWidget();
    m_HiddenByCloseRequest = true;
    emit widgetClosed();
}

void TContainerController::onLevelUpClicked()
{
    askServer(&container::TContainerProtocolMessageHandler::requestUpContainer);
}

void TContainerController::onContainerComponentDestroyed()
{
    m_pDocument = nullptr;
}

void TContainerController::onSlotClicked(int SlotIDRaw, int MouseButtonRaw, int KeyboardModifiersRaw)
{
    if (!m_pGameSession)
    {
        return;
    }
    const input::TGameActionList Offered = offeredGameActions(SlotIDRaw);
    // Without a session the click is dropped before it reaches the interaction.
    m_Interaction.click(Offered, MouseButtonRaw, KeyboardModifiersRaw, Offered, containerSlotMenuOrder());
}

void TContainerController::onSlotEntered(int SlotIDRaw)
{
    // Without a session the interaction is told about the slot with an empty list of actions.
    m_Interaction.enter(SlotIDRaw, offeredGameActions(SlotIDRaw));
}

void TContainerController::onSlotExited(int SlotIDRaw)
{
    m_Interaction.exit(SlotIDRaw);
}

void TContainerController::onSlotStartDrag(int SlotIDRaw)
{
    if (m_pGameSession)
    {
        m_Interaction.startDrag(offeredGameActions(SlotIDRaw));
    }
}

void TContainerController::onSlotDragDropped(int SlotIDRaw)
{
    // Example: a drop on the free area (-1) becomes a drop on slot WholeContainerSlot; any other
    // slot number passes through unchanged.
    const int Slot = SlotIDRaw == FreeAreaSlot ? WholeContainerSlot : SlotIDRaw;
    m_Interaction.drop(
        std::make_shared<input::TLocationContainerWithSlotGameActionContext>(m_ContainerId, Slot));
}

void TContainerController::onSlotTargetSelected(int SlotIDRaw)
{
    if (m_pGameSession)
    {
        m_Interaction.selectTarget(offeredGameActions(SlotIDRaw));
    }
}

void TContainerController::onNextPageClicked()
{
    askServer(&container::TContainerProtocolMessageHandler::requestNextPageForContainer);
}

void TContainerController::onPreviousPageClicked()
{
    askServer(&container::TContainerProtocolMessageHandler::requestPreviousPageForContainer);
}

bool TContainerController::askServer(
    void (container::TContainerProtocolMessageHandler::*pRequest)(container::TContainerID))
{
    // The chosen request member is called on the handler with this container's id; the result is
    // false when there is no session or no handler.
    const auto pHandler = m_pGameSession ? m_pGameSession->getContainerProtocolMessageHandler() : nullptr;
    if (!pHandler)
    {
        return false;
    }
    (pHandler.get()->*pRequest)(m_ContainerId);
    return true;
}

} // namespace quelm::gamewindow
