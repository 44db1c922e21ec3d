// The chat, buddy, text and dialog messages.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/checkedwireenum.h"
#include "quelmshared/iodevicereader.h"

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

namespace
{

// Talk modes whose message carries a coordinate between the mode byte and the text. No mode here
// is also in talkModeHasChannel, so the order of the two checks in readTalkMessage does not
// matter.
bool talkModeHasPosition(std::uint8_t Mode)
{
    switch (Mode)
    {
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 36:
    case 37:
        return true;
    default:
        return false;
    }
}

// Talk modes that carry a u16 channel id in that place instead. Modes in neither set carry nothing
// between the mode and the text.
bool talkModeHasChannel(std::uint8_t Mode)
{
    return Mode == 7 || Mode == 8 || Mode == 14;
}

} // namespace

// Fields are read strictly in wire order, since each read consumes its bytes. Moving any line
// shifts every field after it.
void TProtobufServerMessageTranslator::readEditTextMessage(pb::GameserverMessageEditText& Message)
{
    Message.set_edit_id(readU32());
    // No id is passed, so the default of 0 makes readAppearanceInstance read the id from the
    // stream first.
    readAppearanceInstance(*Message.mutable_appearance_instance());
    Message.set_max_length(readU16());
    readString(EServerString::Document, Message.mutable_text());
    readString(EServerString::Name, Message.mutable_author());
    readString(EServerString::Line, Message.mutable_date());
}

void TProtobufServerMessageTranslator::readEditListMessage(pb::GameserverMessageEditList& Message)
{
    // A byte outside EditListType throws before edit_id is read.
    Message.set_list_type(checkedWireEnum<pb::EditListType>(readU8(), pb::EditListType_IsValid));
    Message.set_edit_id(readU32());
    readString(EServerString::Document, Message.mutable_text());
}

void TProtobufServerMessageTranslator::readTalkMessage(pb::GameserverMessageTalk& Message)
{
    Message.set_statement_id(readU32());
    readString(EServerString::Name, Message.mutable_speaker_name());
    Message.set_speaker_level(readU16());
    // The raw byte is kept so the mode helpers test the wire value rather than the converted
    // enumeration. For example, mode 7 reads a u16 channel id and no coordinate, while mode 1
    // reads a coordinate.
    const std::uint8_t mode = readU8();
    Message.set_mode(checkedWireEnum<pb::MessageMode>(mode, pb::MessageMode_IsValid));
    if (talkModeHasPosition(mode))
    {
        readCoordinate(Message.mutable_position());
    }
    else if (talkModeHasChannel(mode))
    {
        Message.set_channel_id(readU16());
    }
    readString(EServerString::Text, Message.mutable_text());
}

void TProtobufServerMessageTranslator::readChannelsMessage(pb::GameserverMessageChannels& Message)
{
    // At least 4 bytes per channel: the u16 id plus the u16 length of even an empty name. A count
    // of 10 therefore needs 40 bytes left.
    readCountedList<std::uint8_t>(*Message.mutable_channels(), 4,
                                  [this](pb::Channel& Channel)
                                  {
                                      Channel.set_id(readU16());
                                      readString(EServerString::Line, Channel.mutable_name());
                                  });
}

void TProtobufServerMessageTranslator::readChatChannelParticipants(pb::ChatChannelParticipants& Participants)
{
    // Two lists are read back to back, participants first, each with its own u16 count. The 2 per
    // element is the length prefix of an empty name.
    for (auto* names : {Participants.mutable_participants(), Participants.mutable_other_names()})
    {
        readCountedList<std::uint16_t>(*names, 2,
                                       [this](std::string& Name) { readString(EServerString::Name, &Name); });
    }
}

void TProtobufServerMessageTranslator::readOpenChannelMessage(pb::GameserverMessageOpenChannel& Message)
{
    Message.set_channel_id(readU16());
    readString(EServerString::Line, Message.mutable_name());
    readChatChannelParticipants(*Message.mutable_participants());
}

// Same wire layout as the open-channel message; only the message class differs.
void TProtobufServerMessageTranslator::readOpenOwnChannelMessage(pb::GameserverMessageOpenOwnChannel& Message)
{
    Message.set_channel_id(readU16());
    readString(EServerString::Line, Message.mutable_name());
    readChatChannelParticipants(*Message.mutable_participants());
}

void TProtobufServerMessageTranslator::readPrivateChannelMessage(pb::GameserverMessagePrivateChannel& Message)
{
    readString(EServerString::Name, Message.mutable_player_name());
}

void TProtobufServerMessageTranslator::readEditGuildMessageMessage(
    pb::GameserverMessageEditGuildMessage& Message)
{
    readString(EServerString::Document, Message.mutable_text());
}

void TProtobufServerMessageTranslator::readCloseChannelMessage(pb::GameserverMessageCloseChannel& Message)
{
    Message.set_channel_id(readU16());
}

void TProtobufServerMessageTranslator::readMessageMessage(pb::GameserverMessageMessage& Message)
{
    const std::uint8_t mode = readU8();
    Message.set_mode(checkedWireEnum<pb::MessageMode>(mode, pb::MessageMode_IsValid));
    // The switch uses the raw mode already checked above. Modes not listed carry only the text.
    switch (mode)
    {
    case 23:
    case 24:
    case 27:
        // Two values with their colours, e.g. damage of two kinds.
        readCoordinate(Message.mutable_position());
        Message.set_value(readU32());
        Message.set_value_color(readU8());
        Message.set_secondary_value(readU32());
        Message.set_secondary_value_color(readU8());
        break;
    case 25:
    case 26:
    case 28:
    case 29:
    case 43:
        readCoordinate(Message.mutable_position());
        Message.set_value(readU32());
        Message.set_value_color(readU8());
        break;
    // These modes carry a channel id instead of a position and values.
    case 6:
    case 33:
    case 34:
    case 35:
        Message.set_channel_id(readU16());
        break;
    default:
        break;
    }
    readString(EServerString::Text, Message.mutable_text());
}

void TProtobufServerMessageTranslator::readBuddyDataMessage(pb::GameserverMessageBuddyData& Message)
{
    pb::BuddyInfo* buddy = Message.mutable_buddy();
    buddy->set_id(readU32());
    readString(EServerString::Name, buddy->mutable_name());
    readString(EServerString::Text, buddy->mutable_description());
    buddy->set_icon(readU32());
    buddy->set_notify(readBool());
    buddy->set_state(checkedWireEnum<pb::BuddyState>(readU8(), pb::BuddyState_IsValid));
    // A u8 count of one-byte group ids, checked at one byte each. For example, 3 groups need 3
    // bytes left.
    const std::uint8_t groupCount = readU8();
    ensureCountFits(groupCount, 1);
    buddy->mutable_group_ids()->Reserve(groupCount);
    for (std::uint8_t index = 0; index < groupCount; ++index)
    {
        buddy->add_group_ids(readU8());
    }
}

void TProtobufServerMessageTranslator::readBuddyStatusChangeMessage(
    pb::GameserverMessageBuddyStatusChange& Message)
{
    pb::BuddyInfo* buddy = Message.mutable_buddy();
    buddy->set_id(readU32());
    buddy->set_state(checkedWireEnum<pb::BuddyState>(readU8(), pb::BuddyState_IsValid));
}

void TProtobufServerMessageTranslator::readBuddyGroupDataMessage(pb::GameserverMessageBuddyGroupData& Message)
{
    // At least 4 bytes per group: the id byte and the two-byte length of even an empty name, plus
    // the editable flag.
    readCountedList<std::uint8_t>(*Message.mutable_groups(), 4,
                                  [this](pb::BuddyGroupInfo& Group)
                                  {
                                      Group.set_id(readU8());
                                      readString(EServerString::Line, Group.mutable_name());
                                      Group.set_editable(readBool());
                                  });
    // Read after the whole list, so it is only reached when every group has parsed.
    Message.set_remaining_user_groups(readU8());
}

void TProtobufServerMessageTranslator::readShowMessageDialogMessage(
    pb::GameserverMessageShowMessageDialog& Message)
{
    Message.set_dialog_type(checkedWireEnum<pb::MessageDialogType>(readU8(), pb::MessageDialogType_IsValid));
    readString(EServerString::Text, Message.mutable_text());
}

void TProtobufServerMessageTranslator::readChannelEventMessage(pb::GameserverMessageChannelEvent& Message)
{
    Message.set_channel_id(readU16());
    readString(EServerString::Name, Message.mutable_player_name());
    Message.set_event_type(checkedWireEnum<pb::ChannelEventType>(readU8(), pb::ChannelEventType_IsValid));
}

void TProtobufServerMessageTranslator::readShowModalDialogMessage(
    pb::GameserverMessageShowModalDialog& Message)
{
    Message.set_dialog_id(readU32());
    readString(EServerString::Line, Message.mutable_title());
    readString(EServerString::Text, Message.mutable_text());
    // Buttons come first, then choices, each with its own u8 count. The 3 bytes per pair are an
    // empty label's u16 length plus the u8 value.
    for (auto* pairs : {Message.mutable_buttons(), Message.mutable_choices()})
    {
        readCountedList<std::uint8_t>(*pairs, 3,
                                      [this](pb::LabelValuePair& Pair)
                                      {
                                          readString(EServerString::Line, Pair.mutable_label());
                                          Pair.set_value(readU8());
                                      });
    }
    // The two default buttons and the flag follow both lists and are read only after all pairs.
    Message.set_default_escape_button(readU8());
    Message.set_default_enter_button(readU8());
    Message.set_stays_open_without_session(readBool());
}

} // namespace quelm::protocol
