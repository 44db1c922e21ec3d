// The market, shop, prey, imbuing, quest and resource messages.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/checkedwireenum.h"
#include "quelmshared/iodevicereader.h"

#include <QtCore/QDebug>

#include <limits>

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

namespace
{

// These two browse targets at the top of the u16 range select the player's own offers or history.
// Any other target is a type id, and the choice changes the layout that readMarketOffer reads.
constexpr std::uint16_t BrowseOwnOffers = 0xFFFE;
constexpr std::uint16_t BrowseOwnHistory = 0xFFFF;

} // namespace

void TProtobufServerMessageTranslator::readShopCreditBalance(pb::ShopCreditBalance& Balance)
{
    // Both u32 values are reinterpreted as signed, so for example 0xFFFFFFFF becomes -1.
    Balance.set_total_balance(static_cast<std::int32_t>(readU32()));
    Balance.set_confirmed_balance(static_cast<std::int32_t>(readU32()));
}

void TProtobufServerMessageTranslator::readCreditBalanceMessage(pb::GameserverMessageCreditBalance& Message)
{
    // Without the flag no balance follows on the wire and the balance field stays unset.
    const bool balanceValid = readBool();
    Message.set_balance_valid(balanceValid);
    if (balanceValid)
    {
        readShopCreditBalance(*Message.mutable_balance());
    }
}

void TProtobufServerMessageTranslator::readIngameShopErrorMessage(
    pb::GameserverMessageIngameShopError& Message)
{
    Message.set_error_type(checkedWireEnum<pb::ShopErrorType>(readU8(), pb::ShopErrorType_IsValid));
    // The error type byte is followed by a free text message.
    readString(EServerString::Text, Message.mutable_message());
}

void TProtobufServerMessageTranslator::readRequestPurchaseDataMessage(
    pb::GameserverMessageRequestPurchaseData& Message)
{
    Message.set_offer_id(readU32());
    Message.set_service_type(checkedWireEnum<pb::StoreServiceType>(readU8(), pb::StoreServiceType_IsValid));
}

void TProtobufServerMessageTranslator::readPreyFreeListRerollAvailabilityMessage(
    pb::GameserverMessagePreyFreeListRerollAvailability& Message)
{
    Message.set_prey_slot(readU8());
    // The slot byte is followed by a u16 count of minutes.
    Message.set_minutes_until_free_reroll(readU16());
}

void TProtobufServerMessageTranslator::readPreyTimeLeftMessage(pb::GameserverMessagePreyTimeLeft& Message)
{
    Message.set_prey_slot(readU8());
    Message.set_seconds_left(readU16());
}

void TProtobufServerMessageTranslator::readPreyMonster(pb::PreyMonster& Monster)
{
    readString(EServerString::Name, Monster.mutable_name());
    // The outfit follows the name directly, with no count or flag between them.
    readOutfit(*Monster.mutable_outfit());
}

void TProtobufServerMessageTranslator::readPreyDataMessage(pb::GameserverMessagePreyData& Message)
{
    Message.set_prey_slot(readU8());
    // The raw byte drives the switch below even when it is not a valid PreyState, so an unknown
    // state reaches the default case and reads nothing more.
    const std::uint8_t state = readU8();
    // A state this client does not know carries no fields of its own: the field stays unset and
    // only the reroll time follows.
    if (pb::PreyState_IsValid(state))
    {
        Message.set_state(static_cast<pb::PreyState>(state));
    }
    else
    {
        qWarning() << "Prey data with the unknown state" << state << "is read without its state";
    }
    // This lambda is shared by both selection states: a u8 count, then monsters of at least 6
    // bytes each.
    const auto readMonsters = [this, &Message]()
    {
        // A name and the short outfit form.
        readCountedList<std::uint8_t>(*Message.mutable_monsters(), 6,
                                      [this](pb::PreyMonster& Monster) { readPreyMonster(Monster); });
    };
    switch (state)
    {
    case pb::PREY_STATE_LOCKED:
        // A locked slot carries only this unlock option byte.
        Message.set_unlock_option(
            checkedWireEnum<pb::PreyUnlockOption>(readU8(), pb::PreyUnlockOption_IsValid));
        break;
    case pb::PREY_STATE_ACTIVE:
        // An active slot has exactly one monster, read without a count, followed by the bonus
        // type, the u16 value, the grade and the u16 seconds left.
        readPreyMonster(*Message.add_monsters());
        Message.set_bonus_type(checkedWireEnum<pb::PreyBonusType>(readU8(), pb::PreyBonusType_IsValid));
        Message.set_bonus_value(readU16());
        Message.set_bonus_grade(readU8());
        Message.set_seconds_left(readU16());
        break;
    case pb::PREY_STATE_SELECTION:
        readMonsters();
        break;
    case pb::PREY_STATE_SELECTION_CHANGE_MONSTER:
        // The change-monster state repeats the active bonus fields before a counted monster list,
        // but it has no seconds left.
        Message.set_bonus_type(checkedWireEnum<pb::PreyBonusType>(readU8(), pb::PreyBonusType_IsValid));
        Message.set_bonus_value(readU16());
        Message.set_bonus_grade(readU8());
        readMonsters();
        break;
    default:
        break;
    }
    // This is read after every case, including unknown states. For example, the selection state
    // reads the slot, the state, the count, the monsters, then these two bytes.
    Message.set_minutes_until_free_reroll(readU16());
}

void TProtobufServerMessageTranslator::readPreyListRerollPriceMessage(
    pb::GameserverMessagePreyListRerollPrice& Message)
{
    Message.set_price(readU32());
}

void TProtobufServerMessageTranslator::readImbuementData(pb::ImbuementData& Imbuement)
{
    Imbuement.set_id(readU32());
    // Name and group are Line strings, while the description between them is a Text string.
    readString(EServerString::Line, Imbuement.mutable_name());
    readString(EServerString::Text, Imbuement.mutable_description());
    readString(EServerString::Line, Imbuement.mutable_group());
    Imbuement.set_icon_id(readU16());
    Imbuement.set_duration(readU32());
    Imbuement.set_premium_only(readBool());
    // Each astral source is 6 bytes at least: a u16 type, an empty name's length and a u16 amount.
    // Type and amount go on the nested object, and the name goes on the source.
    readCountedList<std::uint8_t>(*Imbuement.mutable_astral_sources(), 6,
                                  [this](pb::ImbuementAstralSource& Source)
                                  {
                                      pb::InventoryTypeInfo* object = Source.mutable_object();
                                      object->set_type_id(readU16());
                                      readString(EServerString::Name, Source.mutable_name());
                                      object->set_amount(readU16());
                                  });
    // The gold cost, success rate and protection cost follow the sources in this order.
    Imbuement.set_gold_cost(readU32());
    Imbuement.set_success_rate(readU8());
    Imbuement.set_protection_gold_cost(readU32());
}

void TProtobufServerMessageTranslator::readImbuingDialogRefreshMessage(
    pb::GameserverMessageImbuingDialogRefresh& Message)
{
    Message.set_item_type(readU16());
    // A slot may be only its imbued flag, so the smallest entry is 1 byte. An imbued slot adds a
    // full imbuement and two u32 values.
    readCountedList<std::uint8_t>(*Message.mutable_slots(), 1,
                                  [this](pb::ImbuementSlotData& Slot)
                                  {
                                      const bool imbued = readBool();
                                      Slot.set_imbued(imbued);
                                      if (imbued)
                                      {
                                          readImbuementData(*Slot.mutable_imbuement());
                                          Slot.set_remaining_duration(readU32());
                                          Slot.set_clearing_gold_cost(readU32());
                                      }
                                  });
    // Id, three empty strings, icon, duration, flag, count, costs and rate.
    readCountedList<std::uint16_t>(*Message.mutable_imbuements(), 27,
                                   [this](pb::ImbuementData& Imbuement) { readImbuementData(Imbuement); });
    // This list alone has a u32 count. Each entry is a u16 type and a u16 amount, 4 bytes.
    readCountedList<std::uint32_t>(*Message.mutable_astral_sources(), 4,
                                   [this](pb::InventoryTypeInfo& Source)
                                   {
                                       Source.set_type_id(readU16());
                                       Source.set_amount(readU16());
                                   });
}

// Nothing is read because this message has no fields.
void TProtobufServerMessageTranslator::readCloseImbuingDialogMessage(pb::GameserverMessageCloseImbuingDialog&)
{
}

void TProtobufServerMessageTranslator::readResourceBalanceMessage(
    pb::GameserverMessageResourceBalance& Message)
{
    Message.set_resource_type(checkedWireEnum<pb::ResourceType>(readU8(), pb::ResourceType_IsValid));
    // Unlike most amounts in these messages, this one is a u64.
    Message.set_amount(readU64());
}

void TProtobufServerMessageTranslator::readQuestLogMessage(pb::GameserverMessageQuestLog& Message)
{
    // Quest lines have a u16 count. Each line is a u16 id, a name and a completed flag, at least 5
    // bytes.
    readCountedList<std::uint16_t>(*Message.mutable_quest_lines(), 5,
                                   [this](pb::QuestLine& Line)
                                   {
                                       Line.set_quest_id(readU16());
                                       readString(EServerString::Line, Line.mutable_name());
                                       Line.set_completed(readBool());
                                   });
}

void TProtobufServerMessageTranslator::readQuestLineMessage(pb::GameserverMessageQuestLine& Message)
{
    Message.set_quest_line_id(readU16());
    // Missions have a u8 count and two strings each, so each is at least 4 bytes.
    readCountedList<std::uint8_t>(*Message.mutable_missions(), 4,
                                  [this](pb::QuestFlag& Mission)
                                  {
                                      readString(EServerString::Line, Mission.mutable_name());
                                      readString(EServerString::Text, Mission.mutable_description());
                                  });
}

void TProtobufServerMessageTranslator::readUpdatingShopBalanceMessage(
    pb::GameserverMessageUpdatingShopBalance& Message)
{
    // The wire says whether the balance is final; the field says whether it is still updating.
    Message.set_updating(!readBool());
}

void TProtobufServerMessageTranslator::readMarketEnterMessage(pb::GameserverMessageMarketEnter& Message)
{
    // The player's money: read past, the client counts it itself.
    readU64();
    // The active offer count is a single byte, read before the u16-counted depot list of u16 types
    // and u16 amounts.
    Message.set_active_offer_count(readU8());
    readCountedList<std::uint16_t>(*Message.mutable_depot_items(), 4,
                                   [this](pb::InventoryTypeInfo& Item)
                                   {
                                       Item.set_type_id(readU16());
                                       Item.set_amount(readU16());
                                   });
}

void TProtobufServerMessageTranslator::readMarketLeaveMessage(pb::GameserverMessageMarketLeave&) {}

void TProtobufServerMessageTranslator::readMarketTransactionStatistics(
    pb::MarketTransactionStatisticsForOneDay& Statistics)
{
    Statistics.set_transactions(readU32());
    Statistics.set_total_price(readU32());
    Statistics.set_highest_price(readU32());
    Statistics.set_lowest_price(readU32());
}

void TProtobufServerMessageTranslator::readMarketDetailMessage(pb::GameserverMessageMarketDetail& Message)
{
    Message.set_item_type(readU16());
    pb::MarketAssetInfo* info = Message.mutable_asset_info();
    // The braced list is the wire order of the sixteen strings, so reordering it changes which
    // field receives which text.
    for (std::string* text :
         {info->mutable_armor(), info->mutable_attack(), info->mutable_capacity(), info->mutable_defence(),
          info->mutable_description(), info->mutable_expires_after(), info->mutable_protection(),
          info->mutable_minimum_level(), info->mutable_minimum_magic_level(), info->mutable_professions(),
          info->mutable_spell(), info->mutable_skill_boost(), info->mutable_charges(),
          info->mutable_weapon_type(), info->mutable_weight(), info->mutable_imbuement_slots()})
    {
        readString(EServerString::Line, text);
    }
    // Buy statistics come before sell statistics. Each is a u8 count of days, and each day is four
    // u32 values (16 bytes).
    for (auto* statistics : {Message.mutable_buy_statistics(), Message.mutable_sell_statistics()})
    {
        readCountedList<std::uint8_t>(*statistics, 16,
                                      [this](pb::MarketTransactionStatisticsForOneDay& Day)
                                      { readMarketTransactionStatistics(Day); });
    }
}

void TProtobufServerMessageTranslator::readMarketOffer(pb::MarketOffer& Offer, std::uint32_t BrowseTarget)
{
    pb::MarketOfferID* offerId = Offer.mutable_offer_id();
    // The timestamp and counter together form the offer id.
    offerId->set_timestamp(readU32());
    offerId->set_counter(readU16());
    // The player's own offers and history name the type per offer; a browsed type names it once.
    if (BrowseTarget == BrowseOwnOffers || BrowseTarget == BrowseOwnHistory)
    {
        Offer.set_type_id(readU16());
    }
    else
    {
        // A browsed offer takes its type from the target itself. For example, target 100 gives
        // every offer in both lists type 100.
        Offer.set_type_id(BrowseTarget);
    }
    Offer.set_amount(readU16());
    Offer.set_piece_price(readU32());
    // History offers end in a state byte, browsed offers end in a character name, and the player's
    // own active offers end in neither.
    if (BrowseTarget == BrowseOwnHistory)
    {
        Offer.set_state(checkedWireEnum<pb::MarketOfferState>(readU8(), pb::MarketOfferState_IsValid));
    }
    else if (BrowseTarget != BrowseOwnOffers)
    {
        readString(EServerString::Name, Offer.mutable_character_name());
    }
}

void TProtobufServerMessageTranslator::readMarketBrowseMessage(pb::GameserverMessageMarketBrowse& Message)
{
    // The target is read once and passed to every offer, since it fixes each offer's layout.
    const std::uint16_t browseTarget = readU16();
    Message.set_browse_target(browseTarget);
    for (auto* offers : {Message.mutable_buy_offers(), Message.mutable_sell_offers()})
    {
        // The counts are signed on the wire; a negative one means no offers.
        const std::int32_t count = static_cast<std::int32_t>(readU32());
        // For example, a wire value of 0xFFFFFFFF casts to -1 and is skipped, which leaves that
        // list empty.
        if (count <= 0)
        {
            continue;
        }
        // 12 bytes are the fields every layout shares: the u32 timestamp, u16 counter, u16 amount
        // and u32 price.
        ensureCountFits(static_cast<std::uint32_t>(count), 12);
        offers->Reserve(count);
        for (std::int32_t index = 0; index < count; ++index)
        {
            readMarketOffer(*offers->Add(), browseTarget);
        }
    }
}

void TProtobufServerMessageTranslator::readIngameShopMessage(pb::GameserverMessageIngameShop& Message)
{
    const bool balanceValid = readBool();
    // The balance is flagged here just as in the credit balance message, and it stays unset when
    // the flag is false.
    Message.set_balance_valid(balanceValid);
    if (balanceValid)
    {
        readShopCreditBalance(*Message.mutable_balance());
    }
    // The count is a u16. The smallest category is 8 bytes: two string lengths, the highlight
    // byte, the image count byte and the parent name's length.
    readCountedList<std::uint16_t>(*Message.mutable_categories(), 8,
                                   [this](pb::StoreCategory& Category)
                                   {
                                       readString(EServerString::Line, Category.mutable_name());
                                       readString(EServerString::Text, Category.mutable_description());
                                       Category.set_highlight_state(checkedWireEnum<pb::StoreHighlightState>(
                                           readU8(), pb::StoreHighlightState_IsValid));
                                       readImageIdentifiers(*Category.mutable_image_identifiers());
                                       readString(EServerString::Line, Category.mutable_parent_name());
                                   });
}

void TProtobufServerMessageTranslator::readImageIdentifiers(
    google::protobuf::RepeatedPtrField<std::string>& Identifiers)
{
    // Each identifier is a Line string, so it takes at least 2 bytes, and the count is a u8.
    readCountedList<std::uint8_t>(
        Identifiers, 2, [this](std::string& Identifier) { readString(EServerString::Line, &Identifier); });
}

void TProtobufServerMessageTranslator::readStoreProduct(pb::StoreProduct& Product)
{
    readString(EServerString::Line, Product.mutable_name());
    readString(EServerString::Text, Product.mutable_description());
    readImageIdentifiers(*Product.mutable_image_identifiers());
    readString(EServerString::Line, Product.mutable_additional_text());
}

void TProtobufServerMessageTranslator::readStoreOffer(pb::StoreOffer& Offer)
{
    Offer.set_offer_id(readU32());
    readString(EServerString::Line, Offer.mutable_name());
    readString(EServerString::Text, Offer.mutable_description());
    Offer.set_price(readU32());
    const std::uint8_t highlight = readU8();
    Offer.set_highlight_state(
        checkedWireEnum<pb::StoreHighlightState>(highlight, pb::StoreHighlightState_IsValid));
    // The raw byte is compared, so the sale fields are read only for the exact SALE value on the
    // wire.
    if (highlight == pb::STORE_HIGHLIGHT_STATE_SALE)
    {
        // The sale's end comes before the price it replaces.
        Offer.set_sale_end(readU32());
        Offer.set_price_before_sale(readU32());
    }
    const std::uint8_t availability = readU8();
    Offer.set_availability(
        checkedWireEnum<pb::StoreOfferAvailability>(availability, pb::StoreOfferAvailability_IsValid));
    // Only a disabled offer carries a reason text.
    if (availability == pb::STORE_OFFER_AVAILABILITY_DISABLED)
    {
        readString(EServerString::Text, Offer.mutable_disabled_reason());
    }
    readImageIdentifiers(*Offer.mutable_image_identifiers());
    // Each product is at least 7 bytes: two string lengths, an image count byte and one more
    // string length.
    readCountedList<std::uint16_t>(*Offer.mutable_products(), 7,
                                   [this](pb::StoreProduct& Product) { readStoreProduct(Product); });
}

void TProtobufServerMessageTranslator::readIngameShopOffersMessage(
    pb::GameserverMessageIngameShopOffers& Message)
{
    readString(EServerString::Line, Message.mutable_category_name());
    // The smallest offer is 17 bytes: the u32 id, two string lengths, the u32 price, the highlight
    // and availability bytes, the image count byte and the u16 product count.
    readCountedList<std::uint16_t>(*Message.mutable_offers(), 17,
                                   [this](pb::StoreOffer& Offer) { readStoreOffer(Offer); });
}

void TProtobufServerMessageTranslator::readTransactionHistoryMessage(
    pb::GameserverMessageTransactionHistory& Message)
{
    Message.set_current_page(readU32());
    Message.set_page_count(readU32());
    // Each entry is a u32 time, a type byte, a u32 amount and a description, at least 11 bytes,
    // and the count is a u8.
    readCountedList<std::uint8_t>(*Message.mutable_entries(), 11,
                                  [this](pb::StoreTransactionHistory& Entry)
                                  {
                                      Entry.set_time(readU32());
                                      Entry.set_type(checkedWireEnum<pb::StoreTransactionType>(
                                          readU8(), pb::StoreTransactionType_IsValid));
                                      // The amount is reinterpreted as signed, so values above
                                      // 0x7FFFFFFF come out negative.
                                      Entry.set_amount(static_cast<std::int32_t>(readU32()));
                                      readString(EServerString::Line, Entry.mutable_description());
                                  });
}

void TProtobufServerMessageTranslator::readIngameShopSuccessMessage(
    pb::GameserverMessageIngameShopSuccess& Message)
{
    Message.set_success_type(checkedWireEnum<pb::ShopSuccessType>(readU8(), pb::ShopSuccessType_IsValid));
    readString(EServerString::Text, Message.mutable_message());
    // Unlike the shop and credit balance messages, the balance here has no validity flag before it
    // and is always read.
    readShopCreditBalance(*Message.mutable_balance());
}

} // namespace quelm::protocol
