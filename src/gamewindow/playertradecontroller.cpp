/*
 * Drives the player-trade sidebar widget loaded from playertrade.qml. It mirrors the session's
 * trade storage into two lists of trade objects, one per side, along with both player names, and
 * forwards look, inspect, accept and reject to the session's trade protocol handler. Storage
 * signals do not rebuild anything directly; each one only requests one of three refresh gates, and
 * the gate later calls onOwnOfferChanged, onCounterOfferChanged or onOfferAppearanceUpdated.
 * rebuildOffer either updates the existing objects in place or swaps in a new list. Without a
 * session both lists stay empty and both names fall back to the unknown text.
 */
#include "gamewindow/playertradecontroller.h"

#include "appearances/cumulativeobjectappearanceinstance.h"
#include "gamewindow/documentobjects.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"
#include "trade/playertradeobject.h"
#include "trade/playertradeprotocolmessagehandler.h"
#include "trade/playertradestorage.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

TPlayerTradeController::TPlayerTradeController(QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine)
    : TSidebarWidgetControllerBase(QUrl(QStringLiteral("qrc:/qml/playertrade.qml")), pGameWindowQuickItem,
                                   pEngine)
{
    if (QQuickItem* pItem = widgetQuickItem())
    {
        // The document reaches this controller through the widgetController property, so its
        // bindings to ownOffer and counterOffer, and its Q_INVOKABLE calls, land here.
        pItem->setProperty("widgetController", QVariant::fromValue<QObject*>(this));
    }
    for (::shared::TRefreshGate* pGate :
         {&m_OwnOfferChanged, &m_CounterOfferChanged, &m_OfferAppearanceUpdated})
    {
        // Each gate is bound to the same engine's drawn frames before any storage signal can
        // request it.
        pGate->setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    }
}

TPlayerTradeController::~TPlayerTradeController()
{
    // Disconnecting first keeps a storage signal from requesting a gate while the offer objects
    // are being released.
    m_Connections.disconnectAll();
    // Both sides go to releaseDocumentObjects as one joined list, together with the widget item
    // they were shown in.
    releaseDocumentObjects(m_OwnOffer + m_CounterOffer, widgetQuickItem());
}

void TPlayerTradeController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // Connections to the previous session's storage are dropped first, and pending gate requests
    // are cancelled so that no refresh queued for the old session runs against the new one.
    m_Connections.disconnectAll();
    for (::shared::TRefreshGate* pGate :
         {&m_OwnOfferChanged, &m_CounterOfferChanged, &m_OfferAppearanceUpdated})
    {
        pGate->cancel();
    }
    m_pGameSession = std::move(pGameSession);
    // Rebuilding both sides right after the swap shows the new session's offers, or empties both
    // lists when the session is null.
    rebuildOffer(false);
    rebuildOffer(true);
    if (!m_pGameSession)
    {
        return;
    }
    // Without trade storage the lists stay as just rebuilt, and no later change reaches them.
    if (const auto pStorage = m_pGameSession->getPlayerTradeStorage())
    {
        m_Connections.add(connect(pStorage.get(), &trade::TPlayerTradeStorage::ownOfferChanged, this,
                                  [this] { m_OwnOfferChanged.request(); }));
        m_Connections.add(connect(pStorage.get(), &trade::TPlayerTradeStorage::counterOfferChanged, this,
                                  [this] { m_CounterOfferChanged.request(); }));
        m_Connections.add(connect(pStorage.get(),
                                  &trade::TPlayerTradeStorage::offerAppearanceInstancesUpdated, this,
                                  [this] { m_OfferAppearanceUpdated.request(); }));
    }
}

QString TPlayerTradeController::ownName() const
{
    // Falls back to the translated unknown name when there is no session or the session has no
    // trade storage; tradePartnerName does the same.
    const auto pStorage = m_pGameSession ? m_pGameSession->getPlayerTradeStorage() : nullptr;
    return pStorage ? pStorage->ownOfferPlayerName() : qtTrId("dummy_unknown");
}

QString TPlayerTradeController::tradePartnerName() const
{
    const auto pStorage = m_pGameSession ? m_pGameSession->getPlayerTradeStorage() : nullptr;
    return pStorage ? pStorage->counterOfferPlayerName() : qtTrId("dummy_unknown");
}

void TPlayerTradeController::onOwnOfferChanged()
{
    // A gate that fires after the session has gone does nothing.
    if (m_pGameSession)
    {
        rebuildOffer(false);
    }
}

void TPlayerTradeController::onCounterOfferChanged()
{
    if (m_pGameSession)
    {
        rebuildOffer(true);
    }
}

namespace
{

// Whether the object shows something other than it did.
bool showOfferedItem(trade::TPlayerTradeObject& Object, const appearances::TAppearanceInstance* pItem)
{
    // A stackable item carries its own count; any other item, and a null one, counts as 1.
    const auto* pStack = dynamic_cast<const appearances::TCumulativeObjectAppearanceInstance*>(pItem);
    const qint32 Count = pStack != nullptr ? static_cast<qint32>(pStack->count()) : 1;
    // A null item clears the sprite. Only the count decides the return value: a stack going from 5
    // to 7 returns true, while a new sprite with the same count returns false.
    Object.setDisplaySprite(pItem != nullptr ? pItem->currentSpriteInfo() : nullptr);
    const bool CountChanged = Object.objectCount() != Count;
    Object.setObjectCount(Count);
    return CountChanged;
}

} // namespace

void TPlayerTradeController::rebuildOffer(bool CounterOffer)
{
    // offer and ShownName are references, so the code below writes straight into the chosen side's
    // members.
    QList<QObject*>& offer = CounterOffer ? m_CounterOffer : m_OwnOffer;
    const auto pStorage = m_pGameSession ? m_pGameSession->getPlayerTradeStorage() : nullptr;
    QString& ShownName = CounterOffer ? m_ShownPartnerName : m_ShownOwnName;
    const QString Name = CounterOffer ? tradePartnerName() : ownName();
    // std::exchange stores the new name and returns the old one, so this tells whether the shown
    // name differs from last time, for example going from the unknown text to the partner's name.
    const bool NameChanged = std::exchange(ShownName, Name) != Name;
    if (pStorage)
    {
        const auto& Items = CounterOffer ? pStorage->counterOfferItems() : pStorage->ownOfferItems();
        // For the same length, and not empty, the existing objects are kept and updated slot by
        // slot. For example, 3 objects and 3 items stay; 3 objects and 4 items, or 0 and 0, take
        // the rebuild path below.
        if (static_cast<std::size_t>(offer.size()) == Items.size() && !Items.empty())
        {
            for (int index = 0; index < offer.size(); ++index)
            {
                // Every element was created as a TPlayerTradeObject in the rebuild path below,
                // which is what the static_cast relies on.
                auto* pObject = static_cast<trade::TPlayerTradeObject*>(offer[index]);
                if (showOfferedItem(*pObject, Items[static_cast<std::size_t>(index)].get()))
                {
                    emit pObject->itemChanged();
                }
            }
            // The list itself is unchanged, so its notify signal goes out only for a new name,
            // since the name property shares that same NOTIFY signal.
            if (NameChanged && CounterOffer)
            {
                emit counterOfferChanged();
            }
            else if (NameChanged)
            {
                emit ownOfferChanged();
            }
            return;
        }
    }
    QList<QObject*> objects;
    if (pStorage)
    {
        const auto& Items = CounterOffer ? pStorage->counterOfferItems() : pStorage->ownOfferItems();
        for (std::size_t index = 0; index < Items.size(); ++index)
        {
            auto* pObject = new trade::TPlayerTradeObject();
            // With C++ ownership the QML engine does not collect these objects; the controller
            // deletes them when they are replaced.
            QQmlEngine::setObjectOwnership(pObject, QQmlEngine::CppOwnership);
            // The slot id is the item's index in the storage, matching the SlotIndex the document
            // later passes back to look and inspect.
            pObject->setSlotID(static_cast<qint32>(index));
            showOfferedItem(*pObject, Items[index].get());
            objects.append(pObject);
        }
    }
    const QList<QObject*> Old = std::exchange(offer, objects);
    if (CounterOffer)
    {
        emit counterOfferChanged();
    }
    else
    {
        emit ownOfferChanged();
    }
    // deleteLater postpones the actual deletion to the event loop, past the notify signal emitted
    // above.
    for (QObject* pOld : Old)
    {
        pOld->deleteLater();
    }
}

void TPlayerTradeController::onOfferAppearanceUpdated()
{
    // Only sprites change here; counts and list lengths are left to rebuildOffer.
    const auto pStorage = m_pGameSession ? m_pGameSession->getPlayerTradeStorage() : nullptr;
    if (!pStorage)
    {
        return;
    }
    for (const bool CounterOffer : {false, true})
    {
        const auto& Items = CounterOffer ? pStorage->counterOfferItems() : pStorage->ownOfferItems();
        const QList<QObject*>& Offer = CounterOffer ? m_CounterOffer : m_OwnOffer;
        // The loop is bounded by both lengths, because the storage's item count can differ from
        // the shown list until the offer gate runs.
        for (int index = 0; index < Offer.size() && static_cast<std::size_t>(index) < Items.size(); ++index)
        {
            // A null item keeps its current sprite.
            if (Items[static_cast<std::size_t>(index)])
            {
                static_cast<trade::TPlayerTradeObject*>(Offer[index])
                    ->setDisplaySprite(Items[static_cast<std::size_t>(index)]->currentSpriteInfo());
            }
        }
    }
}

bool TPlayerTradeController::isOfferedIndex(int SlotIndex, bool CounterOffer) const
{
    const QList<QObject*>& Offer = CounterOffer ? m_CounterOffer : m_OwnOffer;
    // The index is checked against the shown list, not the storage: with 3 objects, 0 to 2 pass
    // while -1 and 3 fail.
    return SlotIndex >= 0 && SlotIndex < Offer.size();
}

void TPlayerTradeController::acceptTrade()
{
    if (m_pGameSession)
    {
        m_pGameSession->getPlayerTradeProtocolMessageHandler()->acceptTrade();
    }
}

void TPlayerTradeController::rejectTrade()
{
    if (m_pGameSession)
    {
        m_pGameSession->getPlayerTradeProtocolMessageHandler()->rejectTrade();
    }
    // Closing is announced even without a session, so the widget closes either way.
    emit widgetClosed();
}

void TPlayerTradeController::onRequestClose()
{
    // A close request goes through rejectTrade, so the server is told before widgetClosed follows.
    rejectTrade();
}

void TPlayerTradeController::look(int SlotIndex, bool CounterOffer)
{
    if (m_pGameSession && isOfferedIndex(SlotIndex, CounterOffer))
    {
        m_pGameSession->getPlayerTradeProtocolMessageHandler()->lookAtTradeObject(
            static_cast<quint32>(SlotIndex), CounterOffer);
    }
}

void TPlayerTradeController::inspect(int SlotIndex, bool CounterOffer)
{
    if (m_pGameSession && isOfferedIndex(SlotIndex, CounterOffer))
    {
        m_pGameSession->getPlayerTradeProtocolMessageHandler()->inspectTradeObject(
            static_cast<quint32>(SlotIndex), CounterOffer);
    }
}

void TPlayerTradeController::lookOwnTradeSide(int SlotIndex)
{
    look(SlotIndex, false);
}

void TPlayerTradeController::lookCounterOfferTradeSide(int SlotIndex)
{
    look(SlotIndex, true);
}

void TPlayerTradeController::showContextMenuOwnTradeSide(int SlotIndex)
{
    showItemMenu(SlotIndex, false);
}

void TPlayerTradeController::showContextMenuCounterOfferTradeSide(int SlotIndex)
{
    showItemMenu(SlotIndex, true);
}

void TPlayerTradeController::showItemMenu(int SlotIndex, bool CounterOffer)
{
    // Without a menu host callback there is no menu to open.
    if (!m_MenuHost.showMenu)
    {
        return;
    }
    // An entry chosen after the trade window went reaches nothing.
    const QPointer<TPlayerTradeController> pSelf(this);
    std::vector<TCheckableMenuEntry> entries;
    entries.push_back({qtTrId("context_look"), false, false, false,
                       [pSelf, SlotIndex, CounterOffer](bool)
                       {
                           if (pSelf)
                           {
                               pSelf->look(SlotIndex, CounterOffer);
                           }
                       }});
    entries.push_back({qtTrId("context_inspect_object"), false, false, false,
                       [pSelf, SlotIndex, CounterOffer](bool)
                       {
                           if (pSelf)
                           {
                               pSelf->inspect(SlotIndex, CounterOffer);
                           }
                       }});
    // The host takes the entries; each callback receives a bool that it ignores.
    m_MenuHost.showMenu(std::move(entries));
}

} // namespace quelm::gamewindow
