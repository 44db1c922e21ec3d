// The chat, buddy, text and dialog messages.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/checkedwireenum.h"
#include "quelmshared/iodevicereader.h"

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

namespace
{

bool talkModeHasPosition(std::uint8_t mode)
{
    switch (mode)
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

bool talkModeHasChannel(std::uint8_t mode)
{
    return mode == 7 || mode == 8 || mode == 14;
}

} // namespace

void TProtobufServerMessageTranslator::readEditTextMessage(pb::GameserverMessageEditText& message)
{
    message.set_edit_id(readU32());
    readAppearanceInstance(*message.mutable_appearance_instance());
    message.set_max_length(readU16());
    readString(message.mutable_text());
    readString(message.mutable_author());
    readString(message.mutable_date());
}

void TProtobufServerMessageTranslator::readEditListMessage(pb::GameserverMessageEditList& message)
{
    message.set_list_type(checkedWireEnum<pb::EditListType>(readU8(), pb::EditListType_IsValid));
    message.set_edit_id(readU32());
    readString(message.mutable_text());
}

void TProtobufServerMessageTranslator::readTalkMessage(pb::GameserverMessageTalk& message)
{
    message.set_statement_id(readU32());
    readString(message.mutable_speaker_name());
    message.set_speaker_level(readU16());
    const std::uint8_t mode = readU8();
    message.set_mode(checkedWireEnum<pb::MessageMode>(mode, pb::MessageMode_IsValid));
    if (talkModeHasPosition(mode))
    {
        readCoordinate(message.mutable_position());
    }
    else if (talkModeHasChannel(mode))
    {
        message.set_channel_id(readU16());
    }
    readString(message.mutable_text());
}

void TProtobufServerMessageTranslator::readChannelsMessage(pb::GameserverMessageChannels& message)
{
    readCountedList<std::uint8_t>(*message.mutable_channels(), 4,
                                  [this](pb::Channel& channel)
                                  {
                                      channel.set_id(readU16());
                                      readString(channel.mutable_name());
                                  });
}

void TProtobufServerMessageTranslator::readChatChannelParticipants(pb::ChatChannelParticipants& participants)
{
    for (auto* names : {participants.mutable_participants(), participants.mutable_other_names()})
    {
        readCountedList<std::uint16_t>(*names, 2, [this](std::string& name) { readString(&name); });
    }
}

void TProtobufServerMessageTranslator::readOpenChannelMessage(pb::GameserverMessageOpenChannel& message)
{
    message.set_channel_id(readU16());
    readString(message.mutable_name());
    readChatChannelParticipants(*message.mutable_participants());
}

void TProtobufServerMessageTranslator::readOpenOwnChannelMessage(pb::GameserverMessageOpenOwnChannel& message)
{
    message.set_channel_id(readU16());
    readString(message.mutable_name());
    readChatChannelParticipants(*message.mutable_participants());
}

void TProtobufServerMessageTranslator::readPrivateChannelMessage(pb::GameserverMessagePrivateChannel& message)
{
    readString(message.mutable_player_name());
}

void TProtobufServerMessageTranslator::readEditGuildMessageMessage(
    pb::GameserverMessageEditGuildMessage& message)
{
    readString(message.mutable_text());
}

void TProtobufServerMessageTranslator::readCloseChannelMessage(pb::GameserverMessageCloseChannel& message)
{
    message.set_channel_id(readU16());
}

void TProtobufServerMessageTranslator::readMessageMessage(pb::GameserverMessageMessage& message)
{
    const std::uint8_t mode = readU8();
    message.set_mode(checkedWireEnum<pb::MessageMode>(mode, pb::MessageMode_IsValid));
    switch (mode)
    {
    case 23:
    case 24:
    case 27:
        // Two values with their colours, e.g. damage of two kinds.
        readCoordinate(message.mutable_position());
        message.set_value(readU32());
        message.set_value_color(readU8());
        message.set_secondary_value(readU32());
        message.set_secondary_value_color(readU8());
        break;
    case 25:
    case 26:
    case 28:
    case 29:
    case 43:
        readCoordinate(message.mutable_position());
        message.set_value(readU32());
        message.set_value_color(readU8());
        break;
    case 6:
    case 33:
    case 34:
    case 35:
        message.set_channel_id(readU16());
        break;
    default:
        break;
    }
    readString(message.mutable_text());
}

void TProtobufServerMessageTranslator::readBuddyDataMessage(pb::GameserverMessageBuddyData& message)
{
    pb::BuddyInfo* buddy = message.mutable_buddy();
    buddy->set_id(readU32());
    readString(buddy->mutable_name());
    readString(buddy->mutable_description());
    buddy->set_icon(readU32());
    buddy->set_notify(readBool());
    buddy->set_state(checkedWireEnum<pb::BuddyState>(readU8(), pb::BuddyState_IsValid));
    const std::uint8_t groupCount = readU8();
    ensureCountFits(groupCount, 1);
    buddy->mutable_group_ids()->Reserve(groupCount);
    for (std::uint8_t index = 0; index < groupCount; ++index)
    {
        buddy->add_group_ids(readU8());
    }
}

void TProtobufServerMessageTranslator::readBuddyStatusChangeMessage(
    pb::GameserverMessageBuddyStatusChange& message)
{
    pb::BuddyInfo* buddy = message.mutable_buddy();
    buddy->set_id(readU32());
    buddy->set_state(checkedWireEnum<pb::BuddyState>(readU8(), pb::BuddyState_IsValid));
}

void TProtobufServerMessageTranslator::readBuddyGroupDataMessage(pb::GameserverMessageBuddyGroupData& message)
{
    readCountedList<std::uint8_t>(*message.mutable_groups(), 4,
                                  [this](pb::BuddyGroupInfo& group)
                                  {
                                      group.set_id(readU8());
                                      readString(group.mutable_name());
                                      group.set_editable(readBool());
                                  });
    message.set_remaining_user_groups(readU8());
}

void TProtobufServerMessageTranslator::readShowMessageDialogMessage(
    pb::GameserverMessageShowMessageDialog& message)
{
    message.set_dialog_type(checkedWireEnum<pb::MessageDialogType>(readU8(), pb::MessageDialogType_IsValid));
    readString(message.mutable_text());
}

void TProtobufServerMessageTranslator::readChannelEventMessage(pb::GameserverMessageChannelEvent& message)
{
    message.set_channel_id(readU16());
    readString(message.mutable_player_name());
    message.set_event_type(checkedWireEnum<pb::ChannelEventType>(readU8(), pb::ChannelEventType_IsValid));
}

void TProtobufServerMessageTranslator::readShowModalDialogMessage(
    pb::GameserverMessageShowModalDialog& message)
{
    message.set_dialog_id(readU32());
    readString(message.mutable_title());
    readString(message.mutable_text());
    for (auto* pairs : {message.mutable_buttons(), message.mutable_choices()})
    {
        readCountedList<std::uint8_t>(*pairs, 3,
                                      [this](pb::LabelValuePair& pair)
                                      {
                                          readString(pair.mutable_label());
                                          pair.set_value(readU8());
                                      });
    }
    message.set_default_escape_button(readU8());
    message.set_default_enter_button(readU8());
    message.set_stays_open_without_session(readBool());
}

} // namespace quelm::protocol
