/*
 * Checks the protocol enum converters through a parameterised gtest suite: each converter is run
 * over every integer in its accepted range and over four rejected values, and both the returned
 * value and the exact exception type and text are checked. TConverterCase holds one converter with
 * its inclusive range, the offset from input to result and the way its error text is built;
 * AcceptsExactlyItsSet reads only those fields, and the instantiation names each generated test
 * after the case's name field. Separate tests cover the masking chat-mode encoder, the coordinate
 * round trip, participant lists and message equality that counts field presence.
 */
#include "protocol/protocolconversions.h"
#include "protocol/servermessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;

// Selects which catch block a rejected value must land in; std::invalid_argument derives from
// std::logic_error, not std::runtime_error, so the two catch clauses below never both match one
// exception.
enum class EErrorKind
{
    Runtime,
    InvalidArgument,
};

struct TConverterCase
{
    const char* name;
    std::function<int(std::int64_t)> convert;
    // Inclusive bounds of the accepted input; every value from minimum to maximum must convert.
    std::int64_t minimum;
    std::int64_t maximum;
    // Nonzero only for TutorialHint, where -1 means input 1 must give 0 and input 6 must give 5.
    int offset; // result = value + offset
    EErrorKind errorKind;
    std::string errorPrefix; // the error text, or its part before the value
    // Used only on the runtime_error path: when true, the expected text is prefix, value and
    // suffix, so BuddyStatus rejecting 3 must say "EBuddyStatus 3 couldn't be converted"; when
    // false the text must equal errorPrefix exactly.
    bool textNamesTheValue;
};

class ProtocolConversion : public ::testing::TestWithParam<TConverterCase>
{
};

TEST_P(ProtocolConversion, AcceptsExactlyItsSet)
{
    const TConverterCase& c = GetParam();
    // The inclusive loop stays cheap because every range in the table has at most 44 values.
    for (std::int64_t value = c.minimum; value <= c.maximum; ++value)
    {
        // Streaming the value names the failing input in the gtest message.
        EXPECT_EQ(c.convert(value), value + c.offset) << value;
    }
    // The four rejected probes are one below and one above the range plus -7 and 1000; for
    // TradeOfferSide with 0..1 they are -1, 2, -7 and 1000.
    for (const std::int64_t value : {c.minimum - 1, c.maximum + 1, std::int64_t(-7), std::int64_t(1000)})
    {
        try
        {
            c.convert(value);
            // Reached only when convert returned normally; an exception of any type other than the
            // two caught below leaves the test body and gtest reports it as a failure.
            ADD_FAILURE() << "accepted " << value;
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_EQ(c.errorKind, EErrorKind::InvalidArgument);
            // The invalid_argument text never carries the value, so it is compared whole with
            // errorPrefix.
            EXPECT_EQ(std::string(error.what()), c.errorPrefix);
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(c.errorKind, EErrorKind::Runtime);
            const std::string expected =
                c.textNamesTheValue ? c.errorPrefix + " " + std::to_string(value) + " couldn't be converted"
                                    : c.errorPrefix;
            EXPECT_EQ(std::string(error.what()), expected);
        }
    }
}

// The name generator turns each case's name field into the test name, such as
// Converters/ProtocolConversion.TutorialHint, so a failure shows which converter broke.
INSTANTIATE_TEST_SUITE_P(
    Converters, ProtocolConversion,
    ::testing::Values(TConverterCase{"InventorySlot", protocol::inventorySlotFromProtobuf, 1, 13, 0,
                                     EErrorKind::Runtime, "unhandled enum value", false},
                      TConverterCase{"ItemCategory", protocol::itemCategoryFromProtobuf, 1, 23, 0,
                                     EErrorKind::Runtime, "unhandled enum value", false},
                      TConverterCase{"TradeOfferSide", protocol::tradeOfferSideToProtobuf, 0, 1, 0,
                                     EErrorKind::Runtime, "unhandled enum value", false},
                      TConverterCase{"ChatmessageModeFrom", protocol::chatmessageModeFromProtobuf, 0, 43, 0,
                                     EErrorKind::Runtime, "EChatmessageMode", true},
                      TConverterCase{"ChannelEvent", protocol::channelEventFromProtobuf, 0, 4, 0,
                                     EErrorKind::Runtime, "EChannelEvent", true},
                      TConverterCase{"BuddyStatus", protocol::buddyStatusFromProtobuf, 0, 2, 0,
                                     EErrorKind::Runtime, "EBuddyStatus", true},
                      TConverterCase{"PremiumTrigger", protocol::premiumTriggerFromProtobuf, 0, 15, 0,
                                     EErrorKind::Runtime, "EPremiumTrigger", true},
                      TConverterCase{"RuleViolationReason", protocol::ruleViolationReasonToProtobuf, 0, 20, 0,
                                     EErrorKind::InvalidArgument, "Invalid enum value", false},
                      TConverterCase{"StoreDeeplink", protocol::storeDeeplinkFromProtobuf, 0, 7, 0,
                                     EErrorKind::InvalidArgument, "Invalid enum value", false},
                      TConverterCase{"StoreEnum", protocol::storeEnumFromProtobuf, 0, 3, 0,
                                     EErrorKind::InvalidArgument, "Invalid enum value", false},
                      TConverterCase{"TutorialHint", protocol::tutorialHintFromProtobuf, 1, 6, -1,
                                     EErrorKind::InvalidArgument, "Invalid enum value", false},
                      TConverterCase{"PreyFlag",
                                     [](std::int64_t value)
                                     { return protocol::preyFlagFromProtobuf(value) ? 1 : 0; },
                                     0, 1, 0, EErrorKind::InvalidArgument, "Invalid enum value", false}),
    [](const ::testing::TestParamInfo<TConverterCase>& info) { return std::string(info.param.name); });

// 43 passes unchanged and 256 + 5 = 261 gives 5, so bits above the low eight are dropped before
// the range check; 44 stays within eight bits and is still rejected.
TEST(ProtocolConversions, ChatModeToTheProtocolUsesTheLowEightBits)
{
    EXPECT_EQ(protocol::chatmessageModeToProtobuf(43), 43);
    EXPECT_EQ(protocol::chatmessageModeToProtobuf(256 + 5), 5);
    try
    {
        protocol::chatmessageModeToProtobuf(44);
        FAIL();
    }
    catch (const std::runtime_error& error)
    {
        // Unlike the decoders above, this encoder's message names the value it rejected.
        EXPECT_STREQ(error.what(), "EChatmessageMode 44 couldn't be converted");
    }
}

TEST(ProtocolConversions, CoordinatesParticipantsAndMessageEquality)
{
    pb::Coordinate coordinate;
    // A plain round trip: writing then reading back must give the same three components.
    protocol::setProtobufCoordinate(coordinate, ::shared::TCoordinate(100, 200, 7));
    EXPECT_EQ(protocol::worldMapCoordinateFromProtobuf(coordinate), ::shared::TCoordinate(100, 200, 7));

    pb::ChatChannelParticipants participants;
    // The literal is split because \x9F followed directly by 'e' would be read as one longer hex
    // escape, 'e' being a hex digit; the expected value goes through QString::fromUtf8 to match.
    participants.add_participants("Gr\xC3\xBC\xC3\x9F"
                                  "e");
    participants.add_participants("B");
    participants.add_other_names("C");
    // Field1 returns the participants entries in insertion order; the other_names entry appears
    // only in the Field2 list.
    EXPECT_EQ(protocol::participantsField1ToStringList(participants),
              QStringList({QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                             "e"),
                           "B"}));
    EXPECT_EQ(protocol::participantsField2ToStringList(participants), QStringList({"C"}));

    pb::Coordinate same = coordinate;
    EXPECT_TRUE(protocol::isSameProtobufMessage(coordinate, same));
    // The copy now has z explicitly set to 0, which is compared against a copy where z is cleared.
    same.set_z(0);
    // Presence counts: a field set to 0 differs from an unset one.
    pb::Coordinate unset = coordinate;
    unset.clear_z();
    // Unequal although both read z as 0, because the comparison sees that only one of them has the
    // field present.
    EXPECT_FALSE(protocol::isSameProtobufMessage(same, unset));
}

} // namespace
} // namespace quelm::test
