#include "protocol/protocolconversions.h"

#include "protocol/servermessages.h"

#include <stdexcept>

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

namespace
{

bool inRange(std::int64_t value, std::int64_t minimum, std::int64_t maximum)
{
    return value >= minimum && value <= maximum;
}

int checkedUnhandled(std::int64_t value, std::int64_t minimum, std::int64_t maximum)
{
    if (!inRange(value, minimum, maximum))
    {
        throw std::runtime_error("unhandled enum value");
    }
    return static_cast<int>(value);
}

int checkedNamed(std::int64_t value, std::int64_t minimum, std::int64_t maximum, const char* enumerationName)
{
    if (!inRange(value, minimum, maximum))
    {
        throw std::runtime_error(std::string(enumerationName) + " " + std::to_string(value) +
                                 " couldn't be converted");
    }
    return static_cast<int>(value);
}

int checkedInvalid(std::int64_t value, std::int64_t minimum, std::int64_t maximum)
{
    if (!inRange(value, minimum, maximum))
    {
        throw std::invalid_argument("Invalid enum value");
    }
    return static_cast<int>(value);
}

} // namespace

::shared::TCoordinate worldMapCoordinateFromProtobuf(const pb::Coordinate& coordinate)
{
    return ::shared::TCoordinate(static_cast<std::int32_t>(coordinate.x()),
                                 static_cast<std::int32_t>(coordinate.y()),
                                 static_cast<std::int32_t>(coordinate.z()));
}

void setProtobufCoordinate(pb::Coordinate& target, const ::shared::TCoordinate& coordinate)
{
    target.set_x(static_cast<std::uint32_t>(coordinate.x));
    target.set_y(static_cast<std::uint32_t>(coordinate.y));
    target.set_z(static_cast<std::uint32_t>(coordinate.z));
}

bool isSameProtobufMessage(const google::protobuf::MessageLite& first,
                           const google::protobuf::MessageLite& second)
{
    return first.SerializeAsString() == second.SerializeAsString();
}

QStringList stdStringListToQStringList(const google::protobuf::RepeatedPtrField<std::string>& strings)
{
    QStringList list;
    list.reserve(strings.size());
    for (const std::string& text : strings)
    {
        list.append(QString::fromStdString(text));
    }
    return list;
}

QStringList participantsField1ToStringList(const pb::ChatChannelParticipants& participants)
{
    return stdStringListToQStringList(participants.participants());
}

QStringList participantsField2ToStringList(const pb::ChatChannelParticipants& participants)
{
    return stdStringListToQStringList(participants.other_names());
}

int inventorySlotFromProtobuf(std::int64_t value)
{
    return checkedUnhandled(value, 1, 13);
}

int itemCategoryFromProtobuf(std::int64_t value)
{
    return checkedUnhandled(value, 1, 23);
}

int tradeOfferSideToProtobuf(std::int64_t value)
{
    return checkedUnhandled(value, 0, 1);
}

int chatmessageModeFromProtobuf(std::int64_t value)
{
    return checkedNamed(value, 0, 43, "EChatmessageMode");
}

int chatmessageModeToProtobuf(std::int64_t mode)
{
    return checkedNamed(mode & 0xFF, 0, 43, "EChatmessageMode");
}

int channelEventFromProtobuf(std::int64_t value)
{
    return checkedNamed(value, 0, 4, "EChannelEvent");
}

int buddyStatusFromProtobuf(std::int64_t value)
{
    return checkedNamed(value, 0, 2, "EBuddyStatus");
}

int premiumTriggerFromProtobuf(std::int64_t value)
{
    return checkedNamed(value, 0, 15, "EPremiumTrigger");
}

int ruleViolationReasonToProtobuf(std::int64_t value)
{
    return checkedInvalid(value, 0, 20);
}

int storeDeeplinkFromProtobuf(std::int64_t value)
{
    return checkedInvalid(value, 0, 7);
}

int storeEnumFromProtobuf(std::int64_t value)
{
    return checkedInvalid(value, 0, 3);
}

int tutorialHintFromProtobuf(std::int64_t value)
{
    return checkedInvalid(value, 1, 6) - 1;
}

bool preyFlagFromProtobuf(std::int64_t value)
{
    return checkedInvalid(value, 0, 1) == 1;
}

} // namespace quelm::protocol
