// The container, inventory, inspection and trade messages.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/checkedwireenum.h"
#include "quelmshared/iodevicereader.h"

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

// Reads the fields in wire order: the id byte, the container's own appearance, its name, the
// capacity byte, three flags, the u16 total and first index, then a count byte and that many
// objects.
void TProtobufServerMessageTranslator::readContainerMessage(pb::GameserverMessageContainer& Message)
{
    Message.set_container_id(readU8());
    readAppearanceInstance(*Message.mutable_appearance_instance());
    readString(EServerString::Line, Message.mutable_name());
    Message.set_capacity(readU8());
    Message.set_has_parent(readBool());
    Message.set_is_updatable(readBool());
    Message.set_has_pages(readBool());
    // The two u16 paging fields come between the flags and the object list, so reading them in any
    // other order shifts every later field.
    Message.set_total_objects(readU16());
    Message.set_first_index(readU16());
    // The count byte is read first and passed on as the number of appearances that follow it.
    readAppearanceInstances(*Message.mutable_objects(), readU8());
}

void TProtobufServerMessageTranslator::readCloseContainerMessage(pb::GameserverMessageCloseContainer& Message)
{
    Message.set_container_id(readU8());
}

void TProtobufServerMessageTranslator::readCreateInContainerMessage(
    pb::GameserverMessageCreateInContainer& Message)
{
    Message.set_container_id(readU8());
    Message.set_slot(readU16());
    // A zero id says that no object comes.
    if (const std::uint16_t id = readU16())
    {
        // The id has already been taken from the stream, so it is passed in and only the rest of
        // the appearance is read after it. On zero, nothing more is read and appearance_instance
        // stays unset.
        readAppearanceInstance(*Message.mutable_appearance_instance(), id);
    }
}

void TProtobufServerMessageTranslator::readChangeInContainerMessage(
    pb::GameserverMessageChangeInContainer& Message)
{
    Message.set_container_id(readU8());
    Message.set_slot(readU16());
    // Unlike create and delete, a change always carries an object, so the appearance is read
    // whole, including its own id.
    readAppearanceInstance(*Message.mutable_appearance_instance());
}

void TProtobufServerMessageTranslator::readDeleteInContainerMessage(
    pb::GameserverMessageDeleteInContainer& Message)
{
    Message.set_container_id(readU8());
    Message.set_slot(readU16());
    // A non-zero id is the object that moves up into the container's last visible slot.
    if (const std::uint16_t id = readU16())
    {
        // On zero the field stays unset, so a consumer can tell a plain removal from one that also
        // shifts an object into view.
        readAppearanceInstance(*Message.mutable_appearance_instance(), id);
    }
}

void TProtobufServerMessageTranslator::readInspectionListMessage(pb::GameserverMessageInspectionList& Message)
{
    // The raw byte is kept for the player check below, so that check depends on the wire value
    // itself and not on the converted enum.
    const std::uint8_t inspectionType = readU8();
    Message.set_inspection_type(
        checkedWireEnum<pb::InspectionType>(inspectionType, pb::InspectionType_IsValid));
    const bool isPlayerInspection = inspectionType == pb::INSPECTION_TYPE_PLAYER;
    const std::uint8_t count = readU8();
    // A name, an object, and two counts.
    ensureCountFits(count, 7);
    // One more slot is reserved for a player inspection because the inspected player is appended
    // after the loop. For example, count 3 with the player type reserves 4 entries.
    Message.mutable_entries()->Reserve(count + (isPlayerInspection ? 1 : 0));
    for (std::uint8_t index = 0; index < count; ++index)
    {
        pb::InspectObjectInformation* entry = Message.add_entries();
        readString(EServerString::Name, entry->mutable_name());
        if (isPlayerInspection)
        {
            // Only player inspections carry a slot byte between the name and the object. For other
            // types no byte is read and the field stays unset.
            entry->set_slot(checkedWireEnum<pb::InventorySlot>(readU8(), pb::InventorySlot_IsValid));
        }
        readAppearanceInstance(*entry->mutable_object());
        const std::uint8_t iconCount = readU8();
        // Each icon id is a u16, hence 2 bytes per icon in the check.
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
        pb::InspectObjectInformation* player = Message.add_entries();
        // This last entry has an outfit in place of an object, and no slot or icons.
        readString(EServerString::Name, player->mutable_name());
        readOutfit(*player->mutable_outfit());
        readKeyValuePairs(*player->mutable_details());
    }
}

void TProtobufServerMessageTranslator::readSetInventoryMessage(pb::GameserverMessageSetInventory& Message)
{
    Message.set_slot(checkedWireEnum<pb::InventorySlot>(readU8(), pb::InventorySlot_IsValid));
    readAppearanceInstance(*Message.mutable_appearance_instance());
}

void TProtobufServerMessageTranslator::readDeleteInventoryMessage(
    pb::GameserverMessageDeleteInventory& Message)
{
    // Only the slot byte is sent; no appearance follows, unlike the set message above.
    Message.set_slot(checkedWireEnum<pb::InventorySlot>(readU8(), pb::InventorySlot_IsValid));
}

void TProtobufServerMessageTranslator::readNPCOffer(pb::NPCOffer& Offer)
{
    pb::AppearanceInstance* object = Offer.mutable_object();
    // typeId also indexes m_SpecialAppearanceFlags below, so it is kept in a local as well as set
    // on the object.
    const std::uint16_t typeId = readU16();
    object->set_id(typeId);
    // Unlike an object elsewhere, an offer has exactly one byte after its id, kept only for
    // cumulative and liquid types.
    const std::uint8_t value = readU8();
    // Cumulative is tested first, so a type flagged both ways stores the byte as a count. With
    // neither flag the byte is still consumed, which keeps the name and prices aligned.
    const std::uint8_t flags = m_SpecialAppearanceFlags[typeId];
    if (flags & Cumulative)
    {
        object->MutableExtension(pb::CumulativeObject::extension)->set_count(value);
    }
    else if (flags & Liquid)
    {
        object->MutableExtension(pb::LiquidObject::extension)->set_liquid_type(value);
    }
    readString(EServerString::Name, Offer.mutable_name());
    Offer.set_weight(readU32());
    Offer.set_buy_price(readU32());
    Offer.set_sell_price(readU32());
}

void TProtobufServerMessageTranslator::readNPCOfferMessage(pb::GameserverMessageNPCOffer& Message)
{
    readString(EServerString::Name, Message.mutable_npc_name());
    // 17 bytes is the smallest offer: the u16 id (2), the value byte (1), an empty name's length
    // (2) and three u32 values (12). The count itself is a u16.
    readCountedList<std::uint16_t>(*Message.mutable_offers(), 17,
                                   [this](pb::NPCOffer& Offer) { readNPCOffer(Offer); });
}

void TProtobufServerMessageTranslator::readPlayerGoodsMessage(pb::GameserverMessagePlayerGoods& Message)
{
    // The player's money: read past, the client counts it itself.
    readU64();
    // Each goods entry is a u16 type id and a u8 amount, 3 bytes, and the count is a single byte.
    readCountedList<std::uint8_t>(*Message.mutable_goods(), 3,
                                  [this](pb::InventoryTypeInfo& Goods)
                                  {
                                      Goods.set_type_id(readU16());
                                      Goods.set_amount(readU8());
                                  });
}

// Nothing is read because this message has no fields; the same holds for the close-trade message
// below.
void TProtobufServerMessageTranslator::readCloseNPCTradeMessage(pb::GameserverMessageCloseNPCTrade&) {}

void TProtobufServerMessageTranslator::readOwnOfferMessage(pb::GameserverMessageOwnOffer& Message)
{
    readString(EServerString::Name, Message.mutable_player_name());
    // Own and counter offers share one layout: a player name, then a count byte and that many
    // objects.
    readAppearanceInstances(*Message.mutable_objects(), readU8());
}

void TProtobufServerMessageTranslator::readCounterOfferMessage(pb::GameserverMessageCounterOffer& Message)
{
    readString(EServerString::Name, Message.mutable_player_name());
    readAppearanceInstances(*Message.mutable_objects(), readU8());
}

void TProtobufServerMessageTranslator::readCloseTradeMessage(pb::GameserverMessageCloseTrade&) {}

void TProtobufServerMessageTranslator::readObjectInfoMessage(pb::GameserverMessageObjectInfo& Message)
{
    // Each entry is an object identifier followed by a name, and the count is a u8.
    readCountedList<std::uint8_t>(*Message.mutable_objects(), 5,
                                  [this](pb::ObjectInfo& Info)
                                  {
                                      readObjectIdentifier(*Info.mutable_object());
                                      readString(EServerString::Name, Info.mutable_name());
                                  });
}

void TProtobufServerMessageTranslator::readPlayerInventoryMessage(
    pb::GameserverMessagePlayerInventory& Message)
{
    // Unlike the object info list, the count here is a u16, and each entry ends in a u16 amount
    // instead of a name.
    readCountedList<std::uint16_t>(*Message.mutable_items(), 5,
                                   [this](pb::InventoryItemInfo& Item)
                                   {
                                       readObjectIdentifier(*Item.mutable_object());
                                       Item.set_amount(readU16());
                                   });
}

} // namespace quelm::protocol
