/*
 * Checks how the server translator decodes map messages: the full map, the edge strips sent when
 * the view moves, floor changes, single-field updates and map effects. Each test builds wire bytes
 * with TWireBytes, feeds them to a TTranslatorHarness, pulls decoded envelopes with next() and
 * inspects the protobuf extension and the translator's currentPosition(). A map area is walked as
 * 18 x 14 fields per floor, y fastest, then x, then floor, and each field's absolute coordinate is
 * read back through positionOf. A field is a run of words ended by a word of 0xFF00 or above,
 * whose low byte is the number of following fields to skip.
 */
#include "translatorharness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;

::shared::TCoordinate positionOf(const pb::MapField& Field)
{
    // The coordinate sits in each field's MapFieldExtraData extension. Its unsigned parts are cast
    // to the int32 parts TCoordinate takes, so fields can be compared directly with EXPECT_EQ.
    const pb::Coordinate& c = Field.GetExtension(pb::MapFieldExtraData::extension).position();
    return ::shared::TCoordinate(static_cast<std::int32_t>(c.x()), static_cast<std::int32_t>(c.y()),
                                 static_cast<std::int32_t>(c.z()));
}

// A map area of `count` fields, each empty with no skip, except that field `objectAt` holds
// object 100 with its extra byte set to the field's index modulo 250.
TWireBytes emptyFields(int Count)
{
    // Each field is the single word 0xFF00: no environmental effect, no objects and a skip of
    // zero. Count words therefore yield exactly Count fields.
    TWireBytes bytes;
    for (int index = 0; index < Count; ++index)
    {
        bytes.u16(0xFF00);
    }
    return bytes;
}

TEST(ServerTranslatorMap, FullMapOnTheSurfaceWalksAll2016FieldsDeepestFloorFirst)
{
    TWireBytes bytes;
    // Opcode 100 is the full map, followed by the player's position. At z 7 the walk covers floors
    // 7 down to 0, so 18 * 14 * 8 = 2016 fields.
    bytes.u8(100).coord(100, 100, 7);
    // Every field holds one object whose extra byte numbers it, so each field can be told apart.
    for (int index = 0; index < 2016; ++index)
    {
        // Per field: word 0 read where an environmental effect would be, object 100 with its extra
        // byte, then 0xFF00 to end the field with no skip.
        bytes.u16(0).u16(100).u8(static_cast<std::uint8_t>(index % 250)).u16(0xFF00);
    }
    TTranslatorHarness harness(bytes);
    const auto message = harness.next();
    // A remaining() of zero shows the walk stopped exactly after field 2016 and did not read past
    // the message.
    EXPECT_EQ(harness.remaining(), 0);
    ASSERT_TRUE(message->HasExtension(pb::GameserverMessageFullMap::extension));
    const auto& fullMap = message->GetExtension(pb::GameserverMessageFullMap::extension);
    EXPECT_EQ(fullMap.position().x(), 100u);
    EXPECT_EQ(fullMap.position().y(), 100u);
    EXPECT_EQ(fullMap.position().z(), 7u);
    EXPECT_EQ(harness.translator().currentPosition(), ::shared::TCoordinate(100, 100, 7));
    ASSERT_EQ(fullMap.area().fields_size(), 2016);
    // The area carries neither position nor extent; only the envelope's own position is set.
    EXPECT_FALSE(fullMap.area().has_position());
    EXPECT_FALSE(fullMap.area().has_extent());
    for (int index = 0; index < 2016; ++index)
    {
        const pb::MapField& field = fullMap.area().fields(index);
        // y fastest, then x, then floors from 7 up to 0; each floor f lies (7 - f) fields down-right.
        const int floorIndex = index / (18 * 14);
        const int floor = 7 - floorIndex;
        // 92 and 94 are the position minus 8 and minus 6. For index 2015: floorIndex 7 gives floor
        // 0, x = 92 + (143 % 18) + 7 = 116 and y = 94 + 13 + 7 = 114, which matches the last check
        // below.
        const int x = 92 + (index / 14) % 18 + (7 - floor);
        const int y = 94 + index % 14 + (7 - floor);
        ASSERT_EQ(positionOf(field), ::shared::TCoordinate(x, y, floor)) << "field " << index;
        ASSERT_EQ(field.appearance_instances_size(), 1);
        ASSERT_EQ(field.appearance_instances(0).extra_byte(), static_cast<std::uint32_t>(index % 250));
        ASSERT_FALSE(field.has_skip_count());
    }
    EXPECT_EQ(positionOf(fullMap.area().fields(0)), ::shared::TCoordinate(92, 94, 7));
    EXPECT_EQ(positionOf(fullMap.area().fields(1)), ::shared::TCoordinate(92, 95, 7));
    EXPECT_EQ(positionOf(fullMap.area().fields(2015)), ::shared::TCoordinate(92 + 17 + 7, 94 + 13 + 7, 0));
}

// Decodes six full maps in turn, each with a different mark in its extra bytes, while releasing
// some of them. It then checks that every map still held shows its own mark.
TEST(ServerTranslatorMap, MapsKeptWhileLaterOnesAreDecodedAndOthersReleasedStayIntact)
{
    // The messages' memory is reused once released, on whichever thread lets go: a kept message
    // must never share it with a later one.
    const auto fullMap = [](int Mark)
    {
        TWireBytes bytes;
        bytes.u8(100).coord(100, 100, 7);
        for (int index = 0; index < 2016; ++index)
        {
            // Field index plus Mark, modulo 250, numbers each map differently, so data from a
            // later map shows up as a mismatch.
            bytes.u16(0).u16(100).u8(static_cast<std::uint8_t>((index + Mark) % 250)).u16(0xFF00);
        }
        return bytes.bytes();
    };
    const auto hasMark = [](const pb::GameserverMessage& Message, int Mark)
    {
        const auto& area = Message.GetExtension(pb::GameserverMessageFullMap::extension).area();
        for (int index = 0; index < area.fields_size(); ++index)
        {
            if (area.fields(index).appearance_instances(0).extra_byte() !=
                static_cast<std::uint32_t>((index + Mark) % 250))
            {
                return false;
            }
        }
        // Requiring all 2016 fields rejects an area that was cut short but whose present fields
        // happen to match.
        return area.fields_size() == 2016;
    };
    TTranslatorHarness harness(fullMap(0));
    // kept[0] is map 0, and each iteration appends one more, so kept[mark] always holds map mark.
    std::vector<std::shared_ptr<pb::GameserverMessage>> kept{harness.next()};
    for (int mark = 1; mark < 6; ++mark)
    {
        harness.feed(fullMap(mark));
        kept.push_back(harness.next());
        if (mark == 2)
        {
            // Moves map 1 into the thread so its last reference is dropped there. This leaves
            // kept[1] empty, and the final loop skips it.
            std::thread([released = std::move(kept[1])]() mutable { released.reset(); }).join();
        }
        if (mark == 4)
        {
            // Releases map 3 on this thread after map 4 is decoded and before map 5 is.
            kept[3].reset();
        }
    }
    for (int mark = 0; mark < 6; ++mark)
    {
        if (kept[static_cast<std::size_t>(mark)])
        {
            EXPECT_TRUE(hasMark(*kept[static_cast<std::size_t>(mark)], mark)) << "map " << mark;
        }
    }
}

TEST(ServerTranslatorMap, FullMapUndergroundWalksFiveFloorsTopFirst)
{
    TWireBytes bytes;
    // At z 8 the walk covers floors 6 to 10, two above and two below the player: 5 floors of 252
    // fields.
    bytes.u8(100).coord(100, 100, 8);
    // 5 floors of 252 fields: each floor is one field plus a skip of 251.
    for (int floor = 0; floor < 5; ++floor)
    {
        // 0xFF00 + 251 is one empty field followed by 251 skipped ones, so each word covers one
        // whole floor of 252.
        bytes.u16(0xFF00 + 251);
    }
    TTranslatorHarness harness(bytes);
    const auto message = harness.next();
    EXPECT_EQ(harness.remaining(), 0);
    const auto& area = message->GetExtension(pb::GameserverMessageFullMap::extension).area();
    ASSERT_EQ(area.fields_size(), 5);
    for (int floor = 0; floor < 5; ++floor)
    {
        // Origin floor 6 at (100 - 8 + 2, 100 - 6 + 2); floor 6 + k lies k fields up-left.
        EXPECT_EQ(positionOf(area.fields(floor)), ::shared::TCoordinate(94 - floor, 96 - floor, 6 + floor));
        // The skip is kept on the field as it was written.
        EXPECT_EQ(area.fields(floor).skip_count(), 251u);
    }
}

TEST(ServerTranslatorMap, SkipCountsLeaveOutFieldsAndMayEndExactlyAtTheEnd)
{
    TWireBytes bytes;
    bytes.u8(100).coord(100, 100, 7);
    // 0xFFFF: an empty field and 255 skipped ones, so the next field read is index 256.
    bytes.u16(0xFFFF);
    bytes.u16(0x0001).u16(0xFF00); // index 256: environmental effect 1
    // Index 257 and six more fields with a skip of 255 reach index 1793; a skip of 222 there
    // ends the walk exactly at 2016.
    for (int index = 0; index < 6; ++index)
    {
        // The skip fields sit at 257, 513, 769, 1025, 1281 and 1537. Each one moves the next index
        // on by 256.
        bytes.u16(0xFFFF);
    }
    bytes.u16(0xFF00 + 222);
    TTranslatorHarness harness(bytes);
    const auto message = harness.next();
    EXPECT_EQ(harness.remaining(), 0);
    const auto& area = message->GetExtension(pb::GameserverMessageFullMap::extension).area();
    // Nine fields: index 0, index 256, the six skip fields and the final one at 1793.
    ASSERT_EQ(area.fields_size(), 9);
    EXPECT_EQ(area.fields(0).skip_count(), 255u);
    EXPECT_FALSE(area.fields(1).has_skip_count());
    EXPECT_EQ(area.fields(1).environmental_effect_id(), 1u);
    // Index 256 is on the second floor read (6), x offset 0, y offset 256 mod 14.
    EXPECT_EQ(positionOf(area.fields(1)), ::shared::TCoordinate(92 + 0 + 1, 94 + 256 % 14 + 1, 6));
}

TEST(ServerTranslatorMap, SkipPastTheLastFieldIsAnError)
{
    TWireBytes bytes;
    bytes.u8(100).coord(100, 100, 7);
    for (int index = 0; index < 7; ++index)
    {
        bytes.u16(0xFFFF);
    }
    // Index 1792 plus a skip of 225 goes one past the 2016 fields; 224 would end exactly there.
    bytes.u16(0xFF00 + 225);
    TTranslatorHarness harness(bytes);
    try
    {
        // The translator throws std::runtime_error while walking the full map, so next() must not
        // return.
        harness.next();
        FAIL() << "the walk went past its volume";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Skip fields exceeds the number of fields to read");
    }
}

// One strip message: the opcode sent after a full map, the position expected afterwards, the
// number of fields read, and the coordinates of the first and last field.
struct TMoveCase
{
    const char* name;
    int opcode;
    ::shared::TCoordinate newPosition;
    int fieldCount;
    ::shared::TCoordinate firstField;
    ::shared::TCoordinate lastField;
};

class ServerTranslatorMapMove : public ::testing::TestWithParam<TMoveCase>
{
};

TEST_P(ServerTranslatorMapMove, MovesThePositionThenWalksTheNewStrip)
{
    const TMoveCase& c = GetParam();
    TWireBytes bytes;
    // Seven 0xFFFF fields end at index 1792, and 1792 + 1 + 223 = 2016 ends the full map exactly.
    // The translator is left at (100, 100, 7) before the strip.
    bytes.u8(100).coord(100, 100, 7);
    for (int index = 0; index < 7; ++index)
    {
        bytes.u16(0xFFFF);
    }
    bytes.u16(0xFF00 + 223);
    // The strip opcode follows in the same buffer, carrying fieldCount empty fields.
    bytes.u8(static_cast<std::uint8_t>(c.opcode)).append(emptyFields(c.fieldCount));
    TTranslatorHarness harness(bytes);
    // The first next() decodes the full map, so the strip is placed relative to its position.
    harness.next();
    const auto message = harness.next();
    EXPECT_EQ(harness.remaining(), 0);
    EXPECT_EQ(harness.translator().currentPosition(), c.newPosition);
    const pb::MapArea* area = nullptr;
    switch (c.opcode)
    {
    case 101:
        area = &message->GetExtension(pb::GameserverMessageTopRow::extension).area();
        break;
    case 102:
        area = &message->GetExtension(pb::GameserverMessageRightColumn::extension).area();
        break;
    case 103:
        area = &message->GetExtension(pb::GameserverMessageBottomRow::extension).area();
        break;
    case 104:
        area = &message->GetExtension(pb::GameserverMessageLeftColumn::extension).area();
        break;
    case 190:
        area = &message->GetExtension(pb::GameserverMessageTopFloor::extension).area();
        break;
    case 191:
        area = &message->GetExtension(pb::GameserverMessageBottomFloor::extension).area();
        break;
    default:
        // FAIL() returns from the test body, so a null area is never dereferenced.
        FAIL();
    }
    ASSERT_EQ(area->fields_size(), c.fieldCount);
    EXPECT_EQ(positionOf(area->fields(0)), c.firstField);
    EXPECT_EQ(positionOf(area->fields(c.fieldCount - 1)), c.lastField);
}

// Left moves x to 99, so the origin x is 91 and the column is x offset 0 on 8 floors of 14 fields
// (112). Right moves x to 101: origin 93, offset 17. Top moves y to 99: origin 93, row offset 0,
// 18 * 8 = 144. Bottom moves y to 101: origin 95, offset 13. Going down to z 8 also moves x and y
// by -1. Floors 8 to 10 give 756 = 3 * 252 fields, and floor 10 lies two fields up-left.
INSTANTIATE_TEST_SUITE_P(
    Strips, ServerTranslatorMapMove,
    ::testing::Values(
        // Left column at (99, 100, 7): 1 x 14 x 8, floor 7 first at x 91.
        TMoveCase{"LeftColumn", 104, {99, 100, 7}, 112, {91, 94, 7}, {91 + 7, 94 + 13 + 7, 0}},
        TMoveCase{"RightColumn", 102, {101, 100, 7}, 112, {93 + 17, 94, 7}, {93 + 17 + 7, 94 + 13 + 7, 0}},
        TMoveCase{"TopRow", 101, {100, 99, 7}, 144, {92, 93, 7}, {92 + 17 + 7, 93 + 7, 0}},
        TMoveCase{"BottomRow", 103, {100, 101, 7}, 144, {92, 95 + 13, 7}, {92 + 17 + 7, 95 + 13 + 7, 0}},
        // Down to floor 8: floors 8 to 10 are new, read top floor first.
        TMoveCase{
            "BottomFloorToUnderground", 191, {99, 99, 8}, 756, {91, 93, 8}, {91 + 17 - 2, 93 + 13 - 2, 10}}),
    [](const ::testing::TestParamInfo<TMoveCase>& info) { return std::string(info.param.name); });

TEST(ServerTranslatorMap, TopFloorBackToTheSurfaceWalksSixFloorsInSurfaceOrder)
{
    TWireBytes bytes;
    // Starts underground at z 8 with five whole-floor skip fields, as in the underground test.
    bytes.u8(100).coord(100, 100, 8);
    for (int floor = 0; floor < 5; ++floor)
    {
        bytes.u16(0xFF00 + 251);
    }
    // Opcode 190 is followed by six one-field floors, 6 * 252 = 1512 fields covering floors 5 to
    // 0.
    bytes.u8(190);
    for (int floor = 0; floor < 6; ++floor)
    {
        bytes.u16(0xFF00 + 251);
    }
    TTranslatorHarness harness(bytes);
    harness.next();
    const auto message = harness.next();
    EXPECT_EQ(harness.remaining(), 0);
    // Going up from 8 to 7 adds one to x and y, just as going down subtracted one.
    EXPECT_EQ(harness.translator().currentPosition(), ::shared::TCoordinate(101, 101, 7));
    const auto& area = message->GetExtension(pb::GameserverMessageTopFloor::extension).area();
    ASSERT_EQ(area.fields_size(), 6);
    // Visible origin of (101, 101, 7) on floor 0 is (100, 102); floor 5 first, floor 0 last.
    EXPECT_EQ(positionOf(area.fields(0)), ::shared::TCoordinate(95, 97, 5));
    EXPECT_EQ(positionOf(area.fields(5)), ::shared::TCoordinate(100, 102, 0));
}

TEST(ServerTranslatorMap, FloorMessagesWithNothingToSendReadNothing)
{
    // Top floor to floor 6 (from the initial 7) and then bottom floor back to 7: no fields either way.
    TTranslatorHarness harness(TWireBytes{190, 191, 0x1D});
    const auto top = harness.next();
    EXPECT_EQ(top->GetExtension(pb::GameserverMessageTopFloor::extension).area().fields_size(), 0);
    // The harness starts at (10, 8, 7); going up a floor adds one to x and y.
    EXPECT_EQ(harness.translator().currentPosition(), ::shared::TCoordinate(11, 9, 6));
    const auto bottom = harness.next();
    EXPECT_EQ(bottom->GetExtension(pb::GameserverMessageBottomFloor::extension).area().fields_size(), 0);
    EXPECT_EQ(harness.translator().currentPosition(), ::shared::TCoordinate(10, 8, 7));
    EXPECT_TRUE(harness.next()->HasExtension(pb::GameserverMessagePing::extension));
}

TEST(ServerTranslatorMap, RowBeforeAnyFullMapUsesTheInitialPosition)
{
    TWireBytes bytes;
    // A top row from the starting (10, 8, 7) moves y to 7, so the row's origin is (10 - 8, 7 - 6)
    // = (2, 1).
    bytes.u8(101).append(emptyFields(144));
    TTranslatorHarness harness(bytes);
    const auto message = harness.next();
    EXPECT_EQ(harness.translator().currentPosition(), ::shared::TCoordinate(10, 7, 7));
    const auto& area = message->GetExtension(pb::GameserverMessageTopRow::extension).area();
    ASSERT_EQ(area.fields_size(), 144);
    EXPECT_EQ(positionOf(area.fields(0)), ::shared::TCoordinate(2, 1, 7));
}

TEST(ServerTranslatorMap, FieldDataCoversOneFieldAndKeepsThePosition)
{
    TWireBytes bytes;
    // Opcode 105 carries its own coordinate, then one field: effect word 0, object 100 with byte
    // 0xFF, and 0xFF00.
    bytes.u8(105).coord(50, 60, 9).u16(0).u16(100).u8(0xFF).u16(0xFF00);
    TTranslatorHarness harness(bytes);
    const auto message = harness.next();
    EXPECT_EQ(harness.remaining(), 0);
    const auto& fieldData = message->GetExtension(pb::GameserverMessageFieldData::extension);
    EXPECT_EQ(fieldData.position().z(), 9u);
    ASSERT_EQ(fieldData.area().fields_size(), 1);
    EXPECT_EQ(positionOf(fieldData.area().fields(0)), ::shared::TCoordinate(50, 60, 9));
    EXPECT_EQ(fieldData.area().fields(0).appearance_instances(0).id(), 100u);
    // FieldData places its field by the message's coordinate, so the translator's position stays
    // at its start.
    EXPECT_EQ(harness.translator().currentPosition(), ::shared::TCoordinate(10, 8, 7));
}

TEST(ServerTranslatorMap, SingleFieldMessagesTellCreatureIdsFromCoordinates)
{
    TWireBytes bytes;
    // A word 0xFFFF where a coordinate would begin selects the creature-id form, and a u32 id
    // follows instead.
    bytes.u8(109).u16(0xFFFF).u32(77).coord(1, 2, 3);               // move by creature id
    bytes.u8(109).coord(10, 20, 7).u8(2).coord(11, 20, 7);          // move by position
    bytes.u8(108).u16(0xFFFF).u32(78);                              // delete by creature id
    bytes.u8(108).coord(5, 6, 7).u8(1);                             // delete by position
    bytes.u8(107).u16(0xFFFF).u32(79).u16(100).u8(3);               // change by creature id
    // Object 99 on the field is read as a creature: u32 id 80, a direction byte (2 gives south)
    // and one more byte.
    bytes.u8(107).coord(8, 9, 7).u8(4).u16(99).u32(80).u8(2).u8(0); // change a creature on a field
    // For object 200, the 0xFF byte is not kept as an extra byte, and 12 becomes the cumulative
    // count.
    bytes.u8(106).coord(8, 9, 7).u8(1).u16(200).u8(0xFF).u8(12);    // create a cumulative object
    TTranslatorHarness harness(bytes);

    const auto moveById = harness.next()->GetExtension(pb::GameserverMessageMoveCreature::extension);
    EXPECT_EQ(moveById.creature_id(), 77u);
    EXPECT_FALSE(moveById.has_position());
    EXPECT_FALSE(moveById.has_stack_position());
    EXPECT_EQ(moveById.destination().z(), 3u);

    const auto moveByPosition = harness.next()->GetExtension(pb::GameserverMessageMoveCreature::extension);
    EXPECT_FALSE(moveByPosition.has_creature_id());
    EXPECT_EQ(moveByPosition.position().x(), 10u);
    EXPECT_EQ(moveByPosition.position().y(), 20u);
    EXPECT_EQ(moveByPosition.stack_position(), 2u);
    EXPECT_EQ(moveByPosition.destination().x(), 11u);

    const auto deleteById = harness.next()->GetExtension(pb::GameserverMessageDeleteOnMap::extension);
    EXPECT_EQ(deleteById.target_case(), pb::GameserverMessageDeleteOnMap::kCreatureId);
    EXPECT_EQ(deleteById.creature_id(), 78u);

    const auto deleteByPosition = harness.next()->GetExtension(pb::GameserverMessageDeleteOnMap::extension);
    EXPECT_EQ(deleteByPosition.target_case(), pb::GameserverMessageDeleteOnMap::kWorldmapPosition);
    EXPECT_EQ(deleteByPosition.worldmap_position().position().x(), 5u);
    EXPECT_EQ(deleteByPosition.worldmap_position().stack_position(), 1u);

    const auto changeById = harness.next()->GetExtension(pb::GameserverMessageChangeOnMap::extension);
    EXPECT_FALSE(changeById.has_position());
    EXPECT_FALSE(changeById.has_stack_position());
    EXPECT_EQ(changeById.appearance_instance().id(), 100u);
    EXPECT_EQ(changeById.appearance_instance().extra_byte(), 3u);
    EXPECT_EQ(changeById.appearance_instance().GetExtension(pb::CreatureData::extension).id(), 79u);

    const auto changeOnField = harness.next()->GetExtension(pb::GameserverMessageChangeOnMap::extension);
    EXPECT_EQ(changeOnField.position().x(), 8u);
    EXPECT_EQ(changeOnField.stack_position(), 4u);
    EXPECT_EQ(changeOnField.appearance_instance().GetExtension(pb::CreatureData::extension).id(), 80u);
    EXPECT_EQ(changeOnField.appearance_instance().GetExtension(pb::CreatureData::extension).direction(),
              pb::DIRECTION_SOUTH);

    const auto create = harness.next()->GetExtension(pb::GameserverMessageCreateOnMap::extension);
    EXPECT_EQ(create.stack_position(), 1u);
    EXPECT_FALSE(create.appearance_instance().has_extra_byte());
    EXPECT_EQ(create.appearance_instance().GetExtension(pb::CumulativeObject::extension).count(), 12u);
    EXPECT_EQ(harness.remaining(), 0);
}

TEST(ServerTranslatorMap, EffectsLightAndMarks)
{
    TWireBytes bytes;
    // 131 is a graphical effect: coordinate, then effect id. 133 is a missile: source,
    // destination, then id.
    bytes.u8(131).coord(1, 2, 3).u8(13);
    bytes.u8(133).coord(1, 2, 3).coord(4, 5, 6).u8(7);
    // 130 is ambient light (intensity, colour); 221 is an automap flag (coordinate, icon byte,
    // description string).
    bytes.u8(130).u8(250).u8(215);
    bytes.u8(221).coord(9, 8, 7).u8(3).str("Depot");
    TTranslatorHarness harness(bytes);
    const auto effect =
        harness.next()->GetExtension(pb::GameserverMessageGraphicalEffect::extension).appearance_instance();
    EXPECT_EQ(effect.id(), 13u);
    EXPECT_EQ(effect.GetExtension(pb::GraphicalEffectAppearanceInstance::extension).position().y(), 2u);
    const auto missile =
        harness.next()->GetExtension(pb::GameserverMessageMissileEffect::extension).appearance_instance();
    EXPECT_EQ(missile.id(), 7u);
    EXPECT_EQ(missile.GetExtension(pb::MissileEffectAppearanceInstance::extension).position().x(), 1u);
    EXPECT_EQ(missile.GetExtension(pb::MissileEffectAppearanceInstance::extension).destination().z(), 6u);
    const auto light = harness.next()->GetExtension(pb::GameserverMessageAmbientLight::extension);
    EXPECT_EQ(light.intensity(), 250u);
    EXPECT_EQ(light.color(), 215u);
    const auto flag = harness.next()->GetExtension(pb::GameserverMessageAutomapFlag::extension);
    EXPECT_EQ(flag.position().x(), 9u);
    EXPECT_EQ(flag.icon(), 3u);
    EXPECT_EQ(flag.description(), "Depot");
    EXPECT_EQ(harness.remaining(), 0);
}

} // namespace
} // namespace quelm::test
