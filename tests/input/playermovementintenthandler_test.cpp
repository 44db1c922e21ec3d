/*
 * Tests TPlayerMovementIntentHandler, which turns clicks, held direction keys, turns and server
 * snap-backs into moves sent to the server, together with TPlayerMovementGameActionHandler in
 * front of it. The fixture wires the handler to fakes: a world map of 17 by 13 stored fields that
 * records each predicted step, a minimap of explored ground, a status line that records its texts,
 * a fixed step duration and a fake clock. Every send signal is connected so that Sent lists what
 * went to the server in order, and published game actions are kept by type. Timed tests advance
 * the clock one millisecond at a time and call update after each advance.
 */
#include "input/playermovementintenthandler.h"

#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "creatures/creaturemovementspeedcalculator.h"
#include "creatures/creaturestorage.h"
#include "creatures/iplayermovementworldmapstorage.h"
#include "game/gameactionrouter.h"
#include "game/playermovementintenthandlerconfiguration.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionplayertradeitem.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/movementintentdirection.h"
#include "gamemodel/movementintentrotate.h"
#include "gamemodel/movementintentstop.h"
#include "gamemodel/movementintenttargetcoordinate.h"
#include "input/iplayermovementminimap.h"
#include "input/istatuslinemessagetarget.h"
#include "input/playermovementgameactionhandler.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"
#include "support/fakeclockservice.h"
#include "support/recordinggameactionhandler.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace quelm::input;
using quelm::creatures::ECreatureMoveDirection;
using quelm::worldmap::TWorldMapCoordinate;
using quelm::worldmap::TWorldMapExtent;

namespace
{

constexpr int PlayerX = 1000;
constexpr int PlayerY = 1000;
constexpr int GroundFloor = 7;

// A DeltaZ of 1 is the floor the 'floor below' case uses.
TWorldMapCoordinate at(int DeltaX, int DeltaY, int DeltaZ = 0)
{
    return TWorldMapCoordinate(PlayerX + DeltaX, PlayerY + DeltaY, GroundFloor + DeltaZ);
}

// The fields around the start: all stored and walkable unless marked otherwise.
class TFakeWorldMap : public quelm::creatures::IPlayerMovementWorldMapStorage
{
public:
    void
    placeCreatureInstance(const std::shared_ptr<quelm::appearances::TCreaturePlaceholderAppearanceInstance>&,
                          const TWorldMapCoordinate&) override
    {
    }
    // Records each predicted step as the extent from From to To, so tests see how many steps were
    // predicted and in which direction.
    void beginCreatureStep(const std::shared_ptr<quelm::creatures::TCreature>&,
                           const TWorldMapCoordinate& From, const TWorldMapCoordinate& To, quint8,
                           quint8) override
    {
        steps.push_back(To - From);
    }
    void moveCreature(const TWorldMapCoordinate&, quint8, const TWorldMapCoordinate&) override {}
    // Only elevatedField reports elevation 8; its default (0, 0, 0) lies outside the stored
    // volume, so no field is elevated until a test sets one.
    quint8 fieldElevation(const TWorldMapCoordinate& Coordinate) const override
    {
        return Coordinate == elevatedField ? 8 : 0;
    }
    // A field that is not stored counts as not walkable (1), the same as a blocked one; walkable
    // fields give 0.
    int walkabilityAt(const TWorldMapCoordinate& Coordinate) const override
    {
        if (!hasField(Coordinate))
        {
            return 1;
        }
        return blocked.count(Coordinate) ? 1 : 0;
    }
    bool hasField(const TWorldMapCoordinate& Coordinate) const override
    {
        // missing lets a test take a field out of the map while it still lies inside the stored
        // volume.
        return isInStoredVolume(Coordinate) && !missing.count(Coordinate);
    }
    bool isInStoredVolume(const TWorldMapCoordinate& Coordinate) const override
    {
        return std::abs(Coordinate.x - PlayerX) <= 8 && std::abs(Coordinate.y - PlayerY) <= 6;
    }

    std::vector<TWorldMapExtent> steps;
    std::set<TWorldMapCoordinate> blocked;
    std::set<TWorldMapCoordinate> missing;
    TWorldMapCoordinate elevatedField{0, 0, 0};
};

// Explored ground of cost 100 around the start on its floor.
class TFakeMinimap : public IPlayerMovementMinimap
{
public:
    TFakeMinimap()
    {
        for (int Y = -20; Y <= 20; ++Y)
        {
            for (int X = -20; X <= 20; ++X)
            {
                costs[at(X, Y)] = 100;
            }
        }
    }
    const TWaypointCosts& waypointCosts() const override { return costs; }
    const TBlockedFields& blockedFields() const override { return blocked; }
    // Fields outside the explored square of 41 by 41 cost 254.
    quint16 waypointCost(const TWorldMapCoordinate& Coordinate) const override
    {
        const auto Found = costs.find(Coordinate);
        return Found == costs.end() ? 254 : Found->second;
    }
    // Counts calls, so a test can check that each click prunes blocked fields once.
    void pruneBlockedFields() override { ++prunes; }

    TWaypointCosts costs;
    TBlockedFields blocked;
    int prunes = 0;
};

class TStatusLine : public IStatusLineMessageTarget
{
public:
    void setStatusLineMessage(const QString& Text, const QColor& Color) override
    {
        texts.push_back(Text);
        colour = Color;
    }
    QStringList texts;
    QColor colour;
};

// Every step takes duration milliseconds, 200 unless a test changes it, whatever the creature,
// extent or speed.
class TFixedStepDuration : public quelm::creatures::TCreatureMovementSpeedCalculator
{
public:
    qint64 getStepDuration(const quelm::creatures::TCreature&, const TWorldMapExtent&, quint16) const override
    {
        return duration;
    }
    qint64 duration = 200;
};

// What the handler sent to the server, in order: direction names, "path:" with the directions,
// "stop", "cancel" and the turns.
class PlayerMovementIntentHandlerTest : public ::testing::Test
{
protected:
    // Player 1 with speed 220 is stored and made the player in the creature storage before the
    // first handler is built.
    PlayerMovementIntentHandlerTest()
    {
        Player->setID(1);
        Player->setSpeed(220);
        Player->setPosition(at(0, 0));
        Creatures->addCreature(Player);
        Creatures->setPlayerID(1);
        makeHandler();
    }

    // Replaces Handler with a fresh one over the same fakes, dropping the old path and timers.
    // Sent is cleared, but Published, the status texts and the world map's steps are not.
    void makeHandler()
    {
        Handler = std::make_shared<TPlayerMovementIntentHandler>(Configuration, Options, Clock, WorldMap,
                                                                 StatusLine, Creatures, Speed);
        Handler->setMinimapStorage(Minimap);
        Handler->setPlayer(Player);
        // The first position seen becomes the expected one.
        Player->setPosition(at(0, 0));
        Sent.clear();
        record(&TPlayerMovementIntentHandler::sendGoNorth, "north");
        record(&TPlayerMovementIntentHandler::sendGoEast, "east");
        record(&TPlayerMovementIntentHandler::sendGoSouth, "south");
        record(&TPlayerMovementIntentHandler::sendGoWest, "west");
        record(&TPlayerMovementIntentHandler::sendGoNorthEast, "northeast");
        record(&TPlayerMovementIntentHandler::sendGoSouthEast, "southeast");
        record(&TPlayerMovementIntentHandler::sendGoSouthWest, "southwest");
        record(&TPlayerMovementIntentHandler::sendGoNorthWest, "northwest");
        record(&TPlayerMovementIntentHandler::sendStop, "stop");
        record(&TPlayerMovementIntentHandler::sendRotateNorth, "turn north");
        record(&TPlayerMovementIntentHandler::sendRotateEast, "turn east");
        record(&TPlayerMovementIntentHandler::sendRotateSouth, "turn south");
        record(&TPlayerMovementIntentHandler::sendRotateWest, "turn west");
        // Each direction is written as its ECreatureMoveDirection number. The cases show north 0,
        // east 2, south 4 and west 6, so 'path:60' is west and then north.
        QObject::connect(Handler.get(), &TPlayerMovementIntentHandler::sendGoPath,
                         [this](const std::vector<ECreatureMoveDirection>& Path)
                         {
                             QString Text = "path:";
                             for (const ECreatureMoveDirection Direction : Path)
                             {
                                 Text += QString::number(quint32(Direction));
                             }
                             Sent.push_back(Text);
                         });
        QObject::connect(Handler.get(), &TPlayerMovementIntentHandler::publishGameAction,
                         [this](std::shared_ptr<IGameAction> pAction)
                         { Published.push_back(pAction->getType()); });
    }

    // Connects one parameterless send signal to push its name onto Sent.
    void record(void (TPlayerMovementIntentHandler::*Signal)(), const char* Name)
    {
        QObject::connect(Handler.get(), Signal, [this, Name] { Sent.push_back(Name); });
    }

    void click(const TWorldMapCoordinate& Target)
    {
        Handler->handleMovementIntent(
            std::make_shared<quelm::input::TMovementIntentTargetCoordinate>(Target, true));
    }

    // Moves the fake clock to an absolute time by advancing it by the difference from now.
    void advanceTo(qint64 Milliseconds)
    {
        Clock->advanceMilliseconds(Milliseconds - Clock->getElapsedMilliseconds());
    }

    QTemporaryDir Base;
    std::shared_ptr<quelm::config::TClientOptions> Options = std::make_shared<quelm::config::TClientOptions>(
        nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                     QDir(Base.path()), std::make_shared<shared::TFileSystemHelper>()));
    std::shared_ptr<quelm::game::TPlayerMovementIntentHandlerConfiguration> Configuration =
        std::make_shared<quelm::game::TPlayerMovementIntentHandlerConfiguration>();
    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<TFakeWorldMap> WorldMap = std::make_shared<TFakeWorldMap>();
    std::shared_ptr<TFakeMinimap> Minimap = std::make_shared<TFakeMinimap>();
    std::shared_ptr<TStatusLine> StatusLine = std::make_shared<TStatusLine>();
    std::shared_ptr<quelm::creatures::TCreatureStorage> Creatures =
        std::make_shared<quelm::creatures::TCreatureStorage>();
    std::shared_ptr<TFixedStepDuration> Speed = std::make_shared<TFixedStepDuration>();
    std::shared_ptr<quelm::creatures::TCreature> Player = std::make_shared<quelm::creatures::TCreature>();
    std::shared_ptr<TPlayerMovementIntentHandler> Handler;
    QStringList Sent;
    std::vector<std::int32_t> Published;
};

// Offsets of the clicked field from the player, with the sends and status texts expected.
struct TClickCase
{
    const char* name;
    int x;
    int y;
    int z;
    QStringList sent;
    QStringList status;
};

// A neighbour click sends one direction, and anything longer goes as a single path message. Clicks
// on another floor or outside search range send nothing and set a status text instead. Each case
// builds a new handler, and the minimap is pruned once per click, eight times in all, even for the
// clicks that send nothing.
TEST_F(PlayerMovementIntentHandlerTest, ClicksSendOneStepAsDirectionAndLongerPathsAsOneMessage)
{
    const TClickCase Cases[] = {
        {"neighbour east", 1, 0, 0, {"east"}, {}},
        // A click never asks for a diagonal step.
        {"neighbour north-west", -1, -1, 0, {"path:60"}, {}},
        {"two east", 2, 0, 0, {"path:22"}, {}},
        {"three south", 0, 3, 0, {"path:444"}, {}},
        {"own field", 0, 0, 0, {}, {}},
        {"floor below", 0, 0, 1, {}, {"first_go_downstairs"}},
        {"floor above", 3, 0, -1, {}, {"first_go_upstairs"}},
        {"far outside the search window", 500, 0, 0, {}, {"destination_out_of_range"}},
    };
    for (const TClickCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        makeHandler();
        StatusLine->texts.clear();
        click(at(Case.x, Case.y, Case.z));
        EXPECT_EQ(Sent, Case.sent);
        EXPECT_EQ(StatusLine->texts, Case.status);
    }
    EXPECT_EQ(Minimap->prunes, int(std::size(Cases)));
}

// At speed 0 neither clicks nor a direction step send anything, and only the rotate intent goes
// out, with rotate 1 meaning east.
TEST_F(PlayerMovementIntentHandlerTest, APlayerOfSpeedZeroDoesNotMoveButMayTurn)
{
    Player->setSpeed(0);
    click(at(1, 0));
    click(at(3, 0));
    Handler->handleMovementIntent(std::make_shared<quelm::input::TMovementIntentDirection>(2));
    Handler->handleMovementIntent(std::make_shared<quelm::input::TMovementIntentRotate>(1));
    EXPECT_EQ(Sent, QStringList{"turn east"});
}

// A click on an unpassable neighbour is refused with sorry_not_possible in (240, 240, 240) and
// leaves no path. The same click is sent when the player stands on an elevated field, or when the
// neighbour is not stored at all.
TEST_F(PlayerMovementIntentHandlerTest, ClickOnUnpassableNeighbourIsRefusedUnlessTheStepMayBeTried)
{
    WorldMap->blocked.insert(at(1, 0));
    click(at(1, 0));
    EXPECT_TRUE(Sent.isEmpty());
    EXPECT_EQ(StatusLine->texts, QStringList{"sorry_not_possible"});
    EXPECT_EQ(StatusLine->colour, QColor(240, 240, 240));
    EXPECT_EQ(Handler->pathLength(), 0);

    // Standing on an elevated field the player may climb onto the neighbour.
    WorldMap->elevatedField = at(0, 0);
    makeHandler();
    click(at(1, 0));
    EXPECT_EQ(Sent, QStringList{"east"});

    // An unknown neighbour is tried as well.
    WorldMap->elevatedField = TWorldMapCoordinate(0, 0, 0);
    WorldMap->missing.insert(at(0, 1));
    makeHandler();
    click(at(0, 1));
    EXPECT_EQ(Sent, QStringList{"south"});
}

// Fields of cost 255 ring (5, 0), so the search finds no way; only there_is_no_way is shown, and
// no path is kept.
TEST_F(PlayerMovementIntentHandlerTest, UnreachableTargetIsAnnouncedAndDropped)
{
    // A closed ring of unpassable fields around the target.
    for (int Y = -1; Y <= 1; ++Y)
    {
        for (int X = 4; X <= 6; ++X)
        {
            if (X != 5 || Y != 0)
            {
                Minimap->costs[at(X, Y)] = 255;
            }
        }
    }
    click(at(5, 0));
    EXPECT_TRUE(Sent.isEmpty());
    EXPECT_EQ(StatusLine->texts, QStringList{"there_is_no_way"});
    EXPECT_EQ(Handler->pathLength(), 0);
}

// The second click repeats the current target and the third hits the planned position after the
// predicted first step, so only the first click sends.
TEST_F(PlayerMovementIntentHandlerTest, ClickOnCurrentTargetOrPlannedPositionDoesNothing)
{
    click(at(3, 0));
    ASSERT_EQ(Sent, QStringList{"path:222"});
    // The first step is predicted on the world map at once, which is the one recorded step.
    EXPECT_EQ(WorldMap->steps.size(), 1u);
    click(at(3, 0));
    // The first step is predicted, so the planned position is one east.
    click(at(1, 0));
    EXPECT_EQ(Sent, QStringList{"path:222"});
}

// A click while a path is being walked sends stop and keeps the new target. handleSnapBack then
// plans from (0, 0) to (0, 3) and sends three steps south.
TEST_F(PlayerMovementIntentHandlerTest, NewClickWhileWalkingAPathStopsFirstAndPlansAfterTheServerAnswers)
{
    click(at(3, 0));
    click(at(0, 3));
    EXPECT_EQ(Sent, (QStringList{"path:222", "stop"}));
    // The server's answer: the snap-back to where the player stands.
    Sent.clear();
    Handler->handleSnapBack(2);
    EXPECT_EQ(Sent, QStringList{"path:444"});
}

// fraction and maxMilliseconds set the two configuration values, and firstPredictionAt is the
// expected tick after the click at which the second step is predicted.
struct TPacingCase
{
    const char* name;
    double fraction;
    qint64 maxMilliseconds;
    qint64 firstPredictionAt;
};

// The second step is predicted at the first tick past both fraction × 200 and 200 −
// maxMilliseconds. For 0.5 and 150 that means past both 100 and 50, so at 101. For a
// maxMilliseconds of 0 the end of the step at 200 wins, so at 201.
TEST_F(PlayerMovementIntentHandlerTest, NextPathStepIsPredictedOnlyWhenThePreviousIsFarEnoughAlong)
{
    // Steps take 200 ms.
    const TPacingCase Cases[] = {
        {"built-in: the whole step", 1.0, 0, 201},
        {"half the step, but no earlier than the end", 0.5, 0, 201},
        {"half, or at most 150 ms before the end", 0.5, 150, 101},
        {"the whole step, or at most 150 ms before the end", 1.0, 150, 201},
        {"a quarter, or at most 150 ms before the end", 0.25, 150, 51},
    };
    for (const TPacingCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        Configuration->minPercentageOfCurrentMovementBeforeSendNext = Case.fraction;
        Configuration->maxMillisecondsToFinishCurrentMovementBeforeSendNext = Case.maxMilliseconds;
        Player->setPosition(at(0, 0));
        makeHandler();
        WorldMap->steps.clear();
        const qint64 Start = Clock->getElapsedMilliseconds();
        click(at(3, 0));
        ASSERT_EQ(Sent, QStringList{"path:222"});
        // The server confirms the first step at once.
        Player->setPosition(at(1, 0));
        qint64 PredictedAt = -1;
        // Ticks one millisecond at a time and keeps the first tick at which a second step appears
        // on the world map.
        for (qint64 T = 1; T <= 300 && PredictedAt < 0; ++T)
        {
            advanceTo(Start + T);
            Handler->update();
            if (WorldMap->steps.size() == 2)
            {
                PredictedAt = T;
            }
        }
        EXPECT_EQ(PredictedAt, Case.firstPredictionAt);
        ASSERT_EQ(WorldMap->steps.size(), 2u);
        EXPECT_EQ(WorldMap->steps[1], TWorldMapExtent(1, 0, 0));
        // Prediction sends nothing: the whole path went at once.
        EXPECT_EQ(Sent, QStringList{"path:222"});
    }
}

// With 20 ms steps, a held north step goes out at 0, then at 251, then with gaps of 51 ms at 302
// and 353. After the stop intent at 361 nothing more is sent up to 600.
TEST_F(PlayerMovementIntentHandlerTest, HeldStepRepeatsAfterKeyboardDelayThenEveryFiftyMilliseconds)
{
    Speed->duration = 20;
    std::vector<qint64> SentAt;
    QObject::connect(Handler.get(), &TPlayerMovementIntentHandler::sendGoNorth,
                     [this, &SentAt] { SentAt.push_back(Clock->getElapsedMilliseconds()); });
    const qint64 Start = Clock->getElapsedMilliseconds();
    int Steps = 0;
    // Plays the server: each sent step moves the player one field north, so every step is
    // confirmed before the next tick.
    auto confirmSteps = [&]
    {
        while (Steps < int(SentAt.size()))
        {
            ++Steps;
            Player->setPosition(at(0, -Steps));
        }
    };
    Handler->handleMovementIntent(std::make_shared<TMovementIntentDirection>(0));
    confirmSteps();
    for (qint64 T = 1; T <= 360; ++T)
    {
        advanceTo(Start + T);
        Handler->update();
        confirmSteps();
    }
    Handler->handleMovementIntent(std::make_shared<TMovementIntentStop>());
    for (qint64 T = 361; T <= 600; ++T)
    {
        advanceTo(Start + T);
        Handler->update();
        confirmSteps();
    }
    for (qint64& At : SentAt)
    {
        At -= Start;
    }
    EXPECT_EQ(SentAt, (std::vector<qint64>{0, 251, 302, 353}));
}

// A turn to north just before a north step makes that step count as a repetition, so with 20 ms
// steps a second north goes out within 51 ms, without the longer first gap of the previous test.
TEST_F(PlayerMovementIntentHandlerTest, StepAfterTurnInTheSameDirectionCountsAsRepetition)
{
    Speed->duration = 20;
    const qint64 Start = Clock->getElapsedMilliseconds();
    Handler->handleMovementIntent(std::make_shared<TMovementIntentRotate>(0));
    Handler->handleMovementIntent(std::make_shared<TMovementIntentDirection>(0));
    EXPECT_EQ(Sent, (QStringList{"turn north", "north"}));
    Player->setPosition(at(0, -1));
    Sent.clear();
    for (qint64 T = 1; T <= 51; ++T)
    {
        advanceTo(Start + T);
        Handler->update();
    }
    EXPECT_EQ(Sent, QStringList{"north"});
}

// GameActionEndHeldStep ends the held east step, so over 400 ms nothing goes out beyond the first
// east.
TEST_F(PlayerMovementIntentHandlerTest, EndingTheHeldStepByGameActionStopsRepetition)
{
    Speed->duration = 20;
    const qint64 Start = Clock->getElapsedMilliseconds();
    Handler->handleMovementIntent(std::make_shared<TMovementIntentDirection>(2));
    Player->setPosition(at(1, 0));
    Handler->handleGameAction(std::make_shared<TGameActionSimple>(GameActionEndHeldStep));
    for (qint64 T = 1; T <= 400; ++T)
    {
        advanceTo(Start + T);
        Handler->update();
    }
    EXPECT_EQ(Sent, QStringList{"east"});
}

// Fifteen snap-backs at the same place publish nothing, and the sixteenth publishes stop-follow.
TEST_F(PlayerMovementIntentHandlerTest, ManySnapBacksAtTheSamePlaceDropTheTargetAndStopFollowing)
{
    for (int I = 0; I < 15; ++I)
    {
        Handler->handleSnapBack(0);
    }
    EXPECT_TRUE(Published.empty());
    Handler->handleSnapBack(0);
    EXPECT_EQ(Published, std::vector<std::int32_t>{GameActionStopFollow});
}

// Moving the player five fields on each axis at once drops the path, and the planned position
// becomes the new field.
TEST_F(PlayerMovementIntentHandlerTest, JumpOfMoreThanOneFieldResetsTheMovement)
{
    click(at(3, 0));
    ASSERT_GT(Handler->pathLength(), 0);
    Player->setPosition(at(5, 5));
    EXPECT_EQ(Handler->pathLength(), 0);
    EXPECT_EQ(Handler->plannedPosition(), at(5, 5));
}

// With an attack target set, a click publishes stop-follow and then stop-attack.
TEST_F(PlayerMovementIntentHandlerTest, WalkingStopsAttackAndChaseFirst)
{
    auto Monster = std::make_shared<quelm::creatures::TCreature>();
    Monster->setID(5);
    Creatures->addCreature(Monster);
    Creatures->setAttackTarget(5);
    ASSERT_EQ(Creatures->getAttackTargetID(), 5u);
    click(at(1, 0));
    EXPECT_EQ(Published, (std::vector<std::int32_t>{GameActionStopFollow, GameActionStopAttack}));
}

// sendPath takes findPath numbers, 1 to 8 counter-clockwise from east. 0 and 9 are dropped and the
// rest become ECreatureMoveDirection values; pathStepAt(0) then throws out_of_range.
TEST_F(PlayerMovementIntentHandlerTest, PathStepsOutsideTheEightDirectionsAreLeftOut)
{
    std::vector<ECreatureMoveDirection> Received;
    QObject::connect(Handler.get(), &TPlayerMovementIntentHandler::sendGoPath,
                     [&Received](const std::vector<ECreatureMoveDirection>& Path) { Received = Path; });
    Handler->sendPath({1, 2, 3, 4, 0, 5, 6, 7, 8, 9});
    EXPECT_EQ(Received, (std::vector<ECreatureMoveDirection>{
                            ECreatureMoveDirection::East, ECreatureMoveDirection::NorthEast,
                            ECreatureMoveDirection::North, ECreatureMoveDirection::NorthWest,
                            ECreatureMoveDirection::West, ECreatureMoveDirection::SouthWest,
                            ECreatureMoveDirection::South, ECreatureMoveDirection::SouthEast}));
    EXPECT_THROW(Handler->pathStepAt(0), std::out_of_range);
}

// The delay is when minus now as an int: 0 when that is zero or negative, int max when it does not
// fit, and computed in 64 bits, as the case at 2^33 shows.
TEST(TimedCallbackDelayTest, IsSixtyFourBitAndClamped)
{
    struct TCase
    {
        qint64 when;
        qint64 now;
        int delay;
    };
    const TCase Cases[] = {
        {100, 40, 60},
        {40, 100, 0},
        {100, 100, 0},
        // Beyond 32 bits on both sides: the difference still counts.
        {(qint64(1) << 33) + 25, qint64(1) << 33, 25},
        {std::numeric_limits<qint64>::max(), 0, std::numeric_limits<int>::max()},
    };
    for (const TCase& Case : Cases)
    {
        EXPECT_EQ(timedCallbackDelay(shared::TMilliseconds(Case.when), Case.now), Case.delay)
            << Case.when << " " << Case.now;
    }
}

// The game-action handler in front of the intent handler, on a real router.
class PlayerMovementGameActionHandlerTest : public PlayerMovementIntentHandlerTest
{
protected:
    // The action handler and the recorder share one router, so Recorder.publish reaches the
    // handler and the recorder sees what gets published; sendCancel is recorded in Sent as cancel.
    PlayerMovementGameActionHandlerTest()
    {
        Router.connectHandler(ActionHandler.get());
        Router.connectHandler(&Recorder);
        QObject::connect(ActionHandler.get(), &TPlayerMovementGameActionHandler::sendCancel,
                         [this] { Sent.push_back("cancel"); });
    }

    quelm::game::TGameActionRouter Router;
    // Wraps the Handler made by the base constructor, which runs before this member is
    // initialised; a later makeHandler would not change the handler wrapped here.
    std::shared_ptr<TPlayerMovementGameActionHandler> ActionHandler =
        std::make_shared<TPlayerMovementGameActionHandler>(Handler);
    quelm::testsupport::TRecordingGameActionHandler Recorder;
};

// For a direction step the recorder receives player-starts-moving and stop-follow besides the
// intent it published. A turn adds neither.
TEST_F(PlayerMovementGameActionHandlerTest, StepsAndClicksAnnounceTheWalkAndStopFollowing)
{
    Recorder.publish(
        std::make_shared<TGameActionPlayerMovementIntent>(std::make_shared<TMovementIntentDirection>(4)));
    EXPECT_EQ(Sent, QStringList{"south"});
    EXPECT_EQ(Recorder.receivedTypes(),
              (std::vector<std::int32_t>{GameActionPlayerStartsMoving, GameActionStopFollow,
                                         GameActionPlayerMovementIntent}));

    Recorder.received.clear();
    Recorder.publish(
        std::make_shared<TGameActionPlayerMovementIntent>(std::make_shared<TMovementIntentRotate>(3)));
    EXPECT_EQ(Sent, (QStringList{"south", "turn west"}));
    EXPECT_EQ(Recorder.receivedTypes(), std::vector<std::int32_t>{GameActionPlayerMovementIntent});
}

// Attack and follow drop the path without sending anything, stop-walking-and-attacking drops it
// and sends cancel, and toggling mount leaves it alone. Each case resets the player and the
// movement, then clicks four fields east so that a path exists.
TEST_F(PlayerMovementGameActionHandlerTest, AttackFollowTradeAndStopDropThePath)
{
    struct TCase
    {
        const char* name;
        std::shared_ptr<IGameAction> action;
        bool dropsPath;
        QStringList sent;
    };
    const TCase Cases[] = {
        {"attack", std::make_shared<TGameActionCreature>(GameActionAttackCreature, 9), true, {}},
        {"follow", std::make_shared<TGameActionCreature>(GameActionFollowCreature, 9), true, {}},
        {"stop walking and attacking",
         std::make_shared<TGameActionSimple>(GameActionStopWalkingAndAttacking),
         true,
         {"cancel"}},
        {"unrelated", std::make_shared<TGameActionSimple>(GameActionToggleMounted), false, {}},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        Player->setPosition(at(0, 0));
        Handler->resetMovement();
        click(at(4, 0));
        ASSERT_GT(Handler->pathLength(), 0);
        Sent.clear();
        Recorder.publish(Case.action);
        EXPECT_EQ(Handler->pathLength() == 0, Case.dropsPath);
        EXPECT_EQ(Sent, Case.sent);
    }
}

} // namespace
