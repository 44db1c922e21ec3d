// The market, shop, prey, imbuing, quest and resource messages.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/checkedwireenum.h"
#include "quelmshared/iodevicereader.h"

#include <limits>

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

namespace
{

constexpr std::uint16_t BrowseOwnOffers = 0xFFFF;
constexpr std::uint16_t BrowseOwnHistory = 0xFFFE;

} // namespace

void TProtobufServerMessageTranslator::readShopCreditBalance(pb::ShopCreditBalance& balance)
{
    balance.set_total_balance(static_cast<std::int32_t>(readU32()));
    balance.set_confirmed_balance(static_cast<std::int32_t>(readU32()));
}

void TProtobufServerMessageTranslator::readCreditBalanceMessage(pb::GameserverMessageCreditBalance& message)
{
    const bool balanceValid = readBool();
    message.set_balance_valid(balanceValid);
    if (balanceValid)
    {
        readShopCreditBalance(*message.mutable_balance());
    }
}

void TProtobufServerMessageTranslator::readIngameShopErrorMessage(
    pb::GameserverMessageIngameShopError& message)
{
    message.set_error_type(checkedWireEnum<pb::ShopErrorType>(readU8(), pb::ShopErrorType_IsValid));
    readString(message.mutable_message());
}

void TProtobufServerMessageTranslator::readRequestPurchaseDataMessage(
    pb::GameserverMessageRequestPurchaseData& message)
{
    message.set_offer_id(readU32());
    message.set_service_type(checkedWireEnum<pb::StoreServiceType>(readU8(), pb::StoreServiceType_IsValid));
}

void TProtobufServerMessageTranslator::readPreyFreeListRerollAvailabilityMessage(
    pb::GameserverMessagePreyFreeListRerollAvailability& message)
{
    message.set_prey_slot(readU8());
    message.set_minutes_until_free_reroll(readU16());
}

void TProtobufServerMessageTranslator::readPreyTimeLeftMessage(pb::GameserverMessagePreyTimeLeft& message)
{
    message.set_prey_slot(readU8());
    message.set_seconds_left(readU16());
}

void TProtobufServerMessageTranslator::readPreyMonster(pb::PreyMonster& monster)
{
    readString(monster.mutable_name());
    readOutfit(*monster.mutable_outfit());
}

void TProtobufServerMessageTranslator::readPreyDataMessage(pb::GameserverMessagePreyData& message)
{
    message.set_prey_slot(readU8());
    const std::uint8_t state = readU8();
    message.set_state(checkedWireEnum<pb::PreyState>(state, pb::PreyState_IsValid));
    const auto readMonsters = [this, &message]()
    {
        // A name and the short outfit form.
        readCountedList<std::uint8_t>(*message.mutable_monsters(), 6,
                                      [this](pb::PreyMonster& monster) { readPreyMonster(monster); });
    };
    switch (state)
    {
    case pb::PREY_STATE_LOCKED:
        message.set_unlock_option(
            checkedWireEnum<pb::PreyUnlockOption>(readU8(), pb::PreyUnlockOption_IsValid));
        break;
    case pb::PREY_STATE_ACTIVE:
        readPreyMonster(*message.add_monsters());
        message.set_bonus_type(checkedWireEnum<pb::PreyBonusType>(readU8(), pb::PreyBonusType_IsValid));
        message.set_bonus_value(readU16());
        message.set_bonus_grade(readU8());
        message.set_seconds_left(readU16());
        break;
    case pb::PREY_STATE_SELECTION:
        readMonsters();
        break;
    case pb::PREY_STATE_SELECTION_CHANGE_MONSTER:
        message.set_bonus_type(checkedWireEnum<pb::PreyBonusType>(readU8(), pb::PreyBonusType_IsValid));
        message.set_bonus_value(readU16());
        message.set_bonus_grade(readU8());
        readMonsters();
        break;
    default:
        break;
    }
    message.set_minutes_until_free_reroll(readU16());
}

void TProtobufServerMessageTranslator::readPreyListRerollPriceMessage(
    pb::GameserverMessagePreyListRerollPrice& message)
{
    message.set_price(readU32());
}

void TProtobufServerMessageTranslator::readImbuementData(pb::ImbuementData& imbuement)
{
    imbuement.set_id(readU32());
    readString(imbuement.mutable_name());
    readString(imbuement.mutable_description());
    readString(imbuement.mutable_group());
    imbuement.set_icon_id(readU16());
    imbuement.set_duration(readU32());
    imbuement.set_premium_only(readBool());
    readCountedList<std::uint8_t>(*imbuement.mutable_astral_sources(), 6,
                                  [this](pb::ImbuementAstralSource& source)
                                  {
                                      pb::InventoryTypeInfo* object = source.mutable_object();
                                      object->set_type_id(readU16());
                                      readString(source.mutable_name());
                                      object->set_amount(readU16());
                                  });
    imbuement.set_gold_cost(readU32());
    imbuement.set_success_rate(readU8());
    imbuement.set_protection_gold_cost(readU32());
}

void TProtobufServerMessageTranslator::readImbuingDialogRefreshMessage(
    pb::GameserverMessageImbuingDialogRefresh& message)
{
    message.set_item_type(readU16());
    readCountedList<std::uint8_t>(*message.mutable_slots(), 1,
                                  [this](pb::ImbuementSlotData& slot)
                                  {
                                      const bool imbued = readBool();
                                      slot.set_imbued(imbued);
                                      if (imbued)
                                      {
                                          readImbuementData(*slot.mutable_imbuement());
                                          slot.set_remaining_duration(readU32());
                                          slot.set_clearing_gold_cost(readU32());
                                      }
                                  });
    // Id, three empty strings, icon, duration, flag, count, costs and rate.
    readCountedList<std::uint16_t>(*message.mutable_imbuements(), 27,
                                   [this](pb::ImbuementData& imbuement) { readImbuementData(imbuement); });
    readCountedList<std::uint32_t>(*message.mutable_astral_sources(), 4,
                                   [this](pb::InventoryTypeInfo& source)
                                   {
                                       source.set_type_id(readU16());
                                       source.set_amount(readU16());
                                   });
}

void TProtobufServerMessageTranslator::readCloseImbuingDialogMessage(pb::GameserverMessageCloseImbuingDialog&)
{
}

void TProtobufServerMessageTranslator::readResourceBalanceMessage(
    pb::GameserverMessageResourceBalance& message)
{
    message.set_resource_type(checkedWireEnum<pb::ResourceType>(readU8(), pb::ResourceType_IsValid));
    message.set_amount(readU64());
}

void TProtobufServerMessageTranslator::readQuestLogMessage(pb::GameserverMessageQuestLog& message)
{
    readCountedList<std::uint16_t>(*message.mutable_quest_lines(), 5,
                                   [this](pb::QuestLine& line)
                                   {
                                       line.set_quest_id(readU16());
                                       readString(line.mutable_name());
                                       line.set_completed(readBool());
                                   });
}

void TProtobufServerMessageTranslator::readQuestLineMessage(pb::GameserverMessageQuestLine& message)
{
    message.set_quest_line_id(readU16());
    readCountedList<std::uint8_t>(*message.mutable_missions(), 4,
                                  [this](pb::QuestFlag& mission)
                                  {
                                      readString(mission.mutable_name());
                                      readString(mission.mutable_description());
                                  });
}

void TProtobufServerMessageTranslator::readUpdatingShopBalanceMessage(
    pb::GameserverMessageUpdatingShopBalance& message)
{
    // The wire says whether the balance is final; the field says whether it is still updating.
    message.set_updating(!readBool());
}

void TProtobufServerMessageTranslator::readMarketEnterMessage(pb::GameserverMessageMarketEnter& message)
{
    // The player's money: read past, the client counts it itself.
    readU64();
    message.set_active_offer_count(readU8());
    readCountedList<std::uint16_t>(*message.mutable_depot_items(), 4,
                                   [this](pb::InventoryTypeInfo& item)
                                   {
                                       item.set_type_id(readU16());
                                       item.set_amount(readU16());
                                   });
}

void TProtobufServerMessageTranslator::readMarketLeaveMessage(pb::GameserverMessageMarketLeave&) {}

void TProtobufServerMessageTranslator::readMarketTransactionStatistics(
    pb::MarketTransactionStatisticsForOneDay& statistics)
{
    statistics.set_transactions(readU32());
    statistics.set_total_price(readU32());
    statistics.set_highest_price(readU32());
    statistics.set_lowest_price(readU32());
}

void TProtobufServerMessageTranslator::readMarketDetailMessage(pb::GameserverMessageMarketDetail& message)
{
    message.set_item_type(readU16());
    pb::MarketAssetInfo* info = message.mutable_asset_info();
    for (std::string* text :
         {info->mutable_armor(), info->mutable_attack(), info->mutable_capacity(), info->mutable_defence(),
          info->mutable_description(), info->mutable_expires_after(), info->mutable_protection(),
          info->mutable_minimum_level(), info->mutable_minimum_magic_level(), info->mutable_professions(),
          info->mutable_spell(), info->mutable_skill_boost(), info->mutable_charges(),
          info->mutable_weapon_type(), info->mutable_weight(), info->mutable_imbuement_slots()})
    {
        readString(text);
    }
    for (auto* statistics : {message.mutable_buy_statistics(), message.mutable_sell_statistics()})
    {
        readCountedList<std::uint8_t>(*statistics, 16,
                                      [this](pb::MarketTransactionStatisticsForOneDay& day)
                                      { readMarketTransactionStatistics(day); });
    }
}

void TProtobufServerMessageTranslator::readMarketOffer(pb::MarketOffer& offer, std::uint32_t browseTarget)
{
    pb::MarketOfferID* offerId = offer.mutable_offer_id();
    offerId->set_timestamp(readU32());
    offerId->set_counter(readU16());
    // The player's own offers and history name the type per offer; a browsed type names it once.
    if (browseTarget == BrowseOwnOffers || browseTarget == BrowseOwnHistory)
    {
        offer.set_type_id(readU16());
    }
    else
    {
        offer.set_type_id(browseTarget);
    }
    offer.set_amount(readU16());
    offer.set_piece_price(readU32());
    if (browseTarget == BrowseOwnOffers)
    {
        offer.set_state(checkedWireEnum<pb::MarketOfferState>(readU8(), pb::MarketOfferState_IsValid));
    }
    else if (browseTarget != BrowseOwnHistory)
    {
        readString(offer.mutable_character_name());
    }
}

void TProtobufServerMessageTranslator::readMarketBrowseMessage(pb::GameserverMessageMarketBrowse& message)
{
    const std::uint16_t browseTarget = readU16();
    message.set_browse_target(browseTarget);
    for (auto* offers : {message.mutable_buy_offers(), message.mutable_sell_offers()})
    {
        // The counts are signed on the wire; a negative one means no offers.
        const std::int32_t count = static_cast<std::int32_t>(readU32());
        if (count <= 0)
        {
            continue;
        }
        ensureCountFits(static_cast<std::uint32_t>(count), 12);
        offers->Reserve(count);
        for (std::int32_t index = 0; index < count; ++index)
        {
            readMarketOffer(*offers->Add(), browseTarget);
        }
    }
}

void TProtobufServerMessageTranslator::readIngameShopMessage(pb::GameserverMessageIngameShop& message)
{
    const bool balanceValid = readBool();
    message.set_balance_valid(balanceValid);
    if (balanceValid)
    {
        readShopCreditBalance(*message.mutable_balance());
    }
    readCountedList<std::uint16_t>(*message.mutable_categories(), 8,
                                   [this](pb::StoreCategory& category)
                                   {
                                       readString(category.mutable_name());
                                       readString(category.mutable_description());
                                       category.set_highlight_state(checkedWireEnum<pb::StoreHighlightState>(
                                           readU8(), pb::StoreHighlightState_IsValid));
                                       readImageIdentifiers(*category.mutable_image_identifiers());
                                       readString(category.mutable_parent_name());
                                   });
}

void TProtobufServerMessageTranslator::readImageIdentifiers(
    google::protobuf::RepeatedPtrField<std::string>& identifiers)
{
    readCountedList<std::uint8_t>(identifiers, 2,
                                  [this](std::string& identifier) { readString(&identifier); });
}

void TProtobufServerMessageTranslator::readStoreProduct(pb::StoreProduct& product)
{
    readString(product.mutable_name());
    readString(product.mutable_description());
    readImageIdentifiers(*product.mutable_image_identifiers());
    readString(product.mutable_additional_text());
}

void TProtobufServerMessageTranslator::readStoreOffer(pb::StoreOffer& offer)
{
    offer.set_offer_id(readU32());
    readString(offer.mutable_name());
    readString(offer.mutable_description());
    offer.set_price(readU32());
    const std::uint8_t highlight = readU8();
    offer.set_highlight_state(
        checkedWireEnum<pb::StoreHighlightState>(highlight, pb::StoreHighlightState_IsValid));
    if (highlight == pb::STORE_HIGHLIGHT_STATE_SALE)
    {
        // The sale's end comes before the price it replaces.
        offer.set_sale_end(readU32());
        offer.set_price_before_sale(readU32());
    }
    const std::uint8_t availability = readU8();
    offer.set_availability(
        checkedWireEnum<pb::StoreOfferAvailability>(availability, pb::StoreOfferAvailability_IsValid));
    if (availability == pb::STORE_OFFER_AVAILABILITY_DISABLED)
    {
        readString(offer.mutable_disabled_reason());
    }
    readImageIdentifiers(*offer.mutable_image_identifiers());
    readCountedList<std::uint16_t>(*offer.mutable_products(), 7,
                                   [this](pb::StoreProduct& product) { readStoreProduct(product); });
}

void TProtobufServerMessageTranslator::readIngameShopOffersMessage(
    pb::GameserverMessageIngameShopOffers& message)
{
    readString(message.mutable_category_name());
    readCountedList<std::uint16_t>(*message.mutable_offers(), 17,
                                   [this](pb::StoreOffer& offer) { readStoreOffer(offer); });
}

void TProtobufServerMessageTranslator::readTransactionHistoryMessage(
    pb::GameserverMessageTransactionHistory& message)
{
    message.set_current_page(readU32());
    message.set_page_count(readU32());
    readCountedList<std::uint8_t>(*message.mutable_entries(), 11,
                                  [this](pb::StoreTransactionHistory& entry)
                                  {
                                      entry.set_time(readU32());
                                      entry.set_type(checkedWireEnum<pb::StoreTransactionType>(
                                          readU8(), pb::StoreTransactionType_IsValid));
                                      entry.set_amount(static_cast<std::int32_t>(readU32()));
                                      readString(entry.mutable_description());
                                  });
}

void TProtobufServerMessageTranslator::readIngameShopSuccessMessage(
    pb::GameserverMessageIngameShopSuccess& message)
{
    message.set_success_type(checkedWireEnum<pb::ShopSuccessType>(readU8(), pb::ShopSuccessType_IsValid));
    readString(message.mutable_message());
    readShopCreditBalance(*message.mutable_balance());
}

} // namespace quelm::protocol
