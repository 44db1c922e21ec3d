/*
 * Tests the builders that put together protobuf gameserver messages for tests, and the encoder
 * that turns those messages into wire bytes. Two helpers build a small ground map and reduce a
 * message list to its encoder opcodes. With them, each test first checks which messages a builder
 * returns and in what order, then looks inside single messages. The encoder keeps a current
 * position taken from the map and step messages it has encoded. For that reason the step test
 * encodes a full map before encoding any step.
 */
#include "support/servermessageencoder.h"
#include "support/servermessagescenarios.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

namespace quelm::test
{
namespace
{

namespace pp = quelm::protobuf::protocol;

TTestWorldMap groundAround(const TWireCoordinate& Player)
{
    // The ground rectangle starts 8 fields west and 6 north of the player and is 18 by 14 fields.
    // It covers x from Player.x - 8 to Player.x + 9 and y from Player.y - 6 to Player.y + 7, which
    // is 252 fields.
    TTestWorldMap world;
    // Exactly the floor of a surface player that the full map shows, plus a field out of sight.
    world.fillGround(TWireCoordinate{Player.x - 8, Player.y - 6, Player.z}, 18, 14, 100);
    // This object lies on the field just east of the player, inside the rectangle, so it belongs
    // in the full map.
    world.addObject(TWireCoordinate{Player.x + 1, Player.y, Player.z}, 120);
    // At x + 30 this object is far past the rectangle's east edge at x + 9, so a correct full map
    // leaves it out and keeps the count at 252.
    world.addObject(TWireCoordinate{Player.x + 30, Player.y, Player.z}, 120);
    return world;
}

// Reducing messages to opcodes lets a test compare the kind and order of a whole sequence as one
// plain vector.
std::vector<int> opcodesOf(const TServerMessages& Messages)
{
    std::vector<int> opcodes;
    for (const pp::GameserverMessage& message : Messages)
    {
        opcodes.push_back(TServerMessageEncoder::opcodeOf(message));
    }
    return opcodes;
}

TEST(ServerMessageScenariosTest, EnterGameSequencePutsThePlayerOnTheFullMap)
{
    TTestPlayer player;
    player.creature.position = {100, 100, 7};
    const TServerMessages messages = makeEnterGameSequence(player, groundAround(player.creature.position));
    // The full map is the fourth message in this order, which is why messages[3] is read as the
    // full map below.
    EXPECT_EQ(opcodesOf(messages), (std::vector<int>{23, 10, 15, 100, 159, 160, 161, 130}));

    const pp::GameserverMessageFullMap& fullMap =
        messages[3].GetExtension(pp::GameserverMessageFullMap::extension);
    EXPECT_EQ(fullMap.position().x(), 100u);
    // Every ground field of floor 7 and nothing out of sight.
    ASSERT_EQ(fullMap.area().fields_size(), 252);
    int playerFields = 0;
    for (const pp::MapField& field : fullMap.area().fields())
    {
        const pp::Coordinate& position = field.GetExtension(pp::MapFieldExtraData::extension).position();
        EXPECT_EQ(field.appearance_instances(0).id(), 100u);
        // Only the player's field may carry a second instance: the creature, stacked after the
        // ground instance at index 0.
        if (position.x() == 100 && position.y() == 100 && position.z() == 7)
        {
            ++playerFields;
            ASSERT_EQ(field.appearance_instances_size(), 2);
            const pp::AppearanceInstance& creature = field.appearance_instances(1);
            EXPECT_EQ(creature.id(), 97u);
            EXPECT_EQ(creature.GetExtension(pp::CreatureData::extension).id(), player.creature.id);
            EXPECT_EQ(creature.GetExtension(pp::CreatureData::extension).name(), "Player");
        }
    }
    EXPECT_EQ(playerFields, 1);

    TServerMessageEncoder encoder;
    const QByteArray bytes = encoder.encodeAll(messages);
    // The encoder takes the player's position from the sequence it has just encoded.
    EXPECT_EQ(encoder.currentPosition(), player.creature.position);
    EXPECT_TRUE(bytes.startsWith(fromHex("17 01000010 3200")));
}

TEST(ServerMessageScenariosTest, PlayerStepsSendTheRowsAndColumnsTheyReveal)
{
    const TTestWorldMap world = groundAround({100, 100, 7});
    TServerMessageEncoder encoder;
    // The full map is encoded first, so the encoder has a position to step from.
    encoder.encode(makeFullMap(world, {100, 100, 7}));

    const TServerMessages east = makePlayerStep(world, 1, {100, 100, 7}, {101, 100, 7});
    // A straight step east yields two messages, while the diagonal step below yields three, one
    // more for the second edge it reveals.
    EXPECT_EQ(opcodesOf(east), (std::vector<int>{109, 102}));
    encoder.encodeAll(east);
    EXPECT_EQ(encoder.currentPosition(), (TWireCoordinate{101, 100, 7}));

    const TServerMessages northWest = makePlayerStep(world, 1, {101, 100, 7}, {100, 99, 7});
    EXPECT_EQ(opcodesOf(northWest), (std::vector<int>{109, 101, 104}));
    encoder.encodeAll(northWest);
    EXPECT_EQ(encoder.currentPosition(), (TWireCoordinate{100, 99, 7}));

    // A step of two fields and a change of floor are both refused with std::invalid_argument
    // instead of being turned into messages.
    EXPECT_THROW(makePlayerStep(world, 1, {100, 99, 7}, {102, 99, 7}), std::invalid_argument);
    EXPECT_THROW(makePlayerStep(world, 1, {100, 99, 7}, {100, 99, 6}), std::invalid_argument);
}

TEST(ServerMessageScenariosTest, StepColumnCarriesTheNewlyVisibleObject)
{
    TTestWorldMap world;
    // In sight only after one step east: the visible area of (101, 100, 7) reaches x 110 on floor 7.
    world.addObject({110, 100, 7}, 120);
    const TServerMessages step = makePlayerStep(world, 1, {100, 100, 7}, {101, 100, 7});
    // The world holds only this object and no ground, so the revealed column must contain exactly
    // one field.
    const pp::MapArea& area = step[1].GetExtension(pp::GameserverMessageRightColumn::extension).area();
    ASSERT_EQ(area.fields_size(), 1);
    EXPECT_EQ(area.fields(0).appearance_instances(0).id(), 120u);
}

TEST(ServerMessageScenariosTest, SingleMessagesEncode)
{
    TTestCreature rat;
    rat.id = 0x40000010;
    rat.name = "Rat";
    rat.type = 1;
    rat.position = {101, 100, 7};
    TServerMessageEncoder encoder;
    // The list holds one message from each remaining builder, including field data for an empty
    // map, which still has to encode.
    const TServerMessages messages{makeCreatureAppear(rat, 1),
                                   makeCreatureMove(rat.id, {102, 100, 7}),
                                   makeCreatureMoveFrom({102, 100, 7}, 1, {102, 101, 7}),
                                   makeCreatureHealth(rat.id, 50),
                                   makeSay("Rat", 0, {102, 101, 7}, "squeak"),
                                   makeChannelTalk("A", 1, 5, "hello"),
                                   makePrivateTalk("B", 2, "psst"),
                                   makeTextMessage(17, "event"),
                                   makeGraphicalEffect({102, 101, 7}, 3),
                                   makeMissileEffect({100, 100, 7}, {102, 101, 7}, 4),
                                   makeCreatureDisappear(rat.id),
                                   makeFieldData(TTestWorldMap(), {100, 100, 7}),
                                   makeLoginChallenge(1, 2),
                                   makeLoginError("no"),
                                   makeLoginWait("wait", 5),
                                   makePing(),
                                   makePingBack()};
    EXPECT_EQ(opcodesOf(messages), (std::vector<int>{106, 109, 109, 140, 170, 170, 170, 180, 131, 133, 108,
                                                     105, 31, 20, 22, 29, 30}));
    // The whole list is only checked for encoding without a throw; the health message alone is
    // compared byte for byte.
    EXPECT_NO_THROW(encoder.encodeAll(messages));
    EXPECT_EQ(encoder.encode(makeCreatureHealth(rat.id, 50)), fromHex("8c 10000040 32"));
}

TEST(ServerMessageScenariosTest, ContainerAndInventoryMessagesEncode)
{
    TWireObjectKinds kinds;
    kinds.cumulative = {3031};
    // The encoder is given kinds in which object 3031 is cumulative, and the expected container
    // bytes depend on that.
    TServerMessageEncoder encoder(kinds);
    EXPECT_EQ(encoder.encode(
                  makeOpenContainer(0, 2854, "Bag", 8, {makeCumulativeObject(3031, 100), makeObject(3003)})),
              fromHex("6e 00 260b ff 0300 426167 08 00 01 00 0200 0000 02 d70b ff 64 bb0b ff"));
    EXPECT_EQ(encoder.encode(makeSetInventory(3, makeObject(2854))), fromHex("78 03 260b ff"));
    EXPECT_EQ(encoder.encode(makeDeleteInventory(3)), fromHex("79 03"));
    EXPECT_EQ(encoder.encode(makeCloseContainer(0)), fromHex("6f 00"));
}

// Carries three id sets under the member names that wireObjectKindsFrom reads. Id 2 sits in two
// sets, so the test also covers an id that has more than one kind.
struct TClientStyleSpecialAppearances
{
    std::unordered_set<quint16> m_Cumulative{1, 2};
    std::unordered_set<quint16> m_Liquid{3};
    std::unordered_set<quint16> m_Animated{2, 4};
};

TEST(ServerMessageScenariosTest, ObjectKindsCopyTheClientsSpecialAppearances)
{
    const TWireObjectKinds kinds = wireObjectKindsFrom(TClientStyleSpecialAppearances());
    EXPECT_TRUE(kinds.isCumulative(2));
    EXPECT_TRUE(kinds.isLiquid(3));
    EXPECT_TRUE(kinds.isAnimated(4));
    // Id 1 is cumulative only, so it must not show up as animated: each set is copied on its own.
    EXPECT_FALSE(kinds.isAnimated(1));
}

} // namespace
} // namespace quelm::test
