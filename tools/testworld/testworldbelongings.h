#pragma once

#include "support/servermessagescenarios.h"
#include "testworldpurse.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quelm::testworld
{

// What the player carries and what lies in the chest: a backpack on the back with a stack of coins
// and single objects, opened by using it; objects move between the open containers, the inventory
// and the map as the client asks, and every move is reported.
class TTestWorldBelongings
{
public:
    // One object of a container or inventory slot; count 0 for a single object.
    struct TThing
    {
        std::uint16_t typeId = 0;
        std::uint8_t count = 0;
    };
    using TSend = std::function<void(const test::TServerMessages& Messages)>;
    using TReport = std::function<void(const QString& Line)>;
    // The map's side of a move, which the world keeps: why a field takes no object or gives none
    // up (nothing when it does), and putting an object there or taking pieces of its top object.
    struct TMapFields
    {
        std::function<std::optional<QString>(const test::TWireCoordinate& Position)> dropRefusal;
        std::function<void(const test::TWireCoordinate& Position, const TThing& Thing)> drop;
        std::function<std::optional<QString>(const test::TWireCoordinate& Position, std::uint16_t TypeId)>
            pickUpRefusal;
        std::function<TThing(const test::TWireCoordinate& Position, std::uint8_t Count)> pickUp;
        // What lies on top of the field, for an offer of it in a trade.
        std::function<std::optional<TThing>(const test::TWireCoordinate& Position)> topThing;
    };

    static constexpr std::uint8_t BackSlot = 3;
    static constexpr std::uint8_t ContainerCapacity = 8;
    // The coins in the backpack at the start, the gold the player carries.
    static constexpr std::uint8_t BackpackCoins = 37;
    // The player who stands near the start, trades with whoever asks and accepts every trade.
    static constexpr std::uint32_t TradePartnerId = 0x10000301;
    static constexpr const char* TradePartnerName = "Tia";
    static constexpr const char* TraderName = "Tom";
    // What the player is told when the world ends a trade because the offered object has moved.
    static constexpr const char* TradeCancelledText =
        "The trade was cancelled: the offered object has moved.";

    TTestWorldBelongings(TSend Send, TReport Report, TTestWorldPurse& Purse);

    // The inventory as the player of that name enters the world.
    void sendAll(const std::string& PlayerName);
    // Opens the chest as the container of that id.
    void openChest(std::uint8_t ContainerId);
    // Closes every window that shows the chest, as when the player walks out of its reach; nothing
    // when none does.
    void closeChest();
    // The shopkeeper's goods and what he buys, with the player's money and goods.
    void openNpcTrade();
    // The shopkeeper ends the trade, as at the player's farewell; a farewell without a trade open
    // ends nothing.
    void closeNpcTrade();
    void useMapFields(TMapFields MapFields) { m_MapFields = std::move(MapFields); }
    // The object of that type in the inventory slot or open container's slot the client addresses
    // (x 0xFFFF), for a look at it; nothing when it is not there.
    std::optional<TThing> thingAt(std::uint16_t X, std::uint16_t Y, std::uint8_t Z, std::uint16_t TypeId);
    // Whatever lies in that inventory slot or open container's slot.
    std::optional<TThing> thingAt(std::uint16_t X, std::uint16_t Y, std::uint8_t Z);
    // An object of the open player trade: side 0 the player's offer, 1 the partner's; nothing when
    // no trade is open or the index is beyond its objects.
    std::optional<TThing> tradedThing(std::uint8_t Side, std::uint8_t Index) const;
    // What the shopkeeper tells the player he trades, with a keyword for each good.
    static QString tradedGoodsText();
    // The shopkeeper's answer to the name of one of his goods; nothing for anything else.
    static std::optional<QString> goodText(const QString& Keyword);
    // Opening the backpack, moving objects out of and into containers and the inventory, closing;
    // false for every other message.
    bool handleClientMessage(std::uint8_t Opcode, const QByteArray& Payload);

private:
    enum class EHolder
    {
        Backpack,
        Chest,
    };
    struct TPlace
    {
        bool inventory = false;
        bool onMap = false;
        std::uint8_t containerId = 0;
        // What the container window showed when the object was offered from it: the object stays
        // in that container when its window closes.
        EHolder holder = EHolder::Backpack;
        std::uint8_t slot = 0;
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        std::uint8_t z = 0;
    };

    bool openBackpack(const QByteArray& Payload);
    bool moveObject(const QByteArray& Payload);
    void refuseMove(std::uint16_t TypeId, const QString& Destination, const QString& Text);
    bool buy(const QByteArray& Payload);
    bool sell(const QByteArray& Payload);
    bool offerTrade(const QByteArray& Payload);
    void endTrade(bool Accepted);
    void sendMoneyAndGoods();
    // Takes pieces of a type out of the backpack, whole stacks first; false when too few are there.
    bool takeFromBackpack(std::uint16_t TypeId, int Pieces);
    void putIntoBackpack(const TThing& Thing);
    void resendOpenContainers();
    std::vector<TThing>* contentsOfContainer(std::uint8_t ContainerId);
    std::vector<TThing>& contentsOf(EHolder Holder)
    {
        return Holder == EHolder::Backpack ? m_Backpack : m_Chest;
    }
    const std::vector<TThing>& contentsOf(EHolder Holder) const
    {
        return Holder == EHolder::Backpack ? m_Backpack : m_Chest;
    }
    void sendContainer(std::uint8_t ContainerId);
    void sendInventorySlot(std::uint8_t Slot);
    static TPlace placeOf(std::uint16_t X, std::uint16_t Y, std::uint8_t Z);
    static protobuf::protocol::AppearanceInstance wireObject(const TThing& Thing);
    // Whether the offered object still lies where it was offered from, as it was offered: a
    // container whose window has closed still holds it.
    bool isOfferedThingInPlace() const;

    TSend m_Send;
    TReport m_Report;
    TTestWorldPurse& m_Purse;
    TMapFields m_MapFields;
    std::vector<TThing> m_Backpack;
    std::vector<TThing> m_Chest;
    std::map<std::uint8_t, TThing> m_Inventory;
    std::map<std::uint8_t, EHolder> m_OpenContainers;
    std::string m_PlayerName;
    bool m_NpcTradeOpen = false;
    // The object the player offered: where it lies and what it is.
    std::optional<std::pair<TPlace, TThing>> m_OfferedThing;
};

} // namespace quelm::testworld
