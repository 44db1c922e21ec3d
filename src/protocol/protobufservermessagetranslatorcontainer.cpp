// The container, inventory, inspection and trade messages.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/checkedwireenum.h"
#include "quelmshared/iodevicereader.h"

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

void TProtobufServerMessageTranslator::readContainerMessage(pb::GameserverMessageContainer& message)
{
    message.set_container_id(readU8());
    readAppearanceInstance(*message.mutable_appearance_instance());
    readString(message.mutable_name());
    message.set_capacity(readU8());
    message.set_has_parent(readBool());
    message.set_is_updatable(readBool());
    message.set_has_pages(readBool());
    message.set_total_objects(readU16());
    message.set_first_index(readU16());
    readAppearanceInstances(*message.mutable_objects(), readU8());
}

void TProtobufServerMessageTranslator::readCloseContainerMessage(pb::GameserverMessageCloseContainer& message)
{
    message.set_container_id(readU8());
}

void TProtobufServerMessageTranslator::readCreateInContainerMessage(
    pb::GameserverMessageCreateInContainer& message)
{
    message.set_container_id(readU8());
    message.set_slot(readU16());
    // A zero id says that no object comes.
    if (const std::uint16_t id = readU16())
    {
        readAppearanceInstance(*message.mutable_appearance_instance(), id);
    }
}

void TProtobufServerMessageTranslator::readChangeInContainerMessage(
    pb::GameserverMessageChangeInContainer& message)
{
    message.set_container_id(readU8());
    message.set_slot(readU16());
    readAppearanceInstance(*message.mutable_appearance_instance());
}

void TProtobufServerMessageTranslator::readDeleteInContainerMessage(
    pb::GameserverMessageDeleteInContainer& message)
{
    message.set_container_id(readU8());
    message.set_slot(readU16());
    // A non-zero id is the object that moves up into the container's last visible slot.
    if (const std::uint16_t id = readU16())
    {
        readAppearanceInstance(*message.mutable_appearance_instance(), id);
    }
}

void TProtobufServerMessageTranslator::readInspectionListMessage(pb::GameserverMessageInspectionList& message)
{
    const std::uint8_t inspectionType = readU8();
    message.set_inspection_type(
        checkedWireEnum<pb::InspectionType>(inspectionType, pb::InspectionType_IsValid));
    const bool isPlayerInspection = inspectionType == pb::INSPECTION_TYPE_PLAYER;
    const std::uint8_t count = readU8();
    // A name, an object, and two counts.
    ensureCountFits(count, 7);
    message.mutable_entries()->Reserve(count + (isPlayerInspection ? 1 : 0));
    for (std::uint8_t index = 0; index < count; ++index)
    {
        pb::InspectObjectInformation* entry = message.add_entries();
        readString(entry->mutable_name());
        if (isPlayerInspection)
        {
            entry->set_slot(checkedWireEnum<pb::InventorySlot>(readU8(), pb::InventorySlot_IsValid));
        }
        readAppearanceInstance(*entry->mutable_object());
        const std::uint8_t iconCount = readU8();
        ensureCountFits(iconCount, 2);
        entry->mutable_imbuement_icon_ids()->Reserve(iconCount);
        for (std::uint8_t icon = 0; icon < iconCount; ++icon)
        {
            entry->add_imbuement_icon_ids(readU16());
        }
        readKeyValuePairs(*entry->mutable_details());
    }
    if (isPlayerInspection)
    {
        // The inspected player comes last: name, outfit and details.
        pb::InspectObjectInformation* player = message.add_entries();
        readString(player->mutable_name());
        readOutfit(*player->mutable_outfit());
        readKeyValuePairs(*player->mutable_details());
    }
}

void TProtobufServerMessageTranslator::readSetInventoryMessage(pb::GameserverMessageSetInventory& message)
{
    message.set_slot(checkedWireEnum<pb::InventorySlot>(readU8(), pb::InventorySlot_IsValid));
    readAppearanceInstance(*message.mutable_appearance_instance());
}

void TProtobufServerMessageTranslator::readDeleteInventoryMessage(
    pb::GameserverMessageDeleteInventory& message)
{
    message.set_slot(checkedWireEnum<pb::InventorySlot>(readU8(), pb::InventorySlot_IsValid));
}

void TProtobufServerMessageTranslator::readNPCOffer(pb::NPCOffer& offer)
{
    pb::AppearanceInstance* object = offer.mutable_object();
    const std::uint16_t typeId = readU16();
    object->set_id(typeId);
    // Unlike an object elsewhere, an offer has exactly one byte after its id, kept only for
    // cumulative and liquid types.
    const std::uint8_t value = readU8();
    const std::uint8_t flags = m_specialAppearanceFlags[typeId];
    if (flags & Cumulative)
    {
        object->MutableExtension(pb::CumulativeObject::extension)->set_count(value);
    }
    else if (flags & Liquid)
    {
        object->MutableExtension(pb::LiquidObject::extension)->set_liquid_type(value);
    }
    readString(offer.mutable_name());
    offer.set_weight(readU32());
    offer.set_buy_price(readU32());
    offer.set_sell_price(readU32());
}

void TProtobufServerMessageTranslator::readNPCOfferMessage(pb::GameserverMessageNPCOffer& message)
{
    readString(message.mutable_npc_name());
    readCountedList<std::uint16_t>(*message.mutable_offers(), 17,
                                   [this](pb::NPCOffer& offer) { readNPCOffer(offer); });
}

void TProtobufServerMessageTranslator::readPlayerGoodsMessage(pb::GameserverMessagePlayerGoods& message)
{
    // The player's money: read past, the client counts it itself.
    readU64();
    readCountedList<std::uint8_t>(*message.mutable_goods(), 3,
                                  [this](pb::InventoryTypeInfo& goods)
                                  {
                                      goods.set_type_id(readU16());
                                      goods.set_amount(readU8());
                                  });
}

void TProtobufServerMessageTranslator::readCloseNPCTradeMessage(pb::GameserverMessageCloseNPCTrade&) {}

void TProtobufServerMessageTranslator::readOwnOfferMessage(pb::GameserverMessageOwnOffer& message)
{
    readString(message.mutable_player_name());
    readAppearanceInstances(*message.mutable_objects(), readU8());
}

void TProtobufServerMessageTranslator::readCounterOfferMessage(pb::GameserverMessageCounterOffer& message)
{
    readString(message.mutable_player_name());
    readAppearanceInstances(*message.mutable_objects(), readU8());
}

void TProtobufServerMessageTranslator::readCloseTradeMessage(pb::GameserverMessageCloseTrade&) {}

void TProtobufServerMessageTranslator::readObjectInfoMessage(pb::GameserverMessageObjectInfo& message)
{
    readCountedList<std::uint8_t>(*message.mutable_objects(), 5,
                                  [this](pb::ObjectInfo& info)
                                  {
                                      readObjectIdentifier(*info.mutable_object());
                                      readString(info.mutable_name());
                                  });
}

void TProtobufServerMessageTranslator::readPlayerInventoryMessage(
    pb::GameserverMessagePlayerInventory& message)
{
    readCountedList<std::uint16_t>(*message.mutable_items(), 5,
                                   [this](pb::InventoryItemInfo& item)
                                   {
                                       readObjectIdentifier(*item.mutable_object());
                                       item.set_amount(readU16());
                                   });
}

} // namespace quelm::protocol
