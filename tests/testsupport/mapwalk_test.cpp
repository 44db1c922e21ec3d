/*
 * Tests the walk that maps each index of a map update onto a field coordinate, and the way the
 * server message encoder writes map areas along that walk. The volume cases fix the field count of
 * each kind of update and the coordinate at chosen indices. In surface order the walk starts on
 * floor 7 and moves up to floor 0. In underground order it starts two floors above the player. The
 * encoder tests build envelopes with the helpers below, encode them and compare spaced hex. They
 * also check currentPosition: full maps, columns, rows and floors change it, while field data and
 * any refused message leave it alone. Fields are placed either by position, so the encoder works
 * out the skips, or literally with their own skip counts. Any field the walk cannot express makes
 * encode throw std::invalid_argument.
 */
#include "support/mapwalkvolume.h"
#include "support/servermessageencoder.h"
#include "support/testhelpers.h"

#include "protocol/servermessages.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <tuple>

namespace quelm::test
{

// Lets gtest print a coordinate as "(x, y, z)" in failed EXPECT_EQ messages instead of as raw
// bytes.
void PrintTo(const TWireCoordinate& C, std::ostream* pOs)
{
    *pOs << "(" << C.x << ", " << C.y << ", " << C.z << ")";
}

namespace
{

namespace pp = quelm::protobuf::protocol;

// Space-separated hex makes a failed comparison show which byte differs.
QString hexOf(const QByteArray& Bytes)
{
    return QString::fromLatin1(Bytes.toHex(' '));
}

// Tags the new field with a position through the MapFieldExtraData extension, so the encoder
// places it by walk index instead of reading a skip count. The ints are cast to uint32, so callers
// pass non-negative values.
pp::MapField* addFieldAt(pp::MapArea* pArea, int X, int Y, int Z)
{
    pp::MapField* field = pArea->add_fields();
    auto* position = field->MutableExtension(pp::MapFieldExtraData::extension)->mutable_position();
    position->set_x(static_cast<std::uint32_t>(X));
    position->set_y(static_cast<std::uint32_t>(Y));
    position->set_z(static_cast<std::uint32_t>(Z));
    return field;
}

// The envelope's area stays empty until a test adds fields to it.
pp::GameserverMessage fullMapAt(int X, int Y, int Z)
{
    pp::GameserverMessage envelope;
    envelope.set_type(pp::GAMESERVER_MESSAGE_TYPE_FULL_MAP);
    auto* position = envelope.MutableExtension(pp::GameserverMessageFullMap::extension)->mutable_position();
    position->set_x(static_cast<std::uint32_t>(X));
    position->set_y(static_cast<std::uint32_t>(Y));
    position->set_z(static_cast<std::uint32_t>(Z));
    return envelope;
}

// MutableExtension creates an empty typed sub-message, so the envelope's type and extension agree
// even when no fields are set. A mismatch would be refused.
template <typename TMessage> pp::GameserverMessage areaMessage(pp::EGameserverMessageType Type)
{
    pp::GameserverMessage envelope;
    envelope.set_type(Type);
    envelope.MutableExtension(TMessage::extension);
    return envelope;
}

// One row of the volume table: the volume must hold fieldCount fields, and coordinateAt(index,
// surfaceOrder) must give expected.
struct TVolumeCase
{
    const char* name;
    TMapWalkVolume volume;
    int fieldCount;
    bool surfaceOrder;
    int index;
    TWireCoordinate expected;
};

TEST(MapWalkVolumeTest, VolumesAndVisitingOrderFollowThePlayerPosition)
{
    // For player (100,100,7) a floor is 18 x 14 = 252 fields, and the surface sees 8 floors, 2016
    // fields. Each floor up shifts its start by +1 in x and y. Index 300 is 48 into floor 6, which
    // starts at (93,95), and 48 = 3 x 14 + 6 gives (96,101). Floor 0 starts at (99,101), so index
    // 2015 is (99+17, 101+13). Underground at 8 the walk covers floors 6 to 10, 5 x 252 = 1260.
    const TVolumeCase cases[] = {
        {"surface first field is the deepest floor",
         TMapWalkVolume::visible({100, 100, 7}),
         2016,
         true,
         0,
         {92, 94, 7}},
        {"y runs fastest", TMapWalkVolume::visible({100, 100, 7}), 2016, true, 1, {92, 95, 7}},
        {"x runs after a column of 14", TMapWalkVolume::visible({100, 100, 7}), 2016, true, 14, {93, 94, 7}},
        {"next floor up after 252 fields",
         TMapWalkVolume::visible({100, 100, 7}),
         2016,
         true,
         300,
         {96, 101, 6}},
        {"last surface field is floor 0",
         TMapWalkVolume::visible({100, 100, 7}),
         2016,
         true,
         2015,
         {116, 114, 0}},
        {"underground starts on the top floor",
         TMapWalkVolume::visible({100, 100, 8}),
         1260,
         false,
         0,
         {94, 96, 6}},
        {"underground second floor", TMapWalkVolume::visible({100, 100, 8}), 1260, false, 252, {93, 95, 7}},
        {"floor 14 sees four floors",
         TMapWalkVolume::visible({100, 100, 14}),
         18 * 14 * 4,
         false,
         0,
         {94, 96, 12}},
        {"floor 15 sees three floors",
         TMapWalkVolume::visible({100, 100, 15}),
         18 * 14 * 3,
         false,
         0,
         {94, 96, 13}},
        {"left column", TMapWalkVolume::leftColumn({99, 100, 7}), 112, true, 0, {91, 94, 7}},
        {"right column", TMapWalkVolume::rightColumn({101, 100, 7}), 112, true, 0, {110, 94, 7}},
        {"top row walks x", TMapWalkVolume::topRow({100, 99, 7}), 144, true, 1, {93, 93, 7}},
        {"bottom row", TMapWalkVolume::bottomRow({100, 101, 7}), 144, true, 0, {92, 108, 7}},
        {"top floor reaching the surface shows floors 0 to 5",
         TMapWalkVolume::topFloor({101, 101, 7}),
         1512,
         true,
         0,
         {95, 97, 5}},
        {"top floor underground is one floor",
         TMapWalkVolume::topFloor({100, 100, 9}),
         252,
         false,
         0,
         {94, 96, 7}},
        {"bottom floor to 8 shows floors 8 to 10",
         TMapWalkVolume::bottomFloor({99, 99, 8}),
         756,
         false,
         0,
         {91, 93, 8}},
        {"bottom floor to 8 second floor",
         TMapWalkVolume::bottomFloor({99, 99, 8}),
         756,
         false,
         252,
         {90, 92, 9}},
        {"bottom floor deeper is the deepest visible floor",
         TMapWalkVolume::bottomFloor({100, 100, 10}),
         252,
         false,
         0,
         {90, 92, 12}},
        {"single field", TMapWalkVolume::singleField({50, 60, 9}), 1, false, 0, {50, 60, 9}},
    };
    for (const TVolumeCase& testCase : cases)
    {
        // Names the failing row in the gtest output.
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.volume.fieldCount(), testCase.fieldCount);
        EXPECT_EQ(testCase.volume.coordinateAt(testCase.index, testCase.surfaceOrder), testCase.expected);
    }
    // Volumes with no fields: topFloor at 6, bottomFloor at 14 and bottomFloor at the surface
    // floor 7 all report zero.
    EXPECT_EQ(TMapWalkVolume::topFloor({100, 100, 6}).fieldCount(), 0);
    EXPECT_EQ(TMapWalkVolume::bottomFloor({100, 100, 14}).fieldCount(), 0);
    EXPECT_EQ(TMapWalkVolume::bottomFloor({100, 100, 7}).fieldCount(), 0);
}

TEST(MapWalkVolumeTest, EveryFieldOfTheSurfaceVolumeIsVisitedOnce)
{
    const TMapWalkVolume volume = TMapWalkVolume::visible({100, 100, 7});
    // The set collapses repeats, so a size equal to the 2016 fields shows that no coordinate comes
    // up twice.
    std::set<std::tuple<int, int, int>> seen;
    for (int i = 0; i < volume.fieldCount(); ++i)
    {
        const TWireCoordinate c = volume.coordinateAt(i, true);
        seen.emplace(c.x, c.y, c.z);
    }
    EXPECT_EQ(seen.size(), 2016u);
}

TEST(MapAreaEncodingTest, PositionalFieldsGetSkipCountsAndGapFillers)
{
    pp::GameserverMessage envelope = fullMapAt(100, 100, 7);
    auto* area = envelope.MutableExtension(pp::GameserverMessageFullMap::extension)->mutable_area();
    // Given out of walk order on purpose: index 2015, 0 and 300.
    addFieldAt(area, 116, 114, 0)->add_appearance_instances()->set_id(200);
    // Index 0 is the first field of the deepest surface floor, floor 7. It carries an effect and
    // one object.
    pp::MapField* first = addFieldAt(area, 92, 94, 7);
    first->set_environmental_effect_id(3);
    first->add_appearance_instances()->set_id(100);
    pp::MapField* middle = addFieldAt(area, 96, 101, 6);
    auto* creature = middle->add_appearance_instances();
    creature->set_id(99);
    // The CreatureData extension turns this object into a creature, which the expected bytes write
    // as a known creature.
    creature->MutableExtension(pp::CreatureData::extension)->set_id(7);

    TServerMessageEncoder encoder;
    const QByteArray bytes = encoder.encode(envelope);
    const QByteArray expected =
        fromHex("64 6400 6400 07"
                " 0300 6400 ff ffff" // index 0: effect 3, object 100 with no extra byte, skip 255 -> 256
                " 2bff"              // empty field at 256 skipping 43 -> 300
                " 0000 6300 07000000 00 00 ffff" // index 300: known creature, skip 255 -> 556
                " ffff ffff ffff ffff ffff"      // 556, 812, 1068, 1324, 1580 -> 1836
                " b2ff"                          // 1836 skipping 178 -> 2015
                " 0000 c800 ff 00ff");           // index 2015: the last field, no skip
    EXPECT_EQ(hexOf(bytes), hexOf(expected));
    // A full map moves the encoder to the map's own player position.
    EXPECT_EQ(encoder.currentPosition(), (TWireCoordinate{100, 100, 7}));
}

TEST(MapAreaEncodingTest, AreaWithoutFieldsIsAllEmptyFields)
{
    // An area with no fields still has to cover the whole walk, so it is written as nothing but
    // skip runs.
    TServerMessageEncoder encoder;
    // 2016 = 7 x 256 + 224 fields.
    EXPECT_EQ(hexOf(encoder.encode(fullMapAt(100, 100, 7))),
              hexOf(fromHex("64 6400 6400 07 ffff ffff ffff ffff ffff ffff ffff dfff")));
}

TEST(MapAreaEncodingTest, LiteralFieldsAreWrittenAsGivenWhenTheyCoverTheWalk)
{
    pp::GameserverMessage envelope = fullMapAt(100, 100, 7);
    auto* area = envelope.MutableExtension(pp::GameserverMessageFullMap::extension)->mutable_area();
    // Seven literal runs of 255 skip 7 x 256 = 1792 fields. The last field therefore sits at index
    // 1792, and its skip of 223 reaches 1792 + 1 + 223 = 2016, the exact end.
    for (int i = 0; i < 7; ++i)
    {
        area->add_fields()->set_skip_count(255);
    }
    pp::MapField* last = area->add_fields();
    last->add_appearance_instances()->set_id(100);
    last->set_skip_count(223);

    TServerMessageEncoder encoder;
    EXPECT_EQ(hexOf(encoder.encode(envelope)),
              hexOf(fromHex("64 6400 6400 07 ffff ffff ffff ffff ffff ffff ffff 0000 6400 ff dfff")));

    // With a skip of 222 only 2015 fields are covered, so the walk stops short and encoding
    // throws.
    last->set_skip_count(222);
    EXPECT_THROW(encoder.encode(envelope), std::invalid_argument);
    // The client takes a last skip that reaches one past the end, but no further.
    last->set_skip_count(224);
    // Only the tail is compared, since the bytes before the last skip do not change.
    EXPECT_EQ(hexOf(encoder.encode(envelope)).right(5), QString("e0 ff"));
    last->set_skip_count(225);
    EXPECT_THROW(encoder.encode(envelope), std::invalid_argument);
    // A field after the walk has ended would be read as the next message.
    last->set_skip_count(223);
    area->add_fields();
    EXPECT_THROW(encoder.encode(envelope), std::invalid_argument);
}

TEST(MapAreaEncodingTest, PositionalLastFieldMayOvershootTheWalkByOne)
{
    pp::GameserverMessage envelope =
        areaMessage<pp::GameserverMessageFieldData>(pp::GAMESERVER_MESSAGE_TYPE_FIELD_DATA);
    auto* message = envelope.MutableExtension(pp::GameserverMessageFieldData::extension);
    message->mutable_position()->set_x(5);
    message->mutable_position()->set_y(6);
    message->mutable_position()->set_z(7);
    // Field data covers one field. A skip of 1 after index 0 ends at 2, one past the end, which is
    // accepted. A skip of 2 ends two past the end and throws.
    pp::MapField* field = addFieldAt(message->mutable_area(), 5, 6, 7);
    field->set_skip_count(1);
    TServerMessageEncoder encoder;
    EXPECT_EQ(encoder.encode(envelope), fromHex("69 0500 0600 07 01ff"));
    field->set_skip_count(2);
    EXPECT_THROW(encoder.encode(envelope), std::invalid_argument);
}

TEST(MapAreaEncodingTest, RefusesFieldsTheWalkCannotExpress)
{
    // Each case spoils the area of a fresh full map in one way the walk cannot express.
    struct TCase
    {
        const char* what;
        void (*spoil)(pp::MapArea*);
    };
    const TCase cases[] = {
        {"two fields at one position",
         [](pp::MapArea* pArea)
         {
             addFieldAt(pArea, 92, 94, 7);
             addFieldAt(pArea, 92, 94, 7);
         }},
        {"skip count disagreeing with the next position",
         [](pp::MapArea* pArea)
         {
             // A skip of 3 after index 0 would put the next field at index 4, but (92,95,7) is
             // index 1.
             addFieldAt(pArea, 92, 94, 7)->set_skip_count(3);
             addFieldAt(pArea, 92, 95, 7);
         }},
        {"positions on some fields only",
         [](pp::MapArea* pArea)
         {
             // Positional and literal fields may not be mixed in one area.
             addFieldAt(pArea, 92, 94, 7);
             pArea->add_fields();
         }},
        {"appearance id 0",
         [](pp::MapArea* pArea) { addFieldAt(pArea, 92, 94, 7)->add_appearance_instances()->set_id(0); }},
        {"appearance id that reads as a terminator", [](pp::MapArea* pArea)
         { addFieldAt(pArea, 92, 94, 7)->add_appearance_instances()->set_id(0xFF00); }},
        {"effect id that reads as a terminator",
         [](pp::MapArea* pArea) { addFieldAt(pArea, 92, 94, 7)->set_environmental_effect_id(0xFF05); }},
    };
    for (const TCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.what);
        pp::GameserverMessage envelope = fullMapAt(100, 100, 7);
        testCase.spoil(envelope.MutableExtension(pp::GameserverMessageFullMap::extension)->mutable_area());
        TServerMessageEncoder encoder;
        EXPECT_THROW(encoder.encode(envelope), std::invalid_argument);
        // The encoder stays at initialPosition, so a refused full map leaves it as it was.
        EXPECT_EQ(encoder.currentPosition(), TServerMessageEncoder::initialPosition);
    }
}

TEST(MapAreaEncodingTest, DecodedSkipCountsThatAgreeAreAccepted)
{
    pp::GameserverMessage envelope = fullMapAt(100, 100, 7);
    auto* area = envelope.MutableExtension(pp::GameserverMessageFullMap::extension)->mutable_area();
    // A skip of 1 after index 0 names index 2 as the next field. (92,96,7) is index 2 because y
    // runs fastest, so the given skip agrees and is kept.
    addFieldAt(area, 92, 94, 7)->set_skip_count(1);
    addFieldAt(area, 92, 96, 7);
    TServerMessageEncoder encoder;
    const QByteArray bytes = encoder.encode(envelope);
    EXPECT_EQ(bytes.left(10), fromHex("64 6400 6400 07 01ff ff ff"));
}

TEST(MapAreaEncodingTest, RowsColumnsAndFloorsMoveThePositionBeforeTheWalk)
{
    TServerMessageEncoder encoder;
    // Sets the position to (100,100,7), so the following messages move from there.
    encoder.encode(fullMapAt(100, 100, 7));

    pp::GameserverMessage left =
        areaMessage<pp::GameserverMessageLeftColumn>(pp::GAMESERVER_MESSAGE_TYPE_LEFT_COLUMN);
    // The left column moves x to 99 before the walk. (91,94,7) is index 0 of
    // leftColumn({99,100,7}).
    addFieldAt(left.MutableExtension(pp::GameserverMessageLeftColumn::extension)->mutable_area(), 91, 94, 7)
        ->add_appearance_instances()
        ->set_id(100);
    // 112 fields: the given one skips the other 111.
    EXPECT_EQ(hexOf(encoder.encode(left)), hexOf(fromHex("68 0000 6400 ff 6fff")));
    EXPECT_EQ(encoder.currentPosition(), (TWireCoordinate{99, 100, 7}));

    // These carry empty areas. The right column moves back to x 100, then the top row moves y to
    // 99.
    encoder.encode(areaMessage<pp::GameserverMessageRightColumn>(pp::GAMESERVER_MESSAGE_TYPE_RIGHT_COLUMN));
    encoder.encode(areaMessage<pp::GameserverMessageTopRow>(pp::GAMESERVER_MESSAGE_TYPE_TOP_ROW));
    EXPECT_EQ(encoder.currentPosition(), (TWireCoordinate{100, 99, 7}));
    // A row of the surface: 18 x 1 x 8 = 144 fields.
    EXPECT_EQ(hexOf(encoder.encode(
                  areaMessage<pp::GameserverMessageBottomRow>(pp::GAMESERVER_MESSAGE_TYPE_BOTTOM_ROW))),
              hexOf(fromHex("67 8fff")));
    EXPECT_EQ(encoder.currentPosition(), (TWireCoordinate{100, 100, 7}));

    // Down to 8: floors 8 to 10 in the underground order, 756 fields.
    pp::GameserverMessage down =
        areaMessage<pp::GameserverMessageBottomFloor>(pp::GAMESERVER_MESSAGE_TYPE_BOTTOM_FLOOR);
    // Moving down shifts x and y by -1 as well as the floor, so the walk starts from (99,99,8).
    // The given field is index 0 of that volume.
    addFieldAt(down.MutableExtension(pp::GameserverMessageBottomFloor::extension)->mutable_area(), 91, 93, 8)
        ->add_appearance_instances()
        ->set_id(100);
    EXPECT_EQ(hexOf(encoder.encode(down)), hexOf(fromHex("bf 0000 6400 ff ffff ffff f3ff")));
    EXPECT_EQ(encoder.currentPosition(), (TWireCoordinate{99, 99, 8}));

    // Back up to 7: the new floors 0 to 5 in the surface order, 1512 fields.
    EXPECT_EQ(hexOf(encoder.encode(
                  areaMessage<pp::GameserverMessageTopFloor>(pp::GAMESERVER_MESSAGE_TYPE_TOP_FLOOR))),
              hexOf(fromHex("be ffff ffff ffff ffff ffff e7ff")));
    EXPECT_EQ(encoder.currentPosition(), (TWireCoordinate{100, 100, 7}));
}

TEST(MapAreaEncodingTest, TopFloorAboveTheSurfaceCarriesNoFields)
{
    TServerMessageEncoder encoder;
    // Primes the position without sending a full map.
    encoder.setCurrentPosition({100, 100, 7});
    EXPECT_EQ(
        encoder.encode(areaMessage<pp::GameserverMessageTopFloor>(pp::GAMESERVER_MESSAGE_TYPE_TOP_FLOOR)),
        fromHex("be"));
    // Going up one floor still moves x and y by +1, even though no fields are written.
    EXPECT_EQ(encoder.currentPosition(), (TWireCoordinate{101, 101, 6}));
}

TEST(MapAreaEncodingTest, FieldDataCoversOneFieldAndKeepsThePosition)
{
    pp::GameserverMessage envelope =
        areaMessage<pp::GameserverMessageFieldData>(pp::GAMESERVER_MESSAGE_TYPE_FIELD_DATA);
    auto* message = envelope.MutableExtension(pp::GameserverMessageFieldData::extension);
    message->mutable_position()->set_x(50);
    message->mutable_position()->set_y(60);
    message->mutable_position()->set_z(9);
    // Field data names its own position, and its single field sits there.
    addFieldAt(message->mutable_area(), 50, 60, 9)->add_appearance_instances()->set_id(100);
    TServerMessageEncoder encoder;
    EXPECT_EQ(hexOf(encoder.encode(envelope)), hexOf(fromHex("69 3200 3c00 09 0000 6400 ff 00ff")));
    // Field data leaves the encoder's position unchanged.
    EXPECT_EQ(encoder.currentPosition(), TServerMessageEncoder::initialPosition);
}

} // namespace
} // namespace quelm::test
