#pragma once

#include "shared/coordinate.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <string>

namespace google::protobuf
{
class MessageLite;
template <typename T> class RepeatedPtrField;
} // namespace google::protobuf

namespace quelm::protobuf::protocol
{
class ChatChannelParticipants;
class Coordinate;
} // namespace quelm::protobuf::protocol

namespace quelm::protocol
{

// Moves between the protocol's values and the program's own. The enumeration converters accept
// exactly the values of their set and return them unchanged (one exception below); any other value
// is an error, since it comes from the server or from a stored file.

::shared::TCoordinate worldMapCoordinateFromProtobuf(const protobuf::protocol::Coordinate& Coordinate);
void setProtobufCoordinate(protobuf::protocol::Coordinate& Target, const ::shared::TCoordinate& Coordinate);
// Equal serialised bytes.
bool isSameProtobufMessage(const google::protobuf::MessageLite& First,
                           const google::protobuf::MessageLite& Second);

QStringList stdStringListToQStringList(const google::protobuf::RepeatedPtrField<std::string>& Strings);
QStringList participantsField1ToStringList(const protobuf::protocol::ChatChannelParticipants& Participants);
QStringList participantsField2ToStringList(const protobuf::protocol::ChatChannelParticipants& Participants);

// 1 to 13; else std::runtime_error "unhandled enum value".
int inventorySlotFromProtobuf(std::int64_t Value);
// 1 to 23; else std::runtime_error "unhandled enum value".
int itemCategoryFromProtobuf(std::int64_t Value);
// 0 or 1; else std::runtime_error "unhandled enum value".
int tradeOfferSideToProtobuf(std::int64_t Value);
// 0 to 43; else std::runtime_error "EChatmessageMode <value> couldn't be converted".
int chatmessageModeFromProtobuf(std::int64_t Value);
// The low 8 bits of the mode, 0 to 43; else the same error.
int chatmessageModeToProtobuf(std::int64_t Mode);
// 0 to 4; else std::runtime_error "EChannelEvent <value> couldn't be converted".
int channelEventFromProtobuf(std::int64_t Value);
// 0 to 2; else std::runtime_error "EBuddyStatus <value> couldn't be converted".
int buddyStatusFromProtobuf(std::int64_t Value);
// 0 to 15; else std::runtime_error "EPremiumTrigger <value> couldn't be converted".
int premiumTriggerFromProtobuf(std::int64_t Value);
// 0 to 20; else std::invalid_argument "Invalid enum value".
int ruleViolationReasonToProtobuf(std::int64_t Value);
// 0 to 7; else std::invalid_argument "Invalid enum value".
int storeDeeplinkFromProtobuf(std::int64_t Value);
// 0 to 3; else std::invalid_argument "Invalid enum value".
int storeEnumFromProtobuf(std::int64_t Value);
// 1 to 6, returned as the program's hint id 0 to 5; else std::invalid_argument "Invalid enum value".
int tutorialHintFromProtobuf(std::int64_t Value);
// 0 or 1; else std::invalid_argument "Invalid enum value".
bool preyFlagFromProtobuf(std::int64_t Value);

} // namespace quelm::protocol
