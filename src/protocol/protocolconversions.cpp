/*
 * Converts between the protocol's protobuf values and the program's own. Coordinates are cast axis
 * by axis between unsigned and signed 32-bit, repeated strings are copied into a QStringList in
 * order, and two messages count as equal when their serialised bytes match. Each enumeration
 * converter passes its value and an inclusive range to one of three checks, which differ only in
 * the exception they throw, and returns the value as an int. tutorialHintFromProtobuf shifts its
 * value down by one, and preyFlagFromProtobuf turns its value into a bool.
 */
#include "protocol/protocolconversions.h"

#include "protocol/servermessages.h"
#include "shared/malformedinputexception.h"

#include <stdexcept>

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

namespace
{

bool inRange(std::int64_t Value, std::int64_t Minimum, std::int64_t Maximum)
{
    return Value >= Minimum && Value <= Maximum;
}

// Throws TMalformedInputException with a fixed message for any value outside the range.
int checkedUnhandled(std::int64_t Value, std::int64_t Minimum, std::int64_t Maximum)
{
    if (!inRange(Value, Minimum, Maximum))
    {
        throw ::shared::TMalformedInputException("unhandled enum value");
    }
    return static_cast<int>(Value);
}

// The error names the enumeration and the value, for example "EChatmessageMode 44 couldn't be
// converted".
int checkedNamed(std::int64_t Value, std::int64_t Minimum, std::int64_t Maximum, const char* pEnumerationName)
{
    if (!inRange(Value, Minimum, Maximum))
    {
        throw ::shared::TMalformedInputException(std::string(pEnumerationName) + " " + std::to_string(Value) +
                                                 " couldn't be converted");
    }
    return static_cast<int>(Value);
}

// Throws std::invalid_argument instead, for the converters below that use it.
int checkedInvalid(std::int64_t Value, std::int64_t Minimum, std::int64_t Maximum)
{
    if (!inRange(Value, Minimum, Maximum))
    {
        throw std::invalid_argument("Invalid enum value");
    }
    return static_cast<int>(Value);
}

} // namespace

::shared::TCoordinate worldMapCoordinateFromProtobuf(const pb::Coordinate& Coordinate)
{
    // Each cast keeps the 32-bit pattern, which undoes setProtobufCoordinate.
    return ::shared::TCoordinate(static_cast<std::int32_t>(Coordinate.x()),
                                 static_cast<std::int32_t>(Coordinate.y()),
                                 static_cast<std::int32_t>(Coordinate.z()));
}

void setProtobufCoordinate(pb::Coordinate& Target, const ::shared::TCoordinate& Coordinate)
{
    Target.set_x(static_cast<std::uint32_t>(Coordinate.x));
    Target.set_y(static_cast<std::uint32_t>(Coordinate.y));
    Target.set_z(static_cast<std::uint32_t>(Coordinate.z));
}

bool isSameProtobufMessage(const google::protobuf::MessageLite& First,
                           const google::protobuf::MessageLite& Second)
{
    return First.SerializeAsString() == Second.SerializeAsString();
}

QStringList stdStringListToQStringList(const google::protobuf::RepeatedPtrField<std::string>& Strings)
{
    QStringList list;
    list.reserve(Strings.size());
    for (const std::string& text : Strings)
    {
        list.append(QString::fromStdString(text));
    }
    return list;
}

QStringList participantsField1ToStringList(const pb::ChatChannelParticipants& Participants)
{
    return stdStringListToQStringList(Participants.participants());
}

QStringList participantsField2ToStringList(const pb::ChatChannelParticipants& Participants)
{
    return stdStringListToQStringList(Participants.other_names());
}

int inventorySlotFromProtobuf(std::int64_t Value)
{
    return checkedUnhandled(Value, 1, 13);
}

int itemCategoryFromProtobuf(std::int64_t Value)
{
    return checkedUnhandled(Value, 1, 23);
}

int tradeOfferSideToProtobuf(std::int64_t Value)
{
    return checkedUnhandled(Value, 0, 1);
}

int chatmessageModeFromProtobuf(std::int64_t Value)
{
    return checkedNamed(Value, 0, 43, "EChatmessageMode");
}

int chatmessageModeToProtobuf(std::int64_t Mode)
{
    // Only the low byte is checked and returned: a mode of 0x012B gives 43, while 0x012C gives 44
    // and throws.
    return checkedNamed(Mode & 0xFF, 0, 43, "EChatmessageMode");
}

int channelEventFromProtobuf(std::int64_t Value)
{
    return checkedNamed(Value, 0, 4, "EChannelEvent");
}

int buddyStatusFromProtobuf(std::int64_t Value)
{
    return checkedNamed(Value, 0, 2, "EBuddyStatus");
}

int premiumTriggerFromProtobuf(std::int64_t Value)
{
    return checkedNamed(Value, 0, 15, "EPremiumTrigger");
}

int ruleViolationReasonToProtobuf(std::int64_t Value)
{
    return checkedInvalid(Value, 0, 20);
}

int storeDeeplinkFromProtobuf(std::int64_t Value)
{
    return checkedInvalid(Value, 0, 7);
}

int storeEnumFromProtobuf(std::int64_t Value)
{
    return checkedInvalid(Value, 0, 3);
}

int tutorialHintFromProtobuf(std::int64_t Value)
{
    // The range is checked before the shift, so 1 becomes 0, 6 becomes 5, and 0 throws.
    return checkedInvalid(Value, 1, 6) - 1;
}

bool preyFlagFromProtobuf(std::int64_t Value)
{
    // 0 gives false, 1 gives true, and 2 throws.
    return checkedInvalid(Value, 0, 1) == 1;
}

} // namespace quelm::protocol
