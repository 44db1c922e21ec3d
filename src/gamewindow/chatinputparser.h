#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace quelm::gamewindow
{

// What a typed chat line asks for, by its prefix.
enum class EChatInputKind : int32_t
{
    Invalid = 0,
    Default = 1,
    Say = 2,
    Yell = 3,
    Whisper = 4,
    Broadcast = 5,
    ChannelTalk = 6,
    PrivateMessage = 7,
    PrivateMessageAt = 8,
    InviteToOwnChannel = 9,
    ExcludeFromOwnChannel = 10,
};

// Trims the text and removes the recognised prefix from it; a private message's recipient (the
// name between two asterisks or two at signs, untrimmed) goes to Recipient.
EChatInputKind parseChatInput(QString& Text, QString& Recipient);

// The longest file name (without ".txt") that logFileNameForChatChannel gives.
constexpr int MaximumChatLogFileNameLength = 64;

// A file name for a saved channel made from the channel's name (which a server or another player
// chooses): it stays inside the log folder and names no device; unsafe characters become "_". A
// longer name keeps its beginning and ends in "-" and eight hexadecimal digits of a hash of the
// whole channel name, so that names alike in their beginning still get files of their own.
QString logFileNameForChatChannel(const QString& ChannelName);

} // namespace quelm::gamewindow
