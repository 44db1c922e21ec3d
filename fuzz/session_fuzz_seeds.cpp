// Writes the seed corpus of the session fuzz target: the test tooling's scenarios as a game server
// sends them (a first byte for the translation mode, then the messages' wire bytes).
// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "appearances/generatedappearances.h"
#include "assetgenerator/generatedassets.h"
#include "support/servermessageencoder.h"
#include "support/servermessagescenarios.h"
#include "support/wireobjectkinds.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdio>
#include <utility>
#include <vector>

namespace
{

namespace object = quelm::assetgenerator::object;
using namespace quelm::test;

// Builds every named scenario from one shared player, world and monster, so ids and positions
// agree across the files. The chest is placed on the tile the player later steps onto.
std::vector<std::pair<const char*, TServerMessages>> scenarios()
{
    TTestPlayer player;
    player.creature.position = {100, 100, 7};
    TTestWorldMap world;
    world.fillGround({91, 94, 7}, 20, 16, object::Ground);
    world.addObject({101, 100, 7}, object::Chest);
    world.addObject({99, 99, 7}, object::Torch);
    TTestCreature monster;
    // This id is reused by the move, health and disappear messages in creatures, and the monster's
    // start position is the missile's target.
    monster.id = 0x40000001;
    monster.name = "Test Beast";
    monster.type = 1;
    monster.position = {103, 100, 7};
    world.addCreature(monster);

    TServerMessages game = makeEnterGameSequence(player, world);
    // makePlayerStep receives a copy in which the player already stands on the step's target tile.
    // The world itself stays unchanged, so enter-world still shows the player at the start tile.
    TTestWorldMap stepped = world;
    TTestCreature movedPlayer = player.creature;
    movedPlayer.position = {101, 100, 7};
    stepped.addCreature(movedPlayer);
    for (auto& message : makePlayerStep(stepped, player.creature.id, {100, 100, 7}, {101, 100, 7}))
    {
        game.push_back(std::move(message));
    }

    // Standalone, these messages reach a session that never entered the world. The everything
    // scenario below sends them after game instead.
    TServerMessages creatures{makeCreatureMove(monster.id, {104, 100, 7}), makeCreatureHealth(monster.id, 40),
                              makeGraphicalEffect({100, 100, 7}, 1),
                              makeMissileEffect({100, 100, 7}, {103, 100, 7}, 2),
                              makeCreatureDisappear(monster.id)};
    TServerMessages items{
        makeOpenContainer(2, object::Chest, "Test Chest", 8,
                          {makeObject(object::Ring), makeCumulativeObject(object::Coins, 7)}),
        makeSetInventory(3, makeObject(object::Ring)), makeDeleteInventory(3), makeCloseContainer(2)};
    TServerMessages chat{makeSay("Alpha", 20, {100, 100, 7}, "hello there"),
                         makeChannelTalk("Alpha", 20, 7, "in the channel"),
                         makePrivateTalk("Alpha", 20, "just for you"), makeTextMessage(19, "a notice")};
    // None of these messages depends on the world, so login carries no entering sequence.
    TServerMessages login{makeLoginChallenge(7, 9), makeLoginError("no"), makeLoginWait("wait", 5),
                          makePing(), makePingBack()};

    // enter-world is built again rather than taken from game, because game already has the step
    // appended.
    std::vector<std::pair<const char*, TServerMessages>> all{
        {"enter-world", makeEnterGameSequence(player, world)},
        {"game", game},
        {"creatures", creatures},
        {"items", items},
        {"chat", chat},
        {"login", login}};
    // everything appends creatures, items and chat in that order after game. The monster and the
    // player's position are then known when those messages arrive.
    TServerMessages everything = game;
    for (const auto* part : {&creatures, &items, &chat})
    {
        everything.insert(everything.end(), part->begin(), part->end());
    }
    all.emplace_back("everything", everything);
    return all;
}

} // namespace

int main(int Argc, char** Argv)
{
    // Exactly one argument, the corpus folder, is accepted; a usage error exits with 2, a write
    // error with 1.
    if (Argc != 2)
    {
        std::fprintf(stderr, "usage: session_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(Argv[1]);
    // A folder that cannot be made shows up below as a file that cannot be opened.
    QDir().mkpath(folder);
    const auto manager = generatedAppearancesManager();
    // The object kinds come from the same generated appearances whose special appearances the fuzz
    // target hands its translator, so the seeds decode there.
    TServerMessageEncoder encoder(wireObjectKindsFrom(manager->specialAppearancesForProtocolParsing()));
    for (const auto& [name, messages] : scenarios())
    {
        // Each scenario is written twice. The fuzz target reads bit 0 of the first byte as its
        // strict flag, so 0 is lenient and 1 is strict.
        for (const char mode : {'\0', '\1'})
        {
            QByteArray bytes(1, mode);
            for (const auto& message : messages)
            {
                bytes += encoder.encode(message);
            }
            // For example, the chat scenario in strict mode becomes the file chat-1.
            QFile file(QStringLiteral("%1/%2-%3").arg(folder, QString::fromLatin1(name)).arg(int(mode)));
            // A short write counts as a failure just like a failed open, and stops the run.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
