/*
 * Simulates a player's belongings for a test world: inventory slots, a backpack and a chest shown
 * as containers, objects on the map reached through the m_MapFields callbacks, a shopkeeper who
 * buys and sells, and a fixed trade partner. handleClientMessage routes each client opcode to a
 * handler that reads the payload with TPayloadReader and returns false for messages it leaves to
 * the caller, such as a malformed payload or a close the world answers itself. Handlers change
 * m_Inventory, m_Backpack, m_Chest and the purse, then push the new state through m_Send, mainly
 * via resendOpenContainers and sendMoneyAndGoods, and log through m_Report. m_OpenContainers maps
 * each client container id to the backpack or the chest, so one vector can be shown under several
 * ids. sendAll starts a session and clears the open containers and any pending trade offer.
 */
#include "testworldbelongings.h"

#include "assetgenerator/generatedassets.h"
#include "assetgenerator/objectbehaviour.h"
#include "payloadreader.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <iterator>

namespace quelm::testworld
{

namespace
{

namespace belongingKind = assetgenerator::object;

// Client opcodes that handleClientMessage dispatches on.
constexpr std::uint8_t UseObjectOpcode = 130;
constexpr std::uint8_t MoveObjectOpcode = 120;
constexpr std::uint8_t CloseContainerOpcode = 135;
constexpr std::uint8_t BuyOpcode = 122;
constexpr std::uint8_t SellOpcode = 123;
constexpr std::uint8_t CloseNpcTradeOpcode = 124;
constexpr std::uint8_t TradeObjectOpcode = 125;
constexpr std::uint8_t AcceptTradeOpcode = 127;
constexpr std::uint8_t RejectTradeOpcode = 128;
// Largest count one stack may hold when stacks are merged or filled in a container or the
// backpack.
constexpr std::uint8_t MostPiecesInAStack = 100;
// A refused move is told in the status line.
constexpr std::uint32_t RefusalMessageMode = 17;

namespace tradeWire = protobuf::protocol;

// What the shopkeeper trades: the player pays the buy price and gets the sell price.
struct TShopGood
{
    // Object type used both to match client requests and to build the offered object.
    std::uint16_t typeId;
    const char* name;
    std::uint32_t weight;
    // Gold the shopkeeper pays per piece; 0 means he does not buy it, as with the letter.
    std::uint32_t sellPrice;
    // Gold the player pays per piece; buy refuses a good whose price is 0.
    std::uint32_t buyPrice;
};

// The order of this table is the order of the NPC offer list and of the goods named in
// tradedGoodsText.
constexpr TShopGood ShopGoods[] = {
    {belongingKind::Ring, "ring", 10, 20, 50},
    {belongingKind::Letter, "letter", 5, 0, 5},
    {belongingKind::Book, "book", 30, 12, 25},
};

// Linear search of ShopGoods; a type the shop does not deal in gives nullptr, and the buy and sell
// handlers then leave the message unhandled.
const TShopGood* shopGood(std::uint16_t TypeId)
{
    for (const TShopGood& Good : ShopGoods)
    {
        if (Good.typeId == TypeId)
        {
            return &Good;
        }
    }
    return nullptr;
}

// Sets the envelope's type and returns the matching extension, to be filled in place; the envelope
// owns it, so it must outlive the returned pointer.
template <typename TMessage>
TMessage* tradeMessage(tradeWire::GameserverMessage& Envelope, tradeWire::EGameserverMessageType Type)
{
    Envelope.set_type(Type);
    return Envelope.MutableExtension(TMessage::extension);
}
// An X of 0xFFFF marks a position off the map: a Y below 0x40 is then an inventory slot, and a Y
// of 0x40 or more is container Y - 0x40 with Z as its slot, so Y 0x42, Z 3 is container 2, slot 3.
constexpr std::uint16_t NotOnTheMapX = 0xFFFF;
constexpr std::uint16_t FirstContainerY = 0x40;
// A move count of 255 takes the whole stack.
constexpr std::uint8_t WholeStack = 255;

// A type without behaviour data counts as not stackable.
bool isCumulativeBelonging(std::uint16_t TypeId)
{
    const assetgenerator::TObjectBehaviour* pBehaviour = assetgenerator::objectBehaviour(TypeId);
    return pBehaviour != nullptr && pBehaviour->stackable;
}

// What the trading player offers for whatever the player offers.
const TTestWorldBelongings::TThing PartnerOffer[] = {{belongingKind::Coins, 25}, {belongingKind::Letter, 0}};

// The map test comes first, so a map place is printed as its coordinates whatever its other fields
// hold.
QString describePlace(bool Inventory, bool OnMap, std::uint8_t ContainerId, std::uint8_t Slot,
                      std::uint16_t X, std::uint16_t Y, std::uint8_t Z)
{
    if (OnMap)
    {
        return QStringLiteral("%1 %2 %3").arg(X).arg(Y).arg(Z);
    }
    if (Inventory)
    {
        return QStringLiteral("inventory %1").arg(Slot);
    }
    return QStringLiteral("container %1 slot %2").arg(ContainerId).arg(Slot);
}

} // namespace

// The backpack starts with BackpackCoins coins and one ring, book and letter; the chest with 25
// coins, a letter and a ring.
TTestWorldBelongings::TTestWorldBelongings(TSend Send, TReport Report, TTestWorldPurse& Purse)
    : m_Send(std::move(Send)), m_Report(std::move(Report)),
      m_Purse(Purse), m_Backpack{{belongingKind::Coins, BackpackCoins},
                                 {belongingKind::Ring, 0},
                                 {belongingKind::Book, 0},
                                 {belongingKind::Letter, 0}},
      m_Chest{{belongingKind::Coins, 25}, {belongingKind::Letter, 0}, {belongingKind::Ring, 0}}
{
    // The back slot holds the backpack, which openBackpack requires before it opens anything.
    m_Inventory[BackSlot] = {belongingKind::Backpack, 0};
    // The coins in the backpack are the gold the player carries.
    m_Purse.holdCoinsWith(
        [this]()
        {
            // Sums every coin stack, since coins may lie in several stacks.
            std::uint64_t coins = 0;
            for (const TThing& Thing : m_Backpack)
            {
                coins += Thing.typeId == belongingKind::Coins ? Thing.count : 0;
            }
            return coins;
        },
        [this](std::uint64_t Coins)
        {
            // Spends the carried coins from the backpack, then shows the new counts in every open
            // container.
            takeFromBackpack(belongingKind::Coins, static_cast<int>(Coins));
            resendOpenContainers();
        });
}

// A new session: the client has no containers open and no trade pending, so both are forgotten
// before each filled inventory slot is sent.
void TTestWorldBelongings::sendAll(const std::string& PlayerName)
{
    m_PlayerName = PlayerName;
    m_OpenContainers.clear();
    m_OfferedThing.reset();
    for (const auto& [Slot, Thing] : m_Inventory)
    {
        sendInventorySlot(Slot);
    }
}

void TTestWorldBelongings::openChest(std::uint8_t ContainerId)
{
    // Replaces whatever the id showed before; the chest may be open under several ids at once.
    m_OpenContainers[ContainerId] = EHolder::Chest;
    sendContainer(ContainerId);
    m_Report(QStringLiteral("opened chest as container %1").arg(ContainerId));
}

// Closes every container id that shows the chest and tells the client about each one.
void TTestWorldBelongings::closeChest()
{
    for (auto open = m_OpenContainers.begin(); open != m_OpenContainers.end();)
    {
        if (open->second != EHolder::Chest)
        {
            ++open;
            continue;
        }
        const std::uint8_t containerId = open->first;
        // erase returns the next element, so the loop goes on without touching the removed one.
        open = m_OpenContainers.erase(open);
        m_Send({test::makeCloseContainer(containerId)});
        m_Report(QStringLiteral("the world closed chest container %1").arg(containerId));
    }
}

// Returns true when the message is consumed here, even when the request is refused; false leaves
// it to the caller.
bool TTestWorldBelongings::handleClientMessage(std::uint8_t Opcode, const QByteArray& Payload)
{
    switch (Opcode)
    {
    case UseObjectOpcode:
        return openBackpack(Payload);
    case MoveObjectOpcode:
        return moveObject(Payload);
    case BuyOpcode:
        return buy(Payload);
    case SellOpcode:
        return sell(Payload);
    case CloseNpcTradeOpcode:
        // The client closed the trade itself, so only the flag is cleared and nothing is sent
        // back.
        m_NpcTradeOpen = false;
        m_Report(QStringLiteral("closed npc trade"));
        return true;
    case TradeObjectOpcode:
        return offerTrade(Payload);
    case AcceptTradeOpcode:
        endTrade(true);
        return true;
    case RejectTradeOpcode:
        endTrade(false);
        return true;
    case CloseContainerOpcode:
    {
        // Payload is just the container id; an id that is not open erases nothing.
        TPayloadReader reader(Payload);
        const auto containerId = reader.u8();
        if (reader.ok())
        {
            m_OpenContainers.erase(containerId);
        }
        // The world answers the close itself.
        return false;
    }
    default:
        return false;
    }
}

// Payload: x, y, a skipped byte, type id, a skipped byte, then the container id the client wants.
// Only a use of the backpack in the back slot is handled; any other use returns false.
bool TTestWorldBelongings::openBackpack(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const auto x = reader.u16();
    const auto y = reader.u16();
    reader.u8();
    const auto typeId = reader.u16();
    reader.u8();
    const auto containerId = reader.u8();
    if (!reader.ok() || x != NotOnTheMapX || y != BackSlot || typeId != belongingKind::Backpack ||
        m_Inventory.count(BackSlot) == 0)
    {
        return false;
    }
    m_OpenContainers[containerId] = EHolder::Backpack;
    sendContainer(containerId);
    m_Report(QStringLiteral("opened backpack as container %1").arg(containerId));
    return true;
}

// Splits a wire position into a map position, an inventory slot or a container slot, following the
// rule given at NotOnTheMapX.
TTestWorldBelongings::TPlace TTestWorldBelongings::placeOf(std::uint16_t X, std::uint16_t Y, std::uint8_t Z)
{
    TPlace place;
    if (X != NotOnTheMapX)
    {
        place.onMap = true;
        place.x = X;
        place.y = Y;
        place.z = Z;
    }
    else if (Y >= FirstContainerY)
    {
        place.containerId = static_cast<std::uint8_t>(Y - FirstContainerY);
        place.slot = Z;
    }
    else
    {
        place.inventory = true;
        place.slot = static_cast<std::uint8_t>(Y);
    }
    return place;
}

// Gives the backpack or chest vector shown under the id, or nullptr if the id is not open.
std::vector<TTestWorldBelongings::TThing>* TTestWorldBelongings::contentsOfContainer(std::uint8_t ContainerId)
{
    const auto Found = m_OpenContainers.find(ContainerId);
    if (Found == m_OpenContainers.end())
    {
        return nullptr;
    }
    return Found->second == EHolder::Backpack ? &m_Backpack : &m_Chest;
}

// Payload: from x, y, z, type id, a skipped byte, to x, y, z, and a count. Every refusal returns
// true, so a refused move is still consumed.
bool TTestWorldBelongings::moveObject(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const auto fromX = reader.u16();
    const auto fromY = reader.u16();
    const auto fromZ = reader.u8();
    const auto typeId = reader.u16();
    reader.u8();
    const auto toX = reader.u16();
    const auto toY = reader.u16();
    const auto toZ = reader.u8();
    const auto count = reader.u8();
    if (!reader.ok())
    {
        return false;
    }
    const TPlace from = placeOf(fromX, fromY, fromZ);
    const TPlace to = placeOf(toX, toY, toZ);
    const QString source =
        describePlace(from.inventory, from.onMap, from.containerId, from.slot, from.x, from.y, from.z);
    const QString destination =
        describePlace(to.inventory, to.onMap, to.containerId, to.slot, to.x, to.y, to.z);
    // Everything is checked before anything moves, so that a refused move leaves the object where
    // it was.
    std::vector<TThing>* pSource = nullptr;
    // Without a pick-up callback, moves off the map are left to the caller.
    if (from.onMap)
    {
        if (!m_MapFields.pickUpRefusal)
        {
            return false;
        }
        if (const std::optional<QString> refusal =
                m_MapFields.pickUpRefusal({from.x, from.y, from.z}, typeId))
        {
            refuseMove(typeId, destination, *refusal);
            return true;
        }
    }
    else if (from.inventory)
    {
        // The inventory slot must still hold an object of the type the client names.
        const auto Found = m_Inventory.find(from.slot);
        if (Found == m_Inventory.end() || Found->second.typeId != typeId)
        {
            m_Report(QStringLiteral("refused move of %1 from inventory %2").arg(typeId).arg(from.slot));
            return true;
        }
    }
    else
    {
        // The source container must be open and hold the named type at that slot.
        pSource = contentsOfContainer(from.containerId);
        if (pSource == nullptr || from.slot >= pSource->size() || (*pSource)[from.slot].typeId != typeId)
        {
            m_Report(QStringLiteral("refused move of %1 from container %2 slot %3")
                         .arg(typeId)
                         .arg(from.containerId)
                         .arg(from.slot));
            return true;
        }
    }
    std::vector<TThing>* pDestination = nullptr;
    if (to.onMap)
    {
        // Without a drop callback, every drop onto the map is refused with a fixed text.
        const std::optional<QString> refusal =
            m_MapFields.dropRefusal ? m_MapFields.dropRefusal({to.x, to.y, to.z})
                                    : std::optional<QString>(QStringLiteral("You cannot throw there."));
        if (refusal)
        {
            refuseMove(typeId, destination, *refusal);
            return true;
        }
    }
    else if (!to.inventory)
    {
        pDestination = contentsOfContainer(to.containerId);
        // A full container still takes a stackable type that already has a stack in it.
        const bool joinsAStack = pDestination != nullptr && isCumulativeBelonging(typeId) &&
                                 std::any_of(pDestination->begin(), pDestination->end(),
                                             [&](const TThing& Thing) { return Thing.typeId == typeId; });
        if (pDestination == nullptr || (pDestination->size() >= ContainerCapacity && !joinsAStack))
        {
            refuseMove(typeId, destination, QStringLiteral("There is not enough room."));
            return true;
        }
    }
    // Take the pieces out of where they are.
    TThing taken;
    if (from.onMap)
    {
        // The map callback decides how many pieces are taken and returns them.
        taken = m_MapFields.pickUp({from.x, from.y, from.z}, count);
    }
    else if (from.inventory)
    {
        // An inventory slot always gives up its whole object, whatever the count asks for.
        taken = m_Inventory[from.slot];
        m_Inventory.erase(from.slot);
        m_Send({test::makeDeleteInventory(from.slot)});
    }
    else
    {
        TThing& sourceThing = (*pSource)[from.slot];
        taken = sourceThing;
        // A partial move splits the stack: from 30 coins a count of 10 moves 10 and leaves 20; a
        // count of 255 or of at least the stack size moves the whole stack.
        if (isCumulativeBelonging(typeId) && count != WholeStack && count < sourceThing.count)
        {
            taken.count = count;
            sourceThing.count = static_cast<std::uint8_t>(sourceThing.count - count);
        }
        else
        {
            pSource->erase(pSource->begin() + from.slot);
        }
    }
    // Put them where they go.
    if (to.onMap)
    {
        m_MapFields.drop({to.x, to.y, to.z}, taken);
    }
    else if (to.inventory)
    {
        m_Inventory[to.slot] = taken;
        sendInventorySlot(to.slot);
    }
    else
    {
        // Finds the first stack of the same stackable type; non-stackable things never match.
        auto same = std::find_if(pDestination->begin(), pDestination->end(),
                                 [&](const TThing& Thing)
                                 { return isCumulativeBelonging(typeId) && Thing.typeId == typeId; });
        // Merges only while the sum stays at or below 100: 95 coins plus 10 gives a new stack
        // instead.
        if (same != pDestination->end() && same->count + taken.count <= MostPiecesInAStack)
        {
            same->count = static_cast<std::uint8_t>(same->count + taken.count);
        }
        else
        {
            // New objects go in front, shifting every other slot up by one.
            pDestination->insert(pDestination->begin(), taken);
        }
    }
    // Coins may have entered or left the backpack, so the open containers, the goods list and the
    // purse balances are all sent again.
    resendOpenContainers();
    sendMoneyAndGoods();
    // A non-stackable thing has count 0 but is reported as one piece.
    const int Pieces = taken.count == 0 ? 1 : taken.count;
    m_Report(QStringLiteral("moved %1 of %2 from %3 to %4").arg(Pieces).arg(typeId).arg(source, destination));
    return true;
}

void TTestWorldBelongings::refuseMove(std::uint16_t TypeId, const QString& Destination, const QString& Text)
{
    // The refusal text reaches the player in the status line, and nothing has moved.
    m_Send({test::makeTextMessage(RefusalMessageMode, Text.toStdString())});
    m_Report(QStringLiteral("refused move of %1 to %2: %3").arg(TypeId).arg(Destination, Text));
}

// Like the three-argument thingAt, but gives nothing when the object there is of another type.
std::optional<TTestWorldBelongings::TThing>
TTestWorldBelongings::thingAt(std::uint16_t X, std::uint16_t Y, std::uint8_t Z, std::uint16_t TypeId)
{
    std::optional<TThing> found = thingAt(X, Y, Z);
    if (found && found->typeId != TypeId)
    {
        found.reset();
    }
    return found;
}

// Side 0 is the player's single offered thing at index 0; side 1 is the partner's fixed offer.
// Nothing is given while no offer is pending.
std::optional<TTestWorldBelongings::TThing> TTestWorldBelongings::tradedThing(std::uint8_t Side,
                                                                              std::uint8_t Index) const
{
    if (!m_OfferedThing)
    {
        return std::nullopt;
    }
    if (Side == 0)
    {
        return Index == 0 ? std::optional<TThing>(m_OfferedThing->second) : std::nullopt;
    }
    return Side == 1 && Index < std::size(PartnerOffer) ? std::optional<TThing>(PartnerOffer[Index])
                                                        : std::nullopt;
}

// Only inventory and open-container places are looked up; a map place or an empty slot gives
// nothing.
std::optional<TTestWorldBelongings::TThing> TTestWorldBelongings::thingAt(std::uint16_t X, std::uint16_t Y,
                                                                          std::uint8_t Z)
{
    const TPlace place = placeOf(X, Y, Z);
    std::optional<TThing> found;
    if (place.inventory && m_Inventory.count(place.slot) != 0)
    {
        found = m_Inventory[place.slot];
    }
    else if (std::vector<TThing>* pContents = contentsOfContainer(place.containerId);
             !place.onMap && !place.inventory && pContents != nullptr && place.slot < pContents->size())
    {
        found = (*pContents)[place.slot];
    }
    return found;
}

QString TTestWorldBelongings::tradedGoodsText()
{
    // Joins names as "a, b and c"; one name stands alone and an empty list gives an empty string.
    const auto listed = [](const QStringList& Names)
    {
        return Names.size() < 2 ? Names.join(QString())
                                : Names.mid(0, Names.size() - 1).join(QStringLiteral(", ")) +
                                      QStringLiteral(" and ") + Names.constLast();
    };
    QStringList sold;
    QStringList bought;
    for (const TShopGood& Good : ShopGoods)
    {
        sold.append(QStringLiteral("a {%1}").arg(QLatin1String(Good.name)));
        if (Good.sellPrice != 0)
        {
            bought.append(QStringLiteral("a %1").arg(QLatin1String(Good.name)));
        }
    }
    return QStringLiteral("I sell %1, and I buy %2.").arg(listed(sold), listed(bought));
}

std::optional<QString> TTestWorldBelongings::goodText(const QString& Keyword)
{
    for (const TShopGood& Good : ShopGoods)
    {
        if (Keyword != QLatin1String(Good.name))
        {
            continue;
        }
        QString text = QStringLiteral("A %1 costs %2 gold").arg(QLatin1String(Good.name)).arg(Good.buyPrice);
        if (Good.sellPrice != 0)
        {
            text += QStringLiteral("; I pay %1 gold for one").arg(Good.sellPrice);
        }
        return text + QStringLiteral(". Ask me to {trade}.");
    }
    return std::nullopt;
}

// Sends the full contents again for every open id, so one vector shown under two ids is sent
// twice.
void TTestWorldBelongings::resendOpenContainers()
{
    for (const auto& [ContainerId, Holder] : m_OpenContainers)
    {
        sendContainer(ContainerId);
    }
}

// Sends every shop good with both prices, then the player's goods and balances, so the trade
// window opens with current money.
void TTestWorldBelongings::openNpcTrade()
{
    tradeWire::GameserverMessage offer;
    auto* pOffer = tradeMessage<tradeWire::GameserverMessageNPCOffer>(
        offer, tradeWire::GAMESERVER_MESSAGE_TYPE_NPC_OFFER);
    pOffer->set_npc_name(TraderName);
    for (const TShopGood& Good : ShopGoods)
    {
        tradeWire::NPCOffer* pEntry = pOffer->add_offers();
        *pEntry->mutable_object() = test::makeObject(Good.typeId);
        pEntry->set_name(Good.name);
        pEntry->set_weight(Good.weight);
        pEntry->set_sell_price(Good.sellPrice);
        pEntry->set_buy_price(Good.buyPrice);
    }
    m_Send({offer});
    sendMoneyAndGoods();
    m_NpcTradeOpen = true;
    m_Report(QStringLiteral("opened npc trade"));
}

void TTestWorldBelongings::closeNpcTrade()
{
    // Nothing is sent when the client has no NPC trade open.
    if (!m_NpcTradeOpen)
    {
        m_Report(QStringLiteral("no npc trade to close"));
        return;
    }
    tradeWire::GameserverMessage close;
    tradeMessage<tradeWire::GameserverMessageCloseNPCTrade>(
        close, tradeWire::GAMESERVER_MESSAGE_TYPE_CLOSE_NPC_TRADE);
    m_Send({close});
    m_NpcTradeOpen = false;
    m_Report(QStringLiteral("the world closed npc trade"));
}

// Counts only the backpack's contents, by type, with each non-stackable thing as one piece; the
// map keeps the types sorted by id.
void TTestWorldBelongings::sendMoneyAndGoods()
{
    std::map<std::uint16_t, std::uint32_t> counts;
    for (const TThing& Thing : m_Backpack)
    {
        counts[Thing.typeId] += Thing.count == 0 ? 1u : Thing.count;
    }
    tradeWire::GameserverMessage goods;
    auto* pGoods = tradeMessage<tradeWire::GameserverMessagePlayerGoods>(
        goods, tradeWire::GAMESERVER_MESSAGE_TYPE_PLAYER_GOODS);
    for (const auto& [TypeId, Count] : counts)
    {
        tradeWire::InventoryTypeInfo* pEntry = pGoods->add_goods();
        pEntry->set_type_id(TypeId);
        pEntry->set_amount(Count);
    }
    // The goods and the purse balances go out in one send, goods first.
    test::TServerMessages messages{goods};
    const test::TServerMessages balances = m_Purse.balanceMessages();
    messages.insert(messages.end(), balances.begin(), balances.end());
    m_Send(messages);
}

// All or nothing: the pieces are counted first, and nothing is taken unless there are enough.
// Stacks are then taken front to back, the last one split, so from stacks of 30 and 50 coins,
// taking 40 removes the first and leaves 40 in the second.
bool TTestWorldBelongings::takeFromBackpack(std::uint16_t TypeId, int Pieces)
{
    int available = 0;
    for (const TThing& Thing : m_Backpack)
    {
        available += Thing.typeId == TypeId ? (Thing.count == 0 ? 1 : Thing.count) : 0;
    }
    if (available < Pieces)
    {
        return false;
    }
    for (auto it = m_Backpack.begin(); it != m_Backpack.end() && Pieces > 0;)
    {
        if (it->typeId != TypeId)
        {
            ++it;
            continue;
        }
        const int Here = it->count == 0 ? 1 : it->count;
        if (Here <= Pieces)
        {
            Pieces -= Here;
            it = m_Backpack.erase(it);
        }
        else
        {
            it->count = static_cast<std::uint8_t>(Here - Pieces);
            Pieces = 0;
        }
    }
    return true;
}

void TTestWorldBelongings::putIntoBackpack(const TThing& Thing)
{
    // Existing stacks of the type are topped up to 100 first, then new stacks of at most 100 go in
    // front while there is room: 25 coins added to a stack of 95 make it 100 plus a new stack of
    // 20.
    if (isCumulativeBelonging(Thing.typeId))
    {
        int pieces = Thing.count;
        for (TThing& Stack : m_Backpack)
        {
            if (Stack.typeId == Thing.typeId && Stack.count < MostPiecesInAStack)
            {
                const int Added = std::min(pieces, MostPiecesInAStack - Stack.count);
                Stack.count = static_cast<std::uint8_t>(Stack.count + Added);
                pieces -= Added;
            }
        }
        while (pieces > 0 && m_Backpack.size() < ContainerCapacity)
        {
            const int Added = std::min<int>(pieces, MostPiecesInAStack);
            m_Backpack.insert(m_Backpack.begin(), {Thing.typeId, static_cast<std::uint8_t>(Added)});
            pieces -= Added;
        }
        return;
    }
    // A non-stackable thing needs a free place in the backpack.
    if (m_Backpack.size() < ContainerCapacity)
    {
        m_Backpack.insert(m_Backpack.begin(), Thing);
    }
}

// Payload: type id, a skipped byte, the amount, then two skipped bytes.
bool TTestWorldBelongings::buy(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const auto typeId = reader.u16();
    reader.u8();
    const auto amount = reader.u8();
    reader.u8();
    reader.u8();
    const TShopGood* pGood = shopGood(typeId);
    if (!reader.ok() || pGood == nullptr || pGood->buyPrice == 0 || amount == 0)
    {
        return false;
    }
    // Computed in 64 bits, so a large price times an amount of up to 255 cannot overflow.
    const std::uint64_t Price = std::uint64_t{pGood->buyPrice} * amount;
    // A shopkeeper takes the coins the player carries before the bank's.
    if (!m_Purse.pay(Price, TTestWorldPurse::EPayFirst::Carried))
    {
        m_Report(QStringLiteral("refused buying %1 of %2").arg(amount).arg(typeId));
        return true;
    }
    // A stackable good arrives as one count, split into stacks by putIntoBackpack; other goods
    // arrive as separate pieces, so buying 3 books for 75 gold adds 3 book entries.
    if (isCumulativeBelonging(typeId))
    {
        putIntoBackpack({typeId, amount});
    }
    else
    {
        for (int piece = 0; piece < amount; ++piece)
        {
            putIntoBackpack({typeId, 0});
        }
    }
    resendOpenContainers();
    sendMoneyAndGoods();
    m_Report(QStringLiteral("bought %1 of %2 for %3").arg(amount).arg(typeId).arg(Price));
    return true;
}

// Payload: type id, a skipped byte, the amount, then one skipped byte.
bool TTestWorldBelongings::sell(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const auto typeId = reader.u16();
    reader.u8();
    const auto amount = reader.u8();
    reader.u8();
    const TShopGood* pGood = shopGood(typeId);
    if (!reader.ok() || pGood == nullptr || pGood->sellPrice == 0 || amount == 0)
    {
        return false;
    }
    // The pieces leave the backpack before any money moves, and none leave when there are too few.
    if (!takeFromBackpack(typeId, amount))
    {
        m_Report(QStringLiteral("refused selling %1 of %2").arg(amount).arg(typeId));
        return true;
    }
    // The shopkeeper's money goes to the bank, not the backpack: selling 2 rings deposits 40 gold.
    const std::uint64_t Price = std::uint64_t{pGood->sellPrice} * amount;
    m_Purse.depositInBank(Price);
    resendOpenContainers();
    sendMoneyAndGoods();
    m_Report(QStringLiteral("sold %1 of %2 for %3").arg(amount).arg(typeId).arg(Price));
    return true;
}

// Payload: x, y, z, type id, a skipped byte, then the partner's id. A new offer replaces any
// pending one.
bool TTestWorldBelongings::offerTrade(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const auto x = reader.u16();
    const auto y = reader.u16();
    const auto z = reader.u8();
    const auto typeId = reader.u16();
    reader.u8();
    const auto partnerId = reader.u32();
    if (!reader.ok())
    {
        return false;
    }
    TPlace place = placeOf(x, y, z);
    TThing offered{typeId, 0};
    if (place.inventory)
    {
        const auto Found = m_Inventory.find(place.slot);
        if (Found == m_Inventory.end() || Found->second.typeId != typeId)
        {
            // A mismatched inventory slot ends the request silently, with no text and no trade.
            return true;
        }
        offered = Found->second;
    }
    else if (!place.onMap)
    {
        std::vector<TThing>* pSource = contentsOfContainer(place.containerId);
        if (pSource == nullptr || place.slot >= pSource->size() || (*pSource)[place.slot].typeId != typeId)
        {
            return true;
        }
        offered = (*pSource)[place.slot];
        // The holder is kept along with the place so the later check finds the same vector even if
        // this container id is closed.
        place.holder = m_OpenContainers.at(place.containerId);
    }
    else
    {
        // An object on the map is offered as it lies there, the whole stack, when the player
        // could pick it up.
        const test::TWireCoordinate position{place.x, place.y, place.z};
        const std::optional<QString> refusal =
            m_MapFields.pickUpRefusal ? m_MapFields.pickUpRefusal(position, typeId)
                                      : std::optional<QString>(QStringLiteral("Sorry, not possible."));
        if (refusal)
        {
            m_Send({test::makeTextMessage(RefusalMessageMode, refusal->toStdString())});
            m_Report(QStringLiteral("refused trade of %1: %2").arg(typeId).arg(*refusal));
            return true;
        }
        // The top thing is the one offered, with its full count.
        offered = *m_MapFields.topThing(position);
    }
    // The place and thing are kept so endTrade can check that the thing has not moved.
    m_OfferedThing = std::make_pair(place, offered);
    tradeWire::GameserverMessage own;
    auto* pOwn =
        tradeMessage<tradeWire::GameserverMessageOwnOffer>(own, tradeWire::GAMESERVER_MESSAGE_TYPE_OWN_OFFER);
    pOwn->set_player_name(m_PlayerName);
    *pOwn->add_objects() = wireObject(offered);
    tradeWire::GameserverMessage counter;
    auto* pCounter = tradeMessage<tradeWire::GameserverMessageCounterOffer>(
        counter, tradeWire::GAMESERVER_MESSAGE_TYPE_COUNTER_OFFER);
    pCounter->set_player_name(TradePartnerName);
    for (const TThing& Thing : PartnerOffer)
    {
        *pCounter->add_objects() = wireObject(Thing);
    }
    m_Send({own, counter});
    // The partner id is logged in hexadecimal.
    m_Report(QStringLiteral("trade %1 with %2").arg(typeId).arg(partnerId, 0, 16));
    return true;
}

// Requires a pending offer. A map offer must still be on top with the same type and count and
// still be allowed to be picked up; inventory and container offers check only the type at the
// recorded slot, so an insert in front of a container offer makes the check fail.
bool TTestWorldBelongings::isOfferedThingInPlace() const
{
    const auto& [Place, Offered] = *m_OfferedThing;
    if (Place.onMap)
    {
        const test::TWireCoordinate position{Place.x, Place.y, Place.z};
        const std::optional<TThing> top = m_MapFields.topThing(position);
        return top && top->typeId == Offered.typeId && top->count == Offered.count &&
               !m_MapFields.pickUpRefusal(position, Offered.typeId);
    }
    if (Place.inventory)
    {
        const auto Found = m_Inventory.find(Place.slot);
        return Found != m_Inventory.end() && Found->second.typeId == Offered.typeId;
    }
    const std::vector<TThing>& contents = contentsOf(Place.holder);
    return Place.slot < contents.size() && contents[Place.slot].typeId == Offered.typeId;
}

void TTestWorldBelongings::endTrade(bool Accepted)
{
    // With no offer pending, nothing is sent.
    if (!m_OfferedThing)
    {
        return;
    }
    const bool InPlace = isOfferedThingInPlace();
    const auto [Place, Offered] = *m_OfferedThing;
    // The offer is cleared before the outcome, so accepting, rejecting and failing all end it.
    m_OfferedThing.reset();
    if (Accepted && InPlace)
    {
        // The partner accepts at once: the objects change hands, the offered one leaving the one
        // place it lay.
        if (Place.onMap)
        {
            // The whole stack leaves the map, as it was offered.
            m_MapFields.pickUp({Place.x, Place.y, Place.z}, WholeStack);
        }
        else if (Place.inventory)
        {
            m_Inventory.erase(Place.slot);
            m_Send({test::makeDeleteInventory(Place.slot)});
        }
        else
        {
            std::vector<TThing>& source = contentsOf(Place.holder);
            source.erase(source.begin() + Place.slot);
        }
        // The partner's offer goes into the backpack, its coins included.
        for (const TThing& Thing : PartnerOffer)
        {
            putIntoBackpack(Thing);
        }
        resendOpenContainers();
        // The partner's coins are carried gold now: the purse announces it.
        m_Send(m_Purse.balanceMessages());
    }
    tradeWire::GameserverMessage close;
    tradeMessage<tradeWire::GameserverMessageCloseTrade>(close,
                                                         tradeWire::GAMESERVER_MESSAGE_TYPE_CLOSE_TRADE);
    // An accepted trade whose thing has moved gives nothing either way; the status line tells the
    // player, and then the trade closes.
    if (Accepted && !InPlace)
    {
        // A trade the world ends is never ended unseen: the player is told why, as he is of a
        // refused move.
        m_Send({test::makeTextMessage(RefusalMessageMode, TradeCancelledText), close});
        m_Report(QStringLiteral("trade failed: %1 has moved").arg(Offered.typeId));
        return;
    }
    m_Send({close});
    m_Report(Accepted ? QStringLiteral("traded with %1").arg(TradePartnerName)
                      : QStringLiteral("trade rejected"));
}

// Stackable objects carry their count on the wire; other objects carry only their type.
protobuf::protocol::AppearanceInstance TTestWorldBelongings::wireObject(const TThing& Thing)
{
    return isCumulativeBelonging(Thing.typeId) ? test::makeCumulativeObject(Thing.typeId, Thing.count)
                                               : test::makeObject(Thing.typeId);
}

// Sends nothing for an id that is not open; otherwise sends the holder's whole contents again with
// ContainerCapacity as its size.
void TTestWorldBelongings::sendContainer(std::uint8_t ContainerId)
{
    const auto Found = m_OpenContainers.find(ContainerId);
    if (Found == m_OpenContainers.end())
    {
        return;
    }
    const bool Backpack = Found->second == EHolder::Backpack;
    std::vector<protobuf::protocol::AppearanceInstance> objects;
    for (const TThing& Thing : Backpack ? m_Backpack : m_Chest)
    {
        objects.push_back(wireObject(Thing));
    }
    m_Send({test::makeOpenContainer(ContainerId, Backpack ? belongingKind::Backpack : belongingKind::Chest,
                                    Backpack ? "backpack" : "chest", ContainerCapacity, objects)});
}

// An empty slot sends nothing, so a slot the client should clear needs makeDeleteInventory
// instead.
void TTestWorldBelongings::sendInventorySlot(std::uint8_t Slot)
{
    const auto Found = m_Inventory.find(Slot);
    if (Found != m_Inventory.end())
    {
        m_Send({test::makeSetInventory(Slot, wireObject(Found->second))});
    }
}

} // namespace quelm::testworld
