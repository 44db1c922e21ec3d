/*
 * Runs a scripted world for the client on 127.0.0.1. It sets up a login service with accounts,
 * characters and one world entry, a game server, and a few web-service paths. Client messages
 * arrive in onClientMessage. The sidebar, shop, prey/imbuing and market helpers get them first.
 * Then come login and enter-world, steps, turns and the belongings helper, and the remaining
 * opcodes go to handlers that read payloads with TPayloadReader, answer through m_GameServer and
 * emit one eventReported line per event. m_Map, m_FieldObjects, m_BlockedFields, m_DroppedThings
 * and m_Wanderers together describe each field. A login only stages m_PendingPlayer; m_Player
 * exists from the enter-world request until death or disconnect.
 */
#include "testworld.h"

#include "assetgenerator/generatedassets.h"
#include "assetgenerator/objectbehaviour.h"
#include "payloadreader.h"
#include "support/servermessagescenarios.h"
#include "testworlddescriptions.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace quelm::testworld
{

namespace
{

namespace object = assetgenerator::object;
namespace outfit = assetgenerator::outfit;

using test::TWireCoordinate;

// Given as the liquid of every Pool that placeObject puts on the map.
constexpr std::uint8_t LiquidWater = 1;
// The x of an object address that names an inventory slot or a container's slot, not a field.
constexpr std::uint16_t InventoryOrContainerX = 0xFFFF;
// A pick-up count of 255 takes the whole stack, however many pieces it holds; see pickUpFromMap.
constexpr std::uint8_t WholeStackCount = 255;
// The cap when drops merge: 50 coins dropped onto a stack of 70 fill it to 100 and start a new
// stack of 20.
constexpr int PiecesInAFullStack = 100;
constexpr const char* NotPossibleText = "Sorry, not possible.";
// The status line's mode of the server's refusals.
constexpr std::uint32_t RefusalTextMode = 17;

// Types without a behaviour row count as not cumulative.
bool isCumulative(std::uint16_t TypeId)
{
    const assetgenerator::TObjectBehaviour* pBehaviour = assetgenerator::objectBehaviour(TypeId);
    return pBehaviour != nullptr && pBehaviour->stackable;
}

// The larger of the two axis distances, so diagonal neighbours are 1 apart: (100,100) to (101,101)
// gives 1, and to (103,101) gives 3. The floor is ignored; callers compare z separately.
int distanceBetween(const TWireCoordinate& From, const TWireCoordinate& To)
{
    return std::max(std::abs(From.x - To.x), std::abs(From.y - To.y));
}
// Where the installation's config sends the tutorial's progress and the frame-rate history.
constexpr const char* TutorialProgressPath = "/tutorialprogress";
constexpr const char* FrameRateHistoryPath = "/fpshistory";

// Only these objects travel with extra bytes; the world holds nothing else of the kind.
test::TWireObjectKinds worldObjectKinds()
{
    // Every stackable behaviour row becomes cumulative, and only Vial and Pool are liquid. The
    // constructor hands this set to the game server.
    test::TWireObjectKinds kinds;
    for (const assetgenerator::TObjectBehaviour& Row : assetgenerator::ObjectBehaviours)
    {
        if (Row.stackable)
        {
            kinds.cumulative.insert(Row.id);
        }
    }
    kinds.liquid = {object::Vial, object::Pool};
    return kinds;
}

// The key of m_FieldObjects, m_BlockedFields and m_DroppedThings. It includes z, so equal x and y
// on other floors are different fields.
std::tuple<int, int, int> keyOf(const TWireCoordinate& Position)
{
    return {Position.x, Position.y, Position.z};
}

struct TStep
{
    int deltaX;
    int deltaY;
};

// Single steps by opcode (101 north ... 104 west, 106 north-east ... 109 north-west).
std::optional<TStep> stepOfOpcode(std::uint8_t Opcode)
{
    // Opcode 105 is deliberately absent: it yields nullopt, so onClientMessage passes it on to its
    // switch as a stop.
    switch (Opcode)
    {
    case 101:
        return TStep{0, -1};
    case 102:
        return TStep{1, 0};
    case 103:
        return TStep{0, 1};
    case 104:
        return TStep{-1, 0};
    case 106:
        return TStep{1, -1};
    case 107:
        return TStep{1, 1};
    case 108:
        return TStep{-1, 1};
    case 109:
        return TStep{-1, -1};
    default:
        return std::nullopt;
    }
}

// Path steps (1 east, counter-clockwise to 8 south-east).
std::optional<TStep> stepOfPathDirection(std::uint8_t Direction)
{
    // Indexed by Direction - 1: direction 3 gives {0,-1}, a step north, and 8 gives {1,1}.
    static constexpr std::array<TStep, 8> steps{
        {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
    if (Direction < 1 || Direction > 8)
    {
        return std::nullopt;
    }
    return steps[Direction - 1];
}

// The direction a refused step is reported with: 0 north, 1 east, 2 south, 3 west.
std::uint32_t facingOf(int DeltaX, int DeltaY)
{
    // Diagonal steps are reported as east or west: (1,-1) gives 1 and (-1,1) gives 3.
    if (DeltaY < 0 && DeltaX == 0)
    {
        return 0;
    }
    if (DeltaY > 0 && DeltaX == 0)
    {
        return 2;
    }
    return DeltaX > 0 ? 1 : 3;
}

// How the world answers each character's login.
enum class ELoginAnswer
{
    Enter,
    Refuse,
    QueueEverySecondTry,
    EnterThenFallSilent,
    EnterWithPremiumEnding,
    EnterThenMutterWithoutPings,
    EnterThenSpeakRarelyWithoutPings,
};

struct TCharacterRow
{
    const char* name;
    bool tutorial;
    bool isMale;
    ELoginAnswer answer;
};

// The row order fixes the player ids, since onLogin adds the row index to 0x10000001; reordering
// changes them. addCharacters registers each row with the login service.
constexpr TCharacterRow Characters[] = {
    {TTestWorld::KnightName, false, true, ELoginAnswer::Enter},
    {TTestWorld::NoviceName, true, false, ELoginAnswer::Enter},
    {TTestWorld::BanishedName, false, true, ELoginAnswer::Refuse},
    {TTestWorld::QueuedName, false, false, ELoginAnswer::QueueEverySecondTry},
    {TTestWorld::SilentName, false, true, ELoginAnswer::EnterThenFallSilent},
    {TTestWorld::LapsingName, false, false, ELoginAnswer::EnterWithPremiumEnding},
    {TTestWorld::MutteringName, false, true, ELoginAnswer::EnterThenMutterWithoutPings},
    {TTestWorld::TaciturnName, false, false, ELoginAnswer::EnterThenSpeakRarelyWithoutPings},
};

// Linear search by exact name; nullptr for a name not in the table. refusalOf rejects such names
// before the later lookups dereference the result.
const TCharacterRow* characterRow(const QString& Name)
{
    for (const TCharacterRow& Row : Characters)
    {
        if (Name == QLatin1String(Row.name))
        {
            return &Row;
        }
    }
    return nullptr;
}

const char* directionName(std::uint32_t Direction)
{
    static constexpr const char* Names[] = {"north", "east", "south", "west"};
    // Directions 0-3 map to compass names; any other value is reported as "nowhere".
    return Direction < 4 ? Names[Direction] : "nowhere";
}

QString describe(const TWireCoordinate& Position)
{
    return QStringLiteral("%1 %2 %3").arg(Position.x).arg(Position.y).arg(Position.z);
}

// Skills part of the way to their next level, each a different part, so that every progress bar
// shows how far it is filled.
void setSkillProgress(protobuf::protocol::GameserverMessage& Skills)
{
    // The seven skills get 5, 19, 33, 47, 61, 75 and 89 percent, all below 100.
    auto* pSkills = Skills.MutableExtension(protobuf::protocol::GameserverMessagePlayerSkills::extension);
    std::uint32_t percent = 5;
    for (protobuf::protocol::SkillInfo* pSkill :
         {pSkills->mutable_fist_fighting(), pSkills->mutable_club_fighting(),
          pSkills->mutable_sword_fighting(), pSkills->mutable_axe_fighting(),
          pSkills->mutable_distance_fighting(), pSkills->mutable_shielding(), pSkills->mutable_fishing()})
    {
        pSkill->set_percent(percent);
        percent += 14;
    }
}

} // namespace

// The default options are used, so the wanderers move and premium ends after the default time.
TTestWorld::TTestWorld() : TTestWorld(TOptions()) {}

// m_GameServer is built with the world's object kinds in the initializer, before the login service
// is given its port.
TTestWorld::TTestWorld(const TOptions& Options)
    : m_Options(Options), m_GameServer(worldObjectKinds()), m_Random(Options.randomSeed)
{
    m_LoginService.setAccount(QString::fromLatin1(AccountName), QString::fromLatin1(Password));
    // The survey offered to the invited account ends 30 days after the world starts.
    const QJsonObject survey{{QStringLiteral("id"), static_cast<double>(SurveyId)},
                             {QStringLiteral("invitationtext"), QString::fromLatin1(SurveyText)},
                             {QStringLiteral("invitationtoken"), QStringLiteral("testworld-survey")},
                             {QStringLiteral("endtimestamp"),
                              static_cast<double>(QDateTime::currentSecsSinceEpoch() + 30 * 86400)}};
    m_LoginService.addAccount(QString::fromLatin1(InvitedAccountName), QString::fromLatin1(Password), survey);
    test::TTestLoginService::TWorld world;
    world.id = 1;
    world.name = QString::fromLatin1(WorldName);
    world.address = QStringLiteral("127.0.0.1");
    // The world entry points at this process's game server, so a client that takes it from the
    // login answer connects here.
    world.port = m_GameServer.port();
    m_LoginService.addWorld(world);
    addCharacters(world.id);
    m_LoginService.httpServer().setResponse(
        "/motd.txt", test::TScriptedHttpResponse::bytes("Welcome to the local test world.", "text/plain"));
    m_LoginService.httpServer().setResponse(TutorialProgressPath,
                                            test::TScriptedHttpResponse::json(QByteArray("{}")));
    m_LoginService.httpServer().setResponse(FrameRateHistoryPath,
                                            test::TScriptedHttpResponse::json(QByteArray("{}")));
    // Each web request ends up in onWebServiceRequest, which reads the body of the most recently
    // recorded request.
    connect(&m_LoginService.httpServer(), &test::TTestHttpServer::requestReceived, this,
            &TTestWorld::onWebServiceRequest);

    buildWorld();
    TTestWorldBelongings::TMapFields mapFields;
    // The belongings helper reaches the map only through these callbacks, so drops and pick-ups go
    // through this world's refusal rules and field resends.
    mapFields.dropRefusal = [this](const TWireCoordinate& Position) { return dropRefusal(Position); };
    mapFields.drop = [this](const TWireCoordinate& Position, const TTestWorldBelongings::TThing& Thing)
    { dropOnMap(Position, Thing); };
    mapFields.pickUpRefusal = [this](const TWireCoordinate& Position, std::uint16_t TypeId)
    { return pickUpRefusal(Position, TypeId); };
    mapFields.pickUp = [this](const TWireCoordinate& Position, std::uint8_t Count)
    { return pickUpFromMap(Position, Count); };
    mapFields.topThing = [this](const TWireCoordinate& Position) { return topThingAt(Position); };
    m_Belongings.useMapFields(std::move(mapFields));

    m_GameServer.setServesClientsInTurn(true);
    m_GameServer.setClientMessageHook([this](const test::TDecodedClientMessage& Message)
                                      { onClientMessage(Message); });
    connect(&m_GameServer, &test::TTestGameServer::clientDisconnected, this,
            &TTestWorld::onClientDisconnected);

    m_WanderTimer.setInterval(m_Options.wanderIntervalMilliseconds);
    connect(&m_WanderTimer, &QTimer::timeout, this, &TTestWorld::onWanderTimeout);
    // The wander timer is always configured but started only when the wanderers may move.
    if (!m_Options.wanderersStandStill)
    {
        m_WanderTimer.start();
    }
    m_PingTimer.setInterval(m_Options.pingIntervalMilliseconds);
    connect(&m_PingTimer, &QTimer::timeout, this, &TTestWorld::onPingTimeout);
    // The ping and vitals timers run from the start; their handlers do nothing until a client is
    // listening.
    m_PingTimer.start();
    m_VitalsTimer.setInterval(m_Options.vitalsIntervalMilliseconds);
    connect(&m_VitalsTimer, &QTimer::timeout, this, &TTestWorld::passVitalsTurn);
    m_VitalsTimer.start();
    m_PathStepTimer.setInterval(m_Options.pathStepIntervalMilliseconds);
    connect(&m_PathStepTimer, &QTimer::timeout, this, &TTestWorld::onPathStepTimeout);
    m_PremiumEndTimer.setSingleShot(true);
    // main limits premiumEndSeconds to 86400, so the interval is at most 86,400,000 ms, which fits
    // an int. The timer is started in enterWorld, for the lapsing character only.
    m_PremiumEndTimer.setInterval(m_Options.premiumEndSeconds * 1000);
    connect(&m_PremiumEndTimer, &QTimer::timeout, this, &TTestWorld::onPremiumEndTimeout);
    m_ReportConfirmationTimer.setSingleShot(true);
    // A single shot, restarted by each non-name report; confirmPendingReports confirms everything
    // pending at once.
    m_ReportConfirmationTimer.setInterval(m_Options.reportConfirmationMilliseconds);
    connect(&m_ReportConfirmationTimer, &QTimer::timeout, this, &TTestWorld::confirmPendingReports);
    m_MutterTimer.setInterval(m_Options.mutterIntervalMilliseconds);
    connect(&m_MutterTimer, &QTimer::timeout, this, &TTestWorld::mutter);
    m_TaciturnTimer.setInterval(m_Options.taciturnIntervalMilliseconds);
    connect(&m_TaciturnTimer, &QTimer::timeout, this, &TTestWorld::sayTheTaciturnLine);
}

void TTestWorld::addCharacters(int WorldId)
{
    for (const TCharacterRow& Row : Characters)
    {
        test::TTestLoginService::TCharacter character;
        character.name = QString::fromLatin1(Row.name);
        character.worldId = WorldId;
        character.tutorial = Row.tutorial;
        character.isMale = Row.isMale;
        m_LoginService.addCharacter(character);
    }
}

TTestWorld::~TTestWorld() = default;

QUrl TTestWorld::loginUrl() const
{
    return m_LoginService.url();
}

QUrl TTestWorld::webServiceUrl() const
{
    return const_cast<test::TTestLoginService&>(m_LoginService).httpServer().url(QStringLiteral("/"));
}

quint16 TTestWorld::gameServerPort() const
{
    return m_GameServer.port();
}

QString TTestWorld::publicKeyModulusHex() const
{
    return test::TTestGameServer::publicKeyModulusHex();
}

void TTestWorld::buildWorld()
{
    // Ground covers the whole rectangle on GroundTopLeft's floor; isOnGround tests the same
    // rectangle.
    m_Map.fillGround(GroundTopLeft, GroundWidth, GroundHeight, object::Ground);
    // A wall north of the start with a gap in the middle.
    for (int x = 92; x <= 108; ++x)
    {
        // Walls from x 92 to 108 at y 94 leave x 100 free: 16 wall pieces with a one-field gap.
        if (x != 100)
        {
            placeObject({x, 94, 7}, object::HookWall);
        }
    }
    for (const TWireCoordinate& tree :
         {TWireCoordinate{95, 103, 7}, TWireCoordinate{97, 106, 7}, TWireCoordinate{106, 104, 7},
          TWireCoordinate{110, 99, 7}, TWireCoordinate{90, 98, 7}, TWireCoordinate{93, 91, 7}})
    {
        placeObject(tree, object::Tree);
    }
    // A pond south-east of the start.
    for (int y = 104; y <= 107; ++y)
    {
        for (int x = 108; x <= 112; ++x)
        {
            // A 5 by 4 pond of 20 Pool fields, each placed as water through placeObject.
            placeObject({x, y, 7}, object::Pool);
        }
    }
    placeObject(ChestPosition, object::Chest);
    placeObject(SignPosition, object::Table);
    placeObject(ChairPosition, object::Chair);
    placeObject(ShrinePosition, object::ForeignMarket);

    // The monsters look like animals of their own, unlike the people around them and each other.
    struct TWandererKind
    {
        const char* name;
        TWireCoordinate position;
        std::uint16_t lookType;
    };
    const std::array<TWandererKind, 3> wanderers{{{"Alpha", {96, 99, 7}, outfit::Rat},
                                                  {"Beta", {104, 101, 7}, outfit::Wolf},
                                                  {"Gamma", {99, 104, 7}, outfit::Spider}}};
    // The ids are consecutive from FirstWandererId in array order: Alpha, Beta and Gamma get +0,
    // +1 and +2.
    std::uint32_t id = FirstWandererId;
    for (const auto& [name, position, lookType] : wanderers)
    {
        TWanderer wanderer;
        wanderer.still = false;
        wanderer.creature.id = id++;
        wanderer.creature.name = name;
        wanderer.creature.type = 1;
        wanderer.creature.position = position;
        wanderer.creature.lookType = lookType;
        wanderer.creature.speed = 150;
        m_Map.addCreature(wanderer.creature);
        m_Wanderers.push_back(wanderer);
    }
    // Still creatures share m_Wanderers with the moving ones. onWanderTimeout skips them because
    // still is set, while collision checks, looks and visibility still find them.
    const auto addStill = [this](std::uint32_t Id, const char* pName, std::uint32_t Type,
                                 const TWireCoordinate& Position, std::uint32_t LookType,
                                 const std::array<std::uint32_t, 4>& Colours)
    {
        TWanderer still;
        still.creature.id = Id;
        still.creature.name = pName;
        still.creature.type = Type;
        still.creature.position = Position;
        still.creature.lookType = LookType;
        still.creature.outfitColours = Colours;
        still.creature.speed = 0;
        still.still = true;
        m_Map.addCreature(still.creature);
        m_Wanderers.push_back(still);
    };
    // A creature that stays where it is, to be looked at and attacked.
    addStill(DummyId, "Dummy", 1, DummyPosition, outfit::Skeleton, {});
    // People wear clothes of their own colours (outfit colour indices: head, torso, legs, detail),
    // so that they are not taken for the player's own character, who starts in white.
    // A player who stands by and trades: dark hair, a magenta shirt, blue trousers.
    addStill(TTestWorldBelongings::TradePartnerId, TTestWorldBelongings::TradePartnerName, 0,
             TradePartnerPosition, outfit::Citizen, {114, 91, 106, 66});
    // The shopkeeper, who speaks from where he stands: brown hair, a green shirt, brown trousers.
    addStill(NpcId, NpcName, 2, NpcPosition, outfit::Citizen, {115, 101, 116, 79});
}

void TTestWorld::placeObject(const TWireCoordinate& Position, std::uint16_t TypeId)
{
    // Pools go onto the map as liquid objects with water; every other type is a plain object.
    if (TypeId == object::Pool)
    {
        m_Map.addLiquidObject(Position, TypeId, LiquidWater);
    }
    else
    {
        m_Map.addObject(Position, TypeId);
    }
    // Only one object per field is remembered, so placing a second object on a field replaces the
    // first in m_FieldObjects.
    m_FieldObjects[keyOf(Position)] = TypeId;
    // The client learns from the same behaviour that the field blocks, so that it never plans a
    // path the world refuses.
    const assetgenerator::TObjectBehaviour* pBehaviour = assetgenerator::objectBehaviour(TypeId);
    // Thrown during construction, so main reports it and exits with status 1.
    if (pBehaviour == nullptr)
    {
        throw std::logic_error("The test world places an object without a behaviour.");
    }
    // Only unpassable objects block; trees and walls block if their behaviour says so, and others
    // such as ground do not.
    if (pBehaviour->unpassable)
    {
        m_BlockedFields.insert(keyOf(Position));
    }
}

bool TTestWorld::isOnGround(const TWireCoordinate& Position) const
{
    // Only GroundTopLeft's floor counts. x runs from the left edge up to but not including left +
    // GroundWidth, and y likewise.
    return Position.z == GroundTopLeft.z && Position.x >= GroundTopLeft.x &&
           Position.x < GroundTopLeft.x + GroundWidth && Position.y >= GroundTopLeft.y &&
           Position.y < GroundTopLeft.y + GroundHeight;
}

bool TTestWorld::isWalkable(const TWireCoordinate& Position) const
{
    // A field is walkable only if it is ground, holds no blocking object and has no creature on
    // it, the player included.
    return isOnGround(Position) && m_BlockedFields.count(keyOf(Position)) == 0 &&
           !isOccupiedByCreature(Position);
}

std::optional<TWireCoordinate> TTestWorld::playerPosition() const
{
    if (!m_Player)
    {
        return std::nullopt;
    }
    return m_Player->creature.position;
}

std::optional<TWireCoordinate> TTestWorld::creaturePosition(std::uint32_t CreatureId) const
{
    for (const TWanderer& wanderer : m_Wanderers)
    {
        if (wanderer.creature.id == CreatureId)
        {
            return wanderer.creature.position;
        }
    }
    return std::nullopt;
}

bool TTestWorld::isOccupiedByCreature(const TWireCoordinate& Position) const
{
    for (const TWanderer& wanderer : m_Wanderers)
    {
        if (wanderer.creature.position == Position)
        {
            return true;
        }
    }
    // The player counts as occupying its own field, so a wanderer never steps onto it.
    return m_Player && m_Player->creature.position == Position;
}

bool TTestWorld::isVisibleToPlayer(const TWireCoordinate& Position) const
{
    if (!m_Player)
    {
        return false;
    }
    // The volume's origin lies on its first floor, where deeper floors are shifted down-right by
    // one field per floor: taken back to the player's floor.
    const TWireCoordinate& player = m_Player->creature.position;
    const test::TMapWalkVolume volume = test::TMapWalkVolume::visible(player);
    // Example: with the player on floor 7 and the volume's origin on floor 5, the shift is 2. The
    // rectangle starts 2 fields left of and above the origin, with the volume's width and height.
    const int shift = player.z - volume.origin().z;
    const int left = volume.origin().x - shift;
    const int top = volume.origin().y - shift;
    return Position.z == player.z && Position.x >= left && Position.x < left + volume.width() &&
           Position.y >= top && Position.y < top + volume.height();
}

void TTestWorld::report(const QString& Line)
{
    emit eventReported(Line);
}

void TTestWorld::onWebServiceRequest(const QByteArray& Path)
{
    // The body of the latest recorded request is taken as the one that raised the signal. A body
    // that is not JSON gives an empty object, so the renderer is reported as -1 and the tutorial
    // values as empty strings.
    const QJsonObject body =
        QJsonDocument::fromJson(m_LoginService.httpServer().requests().constLast().body).object();
    if (Path == FrameRateHistoryPath)
    {
        // The renderer the client says it draws with, for the test that knows which one does.
        report(QStringLiteral("frame rates drawn by renderer %1")
                   .arg(body.value(QStringLiteral("renderer")).toInt(-1)));
        return;
    }
    if (Path != TutorialProgressPath)
    {
        return;
    }
    report(QStringLiteral("tutorial %1 %2")
               .arg(body.value(QStringLiteral("charactername")).toString(),
                    body.value(QStringLiteral("progress")).toString()));
}

void TTestWorld::onClientMessage(const test::TDecodedClientMessage& Message)
{
    // The answer to the world's Ping.
    if (Message.opcode == 30)
    {
        // There is no return here: a ping answer is recorded and then still offered to the
        // handlers below, even for a silent session.
        m_Floods.takePingAnswer();
    }
    // The helpers see messages only while a player is in the world and the session is not silent.
    // The first one that claims an opcode ends the handling, so their order decides any overlap.
    if (m_Player && !m_Silent && m_SidebarData.handleClientMessage(Message.opcode, Message.payload))
    {
        return;
    }
    if (m_Player && !m_Silent && m_Shop.handleClientMessage(Message.opcode, Message.payload))
    {
        return;
    }
    if (m_Player && !m_Silent && m_PreyAndImbuing.handleClientMessage(Message.opcode, Message.payload))
    {
        return;
    }
    if (m_Player && !m_Silent && m_Market.handleClientMessage(Message.opcode, Message.payload))
    {
        return;
    }
    // Opcode 10 is a login only when the game server decoded one; this comes before the player
    // check, because no player exists yet.
    if (Message.opcode == 10 && m_GameServer.login())
    {
        onLogin(*m_GameServer.login());
        return;
    }
    // Before a login, or towards a silent session, nothing further is answered; enter-world and
    // every later opcode are ignored.
    if (!m_GameServer.isLoginReceived() || m_Silent)
    {
        return;
    }
    if (Message.opcode == 15)
    {
        enterWorld();
        return;
    }
    // Every handler below may use m_Player without checking it, because this returns first.
    if (!m_Player)
    {
        return;
    }
    if (const auto step = stepOfOpcode(Message.opcode))
    {
        // A step of its own ends the path being walked.
        m_PathSteps.clear();
        m_PathStepTimer.stop();
        tryStep(step->deltaX, step->deltaY);
        return;
    }
    if (Message.opcode >= 111 && Message.opcode <= 114)
    {
        // Opcodes 111-114 become directions 0-3 (north, east, south, west), the numbering
        // directionName and facingOf use.
        turn(Message.opcode - 111u);
        return;
    }
    // Belongings come after steps and turns but before the switch, so any opcode they claim never
    // reaches the cases below.
    if (m_Belongings.handleClientMessage(Message.opcode, Message.payload))
    {
        return;
    }
    switch (Message.opcode)
    {
    case 100:
        walkPath(Message.payload);
        break;
    case 105:
        stopWalking();
        break;
    case 130:
        useObject(Message.payload);
        break;
    case 131:
        useObjectWith(Message.payload, false);
        break;
    case 132:
        useObjectWith(Message.payload, true);
        break;
    case 140:
        look(Message.payload);
        break;
    case 141:
        lookAtCreature(Message.payload);
        break;
    case 249:
        answerTheSignsQuestion(Message.payload);
        break;
    case 161:
    {
        TPayloadReader reader(Message.payload);
        const std::uint32_t creatureId = reader.u32();
        if (reader.ok())
        {
            // The creature id is only reported, in hex; no fight starts.
            report(QStringLiteral("attack %1").arg(creatureId, 0, 16));
        }
        break;
    }
    case 135:
    {
        TPayloadReader reader(Message.payload);
        const std::uint8_t containerId = reader.u8();
        if (reader.ok())
        {
            // The close is echoed straight back to the client, without checking that the container
            // is open.
            m_GameServer.sendMessages({test::makeCloseContainer(containerId)});
        }
        break;
    }
    case 150:
        talk(Message.payload);
        break;
    case 137:
    {
        TPayloadReader reader(Message.payload);
        const std::uint32_t editId = reader.u32();
        const QString text = reader.text();
        // Text written on the letter is kept together with the writer's name, and readLetter shows
        // it later. Other edit ids are book answers for the floods helper.
        if (reader.ok() && editId == LetterEditId)
        {
            m_LetterText = text;
            m_LetterAuthor = QString::fromStdString(m_Player->creature.name);
            report(QStringLiteral("wrote letter %1").arg(text));
        }
        else if (reader.ok())
        {
            m_Floods.takeBookAnswer("book", editId, text);
        }
        break;
    }
    case 138:
    {
        TPayloadReader reader(Message.payload);
        // The list type is read only to move past it to the edit id.
        reader.u8(); // list type
        const std::uint32_t editId = reader.u32();
        const QString text = reader.text();
        if (reader.ok())
        {
            m_Floods.takeBookAnswer("houselist", editId, text);
        }
        break;
    }
    case 156:
    {
        TPayloadReader reader(Message.payload);
        const QString text = reader.text();
        if (reader.ok())
        {
            m_Floods.takeBookAnswer("guildmessage", 0, text);
        }
        break;
    }
    case 151:
        // The channel list is fixed to the three channels this world serves.
        m_GameServer.sendMessages({test::makeChannels({{ChatChannelId, ChatChannelName},
                                                       {TradeChannelId, TradeChannelName},
                                                       {LongNameChannelId, LongNameChannelName}})});
        break;
    case 152:
    {
        TPayloadReader reader(Message.payload);
        const std::uint16_t channelId = reader.u16();
        // Opening the chat channel is not reported, unlike the trade and long-name channels.
        if (reader.ok() && channelId == ChatChannelId)
        {
            m_GameServer.sendMessages({test::makeOpenChannel(ChatChannelId, ChatChannelName)});
        }
        else if (reader.ok() && channelId == TradeChannelId)
        {
            m_GameServer.sendMessages({test::makeOpenChannel(TradeChannelId, TradeChannelName)});
            report(QStringLiteral("joined channel %1").arg(channelId));
        }
        else if (reader.ok() && channelId == LongNameChannelId)
        {
            m_GameServer.sendMessages({test::makeOpenChannel(LongNameChannelId, LongNameChannelName)});
            report(QStringLiteral("joined channel %1").arg(channelId));
        }
        break;
    }
    case 154:
        openPrivateChannel(Message.payload);
        break;
    case 205:
    case 206:
    case 210:
    case 211:
    case 230:
    case 240:
    case 241:
    case 242:
        answerDialogRequest(static_cast<std::uint8_t>(Message.opcode), Message.payload);
        break;
    default:
        break;
    }
}

void TTestWorld::answerDialogRequest(std::uint8_t Opcode, const QByteArray& Payload)
{
    // Built on the first call and kept, so both the quest log and the quest-line answers describe
    // the same two lines.
    static const std::vector<test::TTestQuestLine> QuestLines = {
        {FirstQuestLineId, "First Steps", true, {{"Walk the meadow", "Walk around the pond once."}}},
        {LetterQuestLineId,
         "The Lost Letter",
         false,
         {{"Read the letter", "The letter lies in the chest north of the start."},
          {"Answer the letter", "Write an answer on the same letter."}}},
    };
    TPayloadReader reader(Payload);
    switch (Opcode)
    {
    case 205:
        inspectObject(Payload);
        break;
    case 206:
    {
        // Only an inspection (action 4) is answered; the other actions ask for permissions.
        const std::uint8_t action = reader.u8();
        const std::uint32_t creatureId = reader.u32();
        // Any other action, or a short payload, gets no answer and no report.
        if (!reader.ok() || action != 4)
        {
            break;
        }
        m_GameServer.sendMessages({test::makePlayerInspection(
            {{assetgenerator::object::Ring, "a ring", 9, {1}, {{"Protection", "physical +5%"}}}},
            m_Player->creature.name, assetgenerator::outfit::Citizen,
            {{"Level", "8"}, {"Vocation", "Knight"}})});
        report(QStringLiteral("inspect player %1").arg(creatureId, 0, 16));
        break;
    }
    case 210:
    {
        test::TTestOutfitOffer offer;
        offer.outfitId = assetgenerator::outfit::Citizen;
        offer.head = 78;
        offer.torso = 69;
        offer.legs = 58;
        offer.detail = 76;
        // The outfit window always offers the same colours, two outfits and one mount, whatever
        // the player wears.
        offer.outfits = {{assetgenerator::outfit::Citizen, "Citizen", 3},
                         {assetgenerator::outfit::Plain, "Plain", 0}};
        offer.mounts = {{assetgenerator::outfit::Horse, "Horse"}};
        m_GameServer.sendMessages({test::makeOutfitOffer(offer)});
        break;
    }
    case 211:
        changeOutfit(Payload);
        break;
    case 230:
    {
        const std::uint8_t category = reader.u8();
        const QString comment = reader.text();
        if (reader.ok())
        {
            report(QStringLiteral("bug report %1: %2").arg(category).arg(comment));
        }
        break;
    }
    case 240:
        m_GameServer.sendMessages({test::makeQuestLog(QuestLines)});
        break;
    case 241:
    {
        const std::uint16_t questLineId = reader.u16();
        for (const test::TTestQuestLine& line : QuestLines)
        {
            // An unknown quest line id, or a short payload, sends nothing.
            if (reader.ok() && line.id == questLineId)
            {
                m_GameServer.sendMessages({test::makeQuestLine(line)});
            }
        }
        break;
    }
    case 242:
        reportRuleViolation(Payload);
        break;
    default:
        break;
    }
}

void TTestWorld::inspectObject(const QByteArray& Payload)
{
    constexpr std::uint8_t ByPosition = 0;
    constexpr std::uint8_t ByType = 1;
    constexpr std::uint8_t InTrade = 2;
    TPayloadReader reader(Payload);
    const std::uint8_t kind = reader.u8();
    std::optional<TTestWorldBelongings::TThing> thing;
    QString where;
    if (kind == ByPosition)
    {
        // Braced initialization evaluates left to right, so x, y and z are read in their wire
        // order.
        const TWireCoordinate position{reader.u16(), reader.u16(), reader.u8()};
        where = describe(position);
        // An x of 0xFFFF names an inventory or container slot, which is looked up without a
        // visibility check. Map fields must be within the player's view.
        if (reader.ok() && position.x == InventoryOrContainerX)
        {
            thing = m_Belongings.thingAt(static_cast<std::uint16_t>(position.x),
                                         static_cast<std::uint16_t>(position.y),
                                         static_cast<std::uint8_t>(position.z));
        }
        else if (reader.ok() && isVisibleToPlayer(position))
        {
            thing = topThingAt(position);
        }
    }
    else if (kind == ByType)
    {
        const std::uint16_t typeId = reader.u16();
        where = QStringLiteral("type %1").arg(typeId);
        if (reader.ok())
        {
            // By type, with a count of 0, as for objects lying on a field from the start.
            thing = TTestWorldBelongings::TThing{typeId, 0};
        }
    }
    else if (kind == InTrade)
    {
        const std::uint8_t side = reader.u8();
        const std::uint8_t index = reader.u8();
        where = QStringLiteral("trade %1 %2").arg(side).arg(index);
        if (reader.ok())
        {
            thing = m_Belongings.tradedThing(side, index);
        }
    }
    // The answer needs both a found thing and an inspection for its type; otherwise the inspection
    // is reported as refused.
    const std::optional<TObjectInspection> inspection =
        thing ? inspectionOfObject(thing->typeId, thing->count) : std::nullopt;
    if (!inspection)
    {
        report(QStringLiteral("refused inspect at %1").arg(where));
        return;
    }
    m_GameServer.sendMessages({test::makeObjectInspection(
        {{thing->typeId, inspection->name.toStdString(), 0, {}, inspection->details}})});
    report(QStringLiteral("inspect %1 at %2").arg(thing->typeId).arg(where));
}

void TTestWorld::changeOutfit(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const std::uint16_t outfitId = reader.u16();
    const std::uint8_t head = reader.u8();
    const std::uint8_t torso = reader.u8();
    const std::uint8_t legs = reader.u8();
    const std::uint8_t detail = reader.u8();
    const std::uint8_t addons = reader.u8();
    const std::uint16_t mountId = reader.u16();
    if (!reader.ok())
    {
        return;
    }
    // Worn from now on: on the map the client sees and in every field the world sends later.
    m_Map.removeCreature(m_Player->creature.id);
    m_Player->creature.lookType = outfitId;
    m_Player->creature.outfitColours = {head, torso, legs, detail};
    m_Map.addCreature(m_Player->creature);
    protobuf::protocol::GameserverMessage changed;
    changed.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_CREATURE_OUTFIT);
    auto* pCreature =
        changed.MutableExtension(protobuf::protocol::GameserverMessageCreatureOutfit::extension)
            ->mutable_creature();
    pCreature->set_known_id(m_Player->creature.id);
    pCreature->set_id(m_Player->creature.id);
    auto* pOutfit = pCreature->mutable_outfit();
    pOutfit->set_outfit_id(outfitId);
    pOutfit->set_head(head);
    pOutfit->set_torso(torso);
    pOutfit->set_legs(legs);
    pOutfit->set_detail(detail);
    pOutfit->set_addons(addons);
    pCreature->set_mount_outfit_id(mountId);
    m_GameServer.sendMessages({changed});
    report(QStringLiteral("outfit %1 colours %2 %3 %4 %5 addons %6 mount %7")
               .arg(outfitId)
               .arg(head)
               .arg(torso)
               .arg(legs)
               .arg(detail)
               .arg(addons)
               .arg(mountId));
}

void TTestWorld::reportRuleViolation(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const std::uint8_t type = reader.u8();
    const std::uint8_t reason = reader.u8();
    const QString name = reader.text();
    const QString comment = reader.text();
    if (!reader.ok())
    {
        return;
    }
    ++m_PendingReports;
    // Name reports are confirmed at once. Other reports wait for the single-shot timer, and each
    // new report restarts it.
    if (type == NameReportType)
    {
        confirmPendingReports();
    }
    else
    {
        m_ReportConfirmationTimer.start();
    }
    report(QStringLiteral("rule violation %1 %2 %3: %4").arg(type).arg(reason).arg(name, comment));
}

void TTestWorld::confirmPendingReports()
{
    // Reports stay pending while nobody listens; a disconnect clears them.
    if (m_PendingReports == 0 || !isClientListening())
    {
        return;
    }
    m_ReportConfirmationTimer.stop();
    // Mode 38 tells the client that a report arrived; one for every report.
    for (; m_PendingReports > 0; --m_PendingReports)
    {
        m_GameServer.sendMessages({test::makeTextMessage(38, "Your report has been received.")});
    }
    report(QStringLiteral("reports confirmed"));
}

void TTestWorld::onLogin(const test::TDecodedLogin& Login)
{
    const QString name = Login.characterName;
    if (const std::optional<QString> refusal = refusalOf(Login))
    {
        refuseLogin(name, *refusal);
        return;
    }
    // refusalOf has already rejected names outside the table, so row is not null here.
    const TCharacterRow* row = characterRow(name);
    // insert() succeeds only on the first try, so that login is queued and disconnected. The next
    // login erases the name and enters, so the answers alternate between queue and enter.
    if (row->answer == ELoginAnswer::QueueEverySecondTry && m_QueuedCharacters.insert(name).second)
    {
        m_GameServer.sendMessages({test::makeLoginWait(QueueText, m_Options.loginWaitSeconds)});
        m_GameServer.disconnectClient();
        report(QStringLiteral("queued %1 for %2 s").arg(name).arg(m_Options.loginWaitSeconds));
        return;
    }
    m_QueuedCharacters.erase(name);
    m_Silent = false;
    m_LoggedInName = name;
    test::TTestPlayer player;
    player.creature.name = m_LoggedInName.toStdString();
    // The pointer difference is the row index: the third row gets id 0x10000003.
    player.creature.id = 0x10000001 + static_cast<std::uint32_t>(row - Characters);
    player.creature.position = StartPosition;
    player.creature.lookType = outfit::Citizen;
    // Premium that runs out in two days, so that the premium panel has something to say.
    player.premium = true;
    player.premiumUntil = static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()) + 2 * 86400 + 3600;
    if (row->answer == ELoginAnswer::EnterWithPremiumEnding)
    {
        // For the lapsing character the premium end is premiumEndSeconds after the login, matching
        // the timer started at entering.
        player.premiumUntil =
            static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch() + m_Options.premiumEndSeconds);
    }
    test::TServerMessages answer = test::makeLoginAnswer(player);
    answer.front()
        .MutableExtension(protobuf::protocol::GameserverMessageLoginSuccess::extension)
        ->set_base_url_for_shop_images(m_Shop.imageBaseUrl().toString().toStdString());
    m_GameServer.sendMessages(answer);
    // Any earlier player is dropped; the new character becomes m_Player only when the client asks
    // to enter.
    m_Player.reset();
    report(QStringLiteral("login %1").arg(m_LoggedInName));
    // The character waits in the pending state until the client asks to enter.
    m_PendingPlayer = player;
}

std::optional<QString> TTestWorld::refusalOf(const test::TDecodedLogin& Login)
{
    // The checks run in order: a session key the login service issued, a character in both the
    // table and the service, and then the banishment.
    if (!m_LoginService.isIssuedSessionKey(Login.sessionKey))
    {
        return QString::fromLatin1(UnknownSessionText);
    }
    const TCharacterRow* row = characterRow(Login.characterName);
    if (row == nullptr || !m_LoginService.hasCharacter(Login.characterName))
    {
        return QString::fromLatin1(ForeignCharacterText);
    }
    if (row->answer == ELoginAnswer::Refuse)
    {
        return QString::fromLatin1(BanishedText);
    }
    return std::nullopt;
}

void TTestWorld::refuseLogin(const QString& Name, const QString& Text)
{
    m_GameServer.sendMessages({test::makeLoginError(Text.toStdString())});
    m_GameServer.disconnectClient();
    report(QStringLiteral("refused %1: %2").arg(Name, Text));
}

bool TTestWorld::isClientListening() const
{
    return m_Player && !m_Silent && m_GameServer.isClientConnected();
}

void TTestWorld::enterWorld()
{
    // Repeated enter requests, and requests without a staged login, are ignored.
    if (m_Player || !m_PendingPlayer)
    {
        return;
    }
    m_Player = m_PendingPlayer;
    m_PendingPlayer.reset();
    const TWireCoordinate& position = m_Player->creature.position;
    m_Map.addCreature(m_Player->creature);
    test::TServerMessages entering = test::makeEnterWorld(*m_Player, m_Map);
    for (protobuf::protocol::GameserverMessage& message : entering)
    {
        // Only the skills message is patched, to give the progress bars distinct values.
        if (message.type() == protobuf::protocol::GAMESERVER_MESSAGE_TYPE_PLAYER_SKILLS)
        {
            setSkillProgress(message);
        }
    }
    m_GameServer.sendMessages(entering);
    m_GameServer.sendMessages({test::makeOpenChannel(ChatChannelId, ChatChannelName)});
    // After the enter-world messages and the chat channel, so the client has a world before the
    // panels are filled.
    sendPremiumAndStoreState();
    m_SidebarData.sendAll();
    m_Belongings.sendAll(m_Player->creature.name);
    m_PreyAndImbuing.sendAll();
    report(QStringLiteral("entered %1 at %2").arg(m_LoggedInName, describe(position)));
    // The remaining behaviours depend on the character's row; each one also changes how pings and
    // the helpers behave for this session.
    if (characterRow(m_LoggedInName)->answer == ELoginAnswer::EnterWithPremiumEnding)
    {
        m_PremiumEndTimer.start();
    }
    if (characterRow(m_LoggedInName)->answer == ELoginAnswer::EnterThenFallSilent)
    {
        // Both silent behaviours set m_Silent, so onClientMessage ignores the client. The taciturn
        // lines still go out, because sayTheTaciturnLine checks only the connection, not
        // isClientListening.
        m_Silent = true;
        m_GameServer.setAnswerPings(false);
        m_SidebarData.stop();
        m_PreyAndImbuing.stop();
        report(QStringLiteral("silent towards %1").arg(m_LoggedInName));
    }
    if (characterRow(m_LoggedInName)->answer == ELoginAnswer::EnterThenMutterWithoutPings)
    {
        m_Muttering = true;
        m_GameServer.setAnswerPings(false);
        m_MutterTimer.start();
        report(QStringLiteral("muttering towards %1").arg(m_LoggedInName));
    }
    if (characterRow(m_LoggedInName)->answer == ELoginAnswer::EnterThenSpeakRarelyWithoutPings)
    {
        // Silent but for the Dummy's lines: nothing else of the world reaches the client.
        m_Silent = true;
        m_Taciturn = true;
        m_GameServer.setAnswerPings(false);
        m_SidebarData.stop();
        m_PreyAndImbuing.stop();
        m_TaciturnTimer.start();
        report(QStringLiteral("taciturn towards %1").arg(m_LoggedInName));
    }
}

void TTestWorld::sayTheTaciturnLine()
{
    // Only m_Taciturn, a player and a connection are required; m_Silent does not stop these lines.
    if (!m_Taciturn || !m_Player || !m_GameServer.isClientConnected())
    {
        return;
    }
    m_GameServer.sendMessages({test::makeSay("Dummy", 1, DummyPosition, TaciturnLine)});
    report(QStringLiteral("taciturn line"));
}

void TTestWorld::mutter()
{
    if (!m_Muttering || !isClientListening())
    {
        return;
    }
    for (TWanderer& wanderer : m_Wanderers)
    {
        if (wanderer.creature.id == DummyId)
        {
            m_Map.removeCreature(DummyId);
            // The Dummy turns one step clockwise on every tick, cycling through directions 0 to 3.
            wanderer.creature.direction = (wanderer.creature.direction + 1) % 4;
            m_Map.addCreature(wanderer.creature);
            m_GameServer.sendMessages({test::makeCreatureTurn(
                wanderer.creature, static_cast<std::uint8_t>(m_Map.stackPositionOf(DummyId)))});
        }
    }
}

void TTestWorld::tryStep(int DeltaX, int DeltaY)
{
    const TWireCoordinate from = m_Player->creature.position;
    const TWireCoordinate to{from.x + DeltaX, from.y + DeltaY, from.z};
    // The player is taken off the map and put back in every case, so the map's copy carries the
    // new facing even when the step is refused.
    m_Map.removeCreature(m_Player->creature.id);
    m_Player->creature.direction = facingOf(DeltaX, DeltaY);
    // A refused step ends any path being walked, and the snap-back tells the client to stay with
    // the new facing.
    if (!isWalkable(to))
    {
        m_Map.addCreature(m_Player->creature);
        m_PathSteps.clear();
        m_GameServer.sendMessages({test::makeSnapBack(m_Player->creature.direction)});
        report(QStringLiteral("refused step to %1").arg(describe(to)));
        return;
    }
    m_Player->creature.position = to;
    m_Map.addCreature(m_Player->creature);
    m_GameServer.sendMessages(test::makePlayerStep(m_Map, m_Player->creature.id, from, to));
    report(QStringLiteral("step to %1").arg(describe(to)));
    // A step out of the chest's reach closes its windows, as a real server does.
    if (!isChestWithinReach(to))
    {
        m_Belongings.closeChest();
    }
}

void TTestWorld::walkPath(const QByteArray& Payload)
{
    // The path is walked one step per interval, as a character walks; the first refused step or
    // a stop ends it.
    TPayloadReader reader(Payload);
    // Up to 255 directions. A short payload or a direction outside 1-8 drops the whole request and
    // leaves the current path as it was.
    const int count = reader.u8();
    std::deque<std::pair<int, int>> steps;
    for (int index = 0; index < count; ++index)
    {
        const auto step = stepOfPathDirection(reader.u8());
        if (!reader.ok() || !step)
        {
            return;
        }
        steps.emplace_back(step->deltaX, step->deltaY);
    }
    m_PathSteps = std::move(steps);
    // The first step is taken at once; the timer walks the rest.
    onPathStepTimeout();
}

void TTestWorld::onPathStepTimeout()
{
    // An empty path, or a player that died or left, stops the timer.
    if (m_PathSteps.empty() || !m_Player)
    {
        m_PathStepTimer.stop();
        return;
    }
    const auto [deltaX, deltaY] = m_PathSteps.front();
    m_PathSteps.pop_front();
    tryStep(deltaX, deltaY);
    if (m_PathSteps.empty())
    {
        m_PathStepTimer.stop();
    }
    else if (!m_PathStepTimer.isActive())
    {
        m_PathStepTimer.start();
    }
}

void TTestWorld::stopWalking()
{
    // The client stops to walk elsewhere and goes on once the server has answered: the answer is
    // the player's facing, where it now stands.
    const std::size_t dropped = m_PathSteps.size();
    // The snap-back below tells the client where the player stands, even when no path was being
    // walked.
    m_PathSteps.clear();
    m_PathStepTimer.stop();
    m_GameServer.sendMessages({test::makeSnapBack(m_Player->creature.direction)});
    report(QStringLiteral("stopped at %1, %2 steps dropped")
               .arg(describe(m_Player->creature.position))
               .arg(dropped));
}

void TTestWorld::turn(std::uint32_t Direction)
{
    m_Map.removeCreature(m_Player->creature.id);
    m_Player->creature.direction = Direction;
    m_Map.addCreature(m_Player->creature);
    m_GameServer.sendMessages({test::makeCreatureTurn(
        m_Player->creature, static_cast<std::uint8_t>(m_Map.stackPositionOf(m_Player->creature.id)))});
    report(QStringLiteral("turned %1").arg(QLatin1String(directionName(Direction))));
}

const test::TTestCreature* TTestWorld::creatureAt(const TWireCoordinate& Position) const
{
    // The player comes before the wanderers, so a look at the player's own field finds the player.
    if (m_Player && m_Player->creature.position == Position)
    {
        return &m_Player->creature;
    }
    for (const TWanderer& wanderer : m_Wanderers)
    {
        if (wanderer.creature.position == Position)
        {
            return &wanderer.creature;
        }
    }
    return nullptr;
}

void TTestWorld::look(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const TWireCoordinate position{reader.u16(), reader.u16(), reader.u8()};
    const std::uint16_t typeId = reader.u16();
    reader.u8(); // stack position
    if (!reader.ok())
    {
        return;
    }
    const QString where = describe(position);
    if (position.x == InventoryOrContainerX)
    {
        const auto thing = m_Belongings.thingAt(static_cast<std::uint16_t>(position.x),
                                                static_cast<std::uint16_t>(position.y),
                                                static_cast<std::uint8_t>(position.z), typeId);
        if (!thing)
        {
            report(QStringLiteral("refused look at %1").arg(where));
            return;
        }
        answerLook(where, lookTextOfObject(thing->typeId, thing->count));
        return;
    }
    if (!isVisibleToPlayer(position))
    {
        report(QStringLiteral("refused look at %1").arg(where));
        return;
    }
    // Looking at the sign also opens its dialog; the look is still answered below.
    if (position == SignPosition)
    {
        askTheSignsQuestion();
    }
    // What the client named, when it lies there; otherwise the field's top: a creature before
    // what was dropped, before what lay there from the start, before the ground.
    const auto dropped = m_DroppedThings.find(keyOf(position));
    const auto fieldObject = m_FieldObjects.find(keyOf(position));
    const test::TTestCreature* pCreature = creatureAt(position);
    QString text;
    if (dropped != m_DroppedThings.end())
    {
        // The dropped things are searched from the top down, and the first of the named type wins.
        for (auto thing = dropped->second.rbegin(); thing != dropped->second.rend() && text.isEmpty();
             ++thing)
        {
            text = thing->typeId == typeId ? lookTextOfObject(thing->typeId, thing->count) : QString();
        }
    }
    if (text.isEmpty() && fieldObject != m_FieldObjects.end() && fieldObject->second == typeId)
    {
        text = lookTextOfObject(typeId, 0);
    }
    if (text.isEmpty() && typeId == object::Ground && isOnGround(position))
    {
        text = lookTextOfObject(object::Ground, 0);
    }
    // The fallbacks run in this order: dropped things of the named type, the field's object, the
    // ground, a creature, the top dropped thing, then the field's own object or ground. With a
    // creature and dropped coins on a field, a look naming some other type describes the creature.
    if (text.isEmpty() && pCreature != nullptr)
    {
        text = m_Player && pCreature == &m_Player->creature
                   ? QStringLiteral("You see yourself.")
                   : lookTextOfCreature(QString::fromStdString(pCreature->name));
    }
    if (text.isEmpty() && dropped != m_DroppedThings.end())
    {
        text = lookTextOfObject(dropped->second.back().typeId, dropped->second.back().count);
    }
    if (text.isEmpty())
    {
        text = lookTextOfObject(fieldObject != m_FieldObjects.end() ? fieldObject->second
                                : isOnGround(position)              ? object::Ground
                                                                    : 0,
                                0);
    }
    answerLook(where, text);
}

void TTestWorld::lookAtCreature(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const std::uint32_t creatureId = reader.u32();
    if (!reader.ok())
    {
        return;
    }
    if (creatureId == m_Player->creature.id)
    {
        answerLook(QStringLiteral("creature %1").arg(creatureId, 0, 16), QStringLiteral("You see yourself."));
        return;
    }
    for (const TWanderer& wanderer : m_Wanderers)
    {
        if (wanderer.creature.id == creatureId && isVisibleToPlayer(wanderer.creature.position))
        {
            answerLook(QStringLiteral("creature %1").arg(creatureId, 0, 16),
                       lookTextOfCreature(QString::fromStdString(wanderer.creature.name)));
            return;
        }
    }
    report(QStringLiteral("refused look at creature %1").arg(creatureId, 0, 16));
}

void TTestWorld::answerLook(const QString& Where, const QString& Text)
{
    m_GameServer.sendMessages({test::makeTextMessage(LookMessageMode, Text.toStdString())});
    report(QStringLiteral("look at %1").arg(Where));
    report(QStringLiteral("looked: %1").arg(Text));
}

std::optional<QString> TTestWorld::dropRefusal(const TWireCoordinate& Position) const
{
    const TWireCoordinate& player = m_Player->creature.position;
    // Throwing reaches ThrowRangeX by ThrowRangeY fields around the player on the same floor;
    // anything farther is out of reach.
    if (Position.z != player.z || std::abs(Position.x - player.x) > ThrowRangeX ||
        std::abs(Position.y - player.y) > ThrowRangeY)
    {
        return QString::fromLatin1(OutOfReachText);
    }
    // A field with a creature is refused too: the world lays out fields without creatures only.
    if (!isOnGround(Position) || m_BlockedFields.count(keyOf(Position)) != 0 ||
        creatureAt(Position) != nullptr)
    {
        return QString::fromLatin1(NoRoomText);
    }
    return std::nullopt;
}

void TTestWorld::dropOnMap(const TWireCoordinate& Position, const TTestWorldBelongings::TThing& Thing)
{
    std::vector<TTestWorldBelongings::TThing>& things = m_DroppedThings[keyOf(Position)];
    int pieces = Thing.count;
    // A cumulative type merges only with a stack of the same type on top. Example: 70 on top plus
    // 50 dropped makes 100, and 20 pieces remain for a new stack.
    if (isCumulative(Thing.typeId) && !things.empty() && things.back().typeId == Thing.typeId)
    {
        // Coins join the stack on top, as far as it takes them.
        const int added = std::min(pieces, PiecesInAFullStack - things.back().count);
        things.back().count = static_cast<std::uint8_t>(things.back().count + added);
        pieces -= added;
    }
    // A non-cumulative thing is always pushed. A cumulative one is pushed only with the pieces the
    // top stack could not take.
    if (!isCumulative(Thing.typeId) || pieces > 0)
    {
        things.push_back({Thing.typeId, static_cast<std::uint8_t>(pieces)});
    }
    resendDroppedField(Position);
}

std::optional<TTestWorldBelongings::TThing> TTestWorld::topThingAt(const TWireCoordinate& Position) const
{
    const auto dropped = m_DroppedThings.find(keyOf(Position));
    if (dropped != m_DroppedThings.end())
    {
        // The vector is never empty here, because pickUpFromMap erases a field's entry when its
        // last thing goes.
        return dropped->second.back();
    }
    const auto fieldObject = m_FieldObjects.find(keyOf(Position));
    if (fieldObject != m_FieldObjects.end())
    {
        // An object lying there from the start is returned with a count of 0, as inspections and
        // looks expect.
        return TTestWorldBelongings::TThing{fieldObject->second, 0};
    }
    return std::nullopt;
}

std::optional<QString> TTestWorld::pickUpRefusal(const TWireCoordinate& Position, std::uint16_t TypeId) const
{
    const auto dropped = m_DroppedThings.find(keyOf(Position));
    // Only the top dropped thing of the named type can be taken, and not while a creature stands
    // on the field. Objects placed at start are never picked up.
    if (dropped == m_DroppedThings.end() || dropped->second.back().typeId != TypeId ||
        creatureAt(Position) != nullptr)
    {
        return QString::fromLatin1(NotPossibleText);
    }
    if (Position.z != m_Player->creature.position.z ||
        distanceBetween(Position, m_Player->creature.position) > 1)
    {
        return QString::fromLatin1(TooFarText);
    }
    return std::nullopt;
}

TTestWorldBelongings::TThing TTestWorld::pickUpFromMap(const TWireCoordinate& Position, std::uint8_t Count)
{
    std::vector<TTestWorldBelongings::TThing>& things = m_DroppedThings[keyOf(Position)];
    TTestWorldBelongings::TThing taken = things.back();
    // A partial take splits the stack: taking 30 of 100 leaves 70. A count of 255, or one at least
    // as large as the stack, takes the whole stack.
    if (isCumulative(taken.typeId) && Count != WholeStackCount && Count < taken.count)
    {
        taken.count = Count;
        things.back().count = static_cast<std::uint8_t>(things.back().count - Count);
    }
    else
    {
        things.pop_back();
    }
    if (things.empty())
    {
        // The entry is erased when it empties. stepCreature, topThingAt and look treat any entry
        // as a field with dropped things.
        m_DroppedThings.erase(keyOf(Position));
    }
    resendDroppedField(Position);
    return taken;
}

void TTestWorld::resendDroppedField(const TWireCoordinate& Position)
{
    // The field is rebuilt as ground followed by the dropped things from bottom to top, then sent
    // to the client as one field update.
    m_Map.clearField(Position);
    m_Map.addObject(Position, object::Ground);
    const auto dropped = m_DroppedThings.find(keyOf(Position));
    if (dropped != m_DroppedThings.end())
    {
        for (const TTestWorldBelongings::TThing& thing : dropped->second)
        {
            if (isCumulative(thing.typeId))
            {
                m_Map.addCumulativeObject(Position, thing.typeId, thing.count);
            }
            else
            {
                m_Map.addObject(Position, thing.typeId);
            }
        }
    }
    m_GameServer.sendMessages({test::makeFieldData(m_Map, Position)});
}

void TTestWorld::askTheSignsQuestion()
{
    // Ids start at 1 and only grow; 0 in m_OpenDialogId means no dialog is open.
    m_OpenDialogId = ++m_LastDialogId;
    m_GameServer.sendMessages(
        {test::makeShowModalDialog(m_OpenDialogId, "The sign", "Which way do you go?",
                                   {{"Go", SignButtonGo}, {"Cancel", SignButtonCancel}},
                                   {{"North", SignChoiceNorth}, {"South", SignChoiceSouth}}, 0, 1)});
    report(QStringLiteral("dialog %1 asked").arg(m_OpenDialogId));
}

// The way south is closed: the sign refuses it and asks again. The last of the flood's dialogs takes
// its answer; an answer to a dialog that is not open (an earlier one of the flood) is refused.
void TTestWorld::answerTheSignsQuestion(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const std::uint32_t dialogId = reader.u32();
    const std::uint8_t button = reader.u8();
    const std::uint8_t choice = reader.u8();
    if (reader.ok() && m_Floods.takeDialogAnswer(dialogId))
    {
        return;
    }
    // An answer to an id other than the one now open is refused, and 0 is never valid, even after
    // a dialog closes.
    if (!reader.ok() || dialogId == 0 || dialogId != m_OpenDialogId)
    {
        report(QStringLiteral("refused answer to dialog %1").arg(dialogId));
        return;
    }
    m_OpenDialogId = 0;
    if (button == SignButtonCancel)
    {
        report(QStringLiteral("dialog %1 cancelled").arg(dialogId));
    }
    else if (button == SignButtonGo && choice == SignChoiceNorth)
    {
        report(QStringLiteral("dialog %1 answered north").arg(dialogId));
    }
    else
    {
        // South, or any other button, asks again under a new id. The answered id is no longer
        // open, so a second answer to it is refused.
        askTheSignsQuestion();
        report(QStringLiteral("dialog %1 refused %2 %3").arg(dialogId).arg(button).arg(choice));
    }
}

// Reports what was used with what; the world itself does nothing with it.
void TTestWorld::useObjectWith(const QByteArray& Payload, bool OnCreature)
{
    TPayloadReader reader(Payload);
    const TWireCoordinate position{reader.u16(), reader.u16(), reader.u8()};
    const std::uint16_t typeId = reader.u16();
    reader.u8(); // stack position
    if (OnCreature)
    {
        const std::uint32_t creatureId = reader.u32();
        if (reader.ok())
        {
            report(QStringLiteral("use %1 %2 on creature %3")
                       .arg(typeId)
                       .arg(describe(position))
                       .arg(creatureId));
        }
        return;
    }
    // The target is read only for the plain use-with; on a creature the payload carries a creature
    // id instead.
    const TWireCoordinate target{reader.u16(), reader.u16(), reader.u8()};
    const std::uint16_t targetTypeId = reader.u16();
    reader.u8(); // stack position
    if (reader.ok())
    {
        report(QStringLiteral("use %1 %2 with %3 %4")
                   .arg(typeId)
                   .arg(describe(position))
                   .arg(targetTypeId)
                   .arg(describe(target)));
    }
}

void TTestWorld::useObject(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const TWireCoordinate position{reader.u16(), reader.u16(), reader.u8()};
    const std::uint16_t typeId = reader.u16();
    reader.u8(); // stack position
    const std::uint8_t containerId = reader.u8();
    // The letter is read by its type alone, wherever it lies.
    if (reader.ok() && typeId == object::Letter)
    {
        readLetter();
        return;
    }
    // The shrine needs both its position and its type; the chest check below does the same.
    if (reader.ok() && position == ShrinePosition && typeId == object::ForeignMarket)
    {
        m_PreyAndImbuing.useShrine();
        return;
    }
    if (!reader.ok() || position != ChestPosition || typeId != object::Chest)
    {
        return;
    }
    // A chest opens only to a player beside it, as a real server lets only such a player reach in.
    if (!isChestWithinReach(m_Player->creature.position))
    {
        m_GameServer.sendMessages({test::makeTextMessage(RefusalTextMode, TooFarText)});
        report(QStringLiteral("refused chest: %1").arg(QLatin1String(TooFarText)));
        return;
    }
    m_Belongings.openChest(containerId);
}

bool TTestWorld::isChestWithinReach(const TWireCoordinate& Position)
{
    // The chest's floor and the 3x3 fields around it, the chest's own field included.
    return Position.z == ChestPosition.z && distanceBetween(Position, ChestPosition) <= 1;
}

void TTestWorld::readLetter()
{
    m_GameServer.sendMessages({test::makeEditText(LetterEditId, object::Letter, LetterMaximumLength,
                                                  m_LetterText.toStdString(), m_LetterAuthor.toStdString(),
                                                  m_LetterAuthor.isEmpty() ? std::string() : "2026-01-01")});
    report(QStringLiteral("reading letter"));
}

void TTestWorld::die()
{
    // The fight state is cleared, so the next vitals turn does not need to end it.
    m_Fighting = false;
    m_PathSteps.clear();
    m_PathStepTimer.stop();
    m_Map.removeCreature(m_Player->creature.id);
    m_GameServer.sendMessages({test::makeDead(0, 100)});
    report(QStringLiteral("died"));
    // The character waits for the client's enter-world request, then starts afresh.
    m_PendingPlayer = m_Player;
    m_PendingPlayer->hitPoints = m_PendingPlayer->maxHitPoints;
    m_PendingPlayer->creature.position = StartPosition;
    m_Player.reset();
}

void TTestWorld::talk(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const std::uint8_t mode = reader.u8();
    std::uint16_t channelId = 0;
    // Modes 7 and 14 carry a channel id, and modes 5 and 16 a receiver name, before the text;
    // other modes only the text.
    if (mode == 7 || mode == 14)
    {
        channelId = reader.u16();
    }
    QString receiver;
    if (mode == 5 || mode == 16)
    {
        receiver = reader.text();
    }
    const QString text = reader.text();
    if (!reader.ok())
    {
        return;
    }
    const std::string speaker = m_Player->creature.name;
    // For mode 1 the death words come first, then the floods' orders, the trade partner's marks
    // and the spells; only what none of these take is said aloud.
    if (mode == 1 && text == QLatin1String(DeathWords))
    {
        die();
    }
    else if (mode == 1 && m_Floods.handle(text, *m_Player))
    {
        // Not said aloud: the words were the flood's order to the world.
    }
    else if (mode == 1 && markTradePartner(text))
    {
        // Not said aloud either: the words dressed the trade partner.
    }
    else if (mode == 1 && castSpell(text))
    {
        report(QStringLiteral("cast %1").arg(text));
    }
    else if (mode == 1)
    {
        m_GameServer.sendMessages(
            {test::makeSay(speaker, m_Player->level, m_Player->creature.position, text.toStdString())});
        // A greeting starts a talk with the shopkeeper, when he hears it.
        const bool greeting = text.compare(QLatin1String("hi"), Qt::CaseInsensitive) == 0;
        // The shopkeeper answers a greeting only within NpcHearingRange on his floor; otherwise it
        // is reported as unheard after being said.
        if (greeting && hearsThePlayer())
        {
            answerNpc(QString());
        }
        report(QStringLiteral("said %1").arg(text));
        if (greeting && !hearsThePlayer())
        {
            report(QStringLiteral("npc did not hear %1").arg(text));
        }
    }
    else if (mode == 12 && hearsThePlayer())
    {
        answerNpc(text);
        report(QStringLiteral("npc %1").arg(text));
    }
    else if (mode == 12)
    {
        report(QStringLiteral("npc did not hear %1").arg(text));
    }
    else if (mode == 5 || mode == 16)
    {
        talkPrivately(receiver, text);
    }
    else if (mode == 7 && (channelId == TradeChannelId || channelId == LongNameChannelId))
    {
        m_GameServer.sendMessages(
            {test::makeChannelTalk(speaker, m_Player->level, channelId, text.toStdString())});
        report(QStringLiteral("channel %1 %2").arg(channelId).arg(text));
    }
    else if (mode == 7 && channelId == ChatChannelId)
    {
        m_GameServer.sendMessages(
            {test::makeChannelTalk(speaker, m_Player->level, ChatChannelId, text.toStdString()),
             test::makeChannelTalk(ChatAnswererName, 1, ChatChannelId,
                                   QStringLiteral("You said: %1").arg(text).toStdString())});
        report(QStringLiteral("channel %1 %2").arg(channelId).arg(text));
    }
}

bool TTestWorld::hearsThePlayer() const
{
    const TWireCoordinate& player = m_Player->creature.position;
    // The same floor and within NpcHearingRange, measured as the larger axis distance.
    return player.z == NpcPosition.z && distanceBetween(player, NpcPosition) <= NpcHearingRange;
}

void TTestWorld::answerNpc(const QString& Text)
{
    // Keywords are matched trimmed and lower-cased, so " Trade " opens the trade.
    const QString keyword = Text.trimmed().toLower();
    QString answer = QStringLiteral("Sorry, I do not know what you mean. Ask me to {trade}.");
    if (keyword.isEmpty() || keyword == QLatin1String("hi"))
    {
        answer = QStringLiteral("Welcome! Ask me about {trade} or the {weather}.");
    }
    else if (keyword == QLatin1String("trade"))
    {
        answer = TTestWorldBelongings::tradedGoodsText();
        m_Belongings.openNpcTrade();
    }
    else if (const std::optional<QString> good = TTestWorldBelongings::goodText(keyword))
    {
        answer = *good;
    }
    else if (keyword == QLatin1String("weather"))
    {
        answer = QStringLiteral("Sunny, as always.");
    }
    else if (keyword == QLatin1String("bye"))
    {
        answer = QStringLiteral("Good bye.");
        m_Belongings.closeNpcTrade();
    }
    else if (keyword == QLatin1String("market"))
    {
        answer = QStringLiteral("The depot's market is open for you.");
    }
    m_GameServer.sendMessages({test::makeNpcTalk(NpcName, NpcPosition, answer.toStdString())});
    // After his words, so that the market opens over the channel they arrive in.
    if (keyword == QLatin1String("market"))
    {
        m_Market.open();
    }
}

// The helper answers private messages; nobody else is online, so the server refuses the rest.
void TTestWorld::talkPrivately(const QString& Receiver, const QString& Text)
{
    // Only the chat answerer's name gets an answer; every other receiver is told nobody of that
    // name is online.
    if (Receiver == QLatin1String(ChatAnswererName))
    {
        m_GameServer.sendMessages({test::makePrivateTalk(
            ChatAnswererName, 1, QStringLiteral("You wrote: %1").arg(Text).toStdString())});
        report(QStringLiteral("private %1 %2").arg(Receiver, Text));
        return;
    }
    m_GameServer.sendMessages({test::makeTextMessage(17, "A player with this name is not online.")});
    report(QStringLiteral("refused private to %1").arg(Receiver));
}

void TTestWorld::openPrivateChannel(const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    const QString name = reader.text();
    if (!reader.ok())
    {
        return;
    }
    if (name == QLatin1String(ChatAnswererName))
    {
        m_GameServer.sendMessages({test::makePrivateChannel(ChatAnswererName)});
        report(QStringLiteral("private channel %1").arg(name));
        return;
    }
    m_GameServer.sendMessages({test::makeTextMessage(17, "A player with this name is not online.")});
    report(QStringLiteral("refused private channel to %1").arg(name));
}

void TTestWorld::onClientDisconnected()
{
    // A disconnect ends everything bound to the session: timers, pending reports, player, path and
    // the silent or muttering states. Pings are answered again for the next client.
    m_Fighting = false;
    m_PremiumEndTimer.stop();
    // A report is confirmed to the session that sent it, or never.
    m_ReportConfirmationTimer.stop();
    m_PendingReports = 0;
    m_SidebarData.stop();
    m_PreyAndImbuing.stop();
    if (m_Player)
    {
        m_Map.removeCreature(m_Player->creature.id);
    }
    m_Player.reset();
    m_PendingPlayer.reset();
    m_PathSteps.clear();
    m_PathStepTimer.stop();
    m_Silent = false;
    m_Muttering = false;
    m_MutterTimer.stop();
    m_Taciturn = false;
    m_TaciturnTimer.stop();
    m_GameServer.setAnswerPings(true);
    m_Floods.forgetPings();
    if (!m_LoggedInName.isEmpty())
    {
        const auto& messages = m_GameServer.clientMessages();
        // Opcode 20 as the last message seen is reported as a quit; any other ending as a
        // disconnect.
        const bool quit = !messages.empty() && messages.back().opcode == 20;
        report(QStringLiteral("%1 %2").arg(quit ? QStringLiteral("quit") : QStringLiteral("disconnected"),
                                           m_LoggedInName));
    }
    // Cleared last, so the report above can still name the character.
    m_LoggedInName.clear();
}

void TTestWorld::onWanderTimeout()
{
    for (const TWanderer& wanderer : m_Wanderers)
    {
        if (wanderer.still)
        {
            continue;
        }
        // 101 to 104 give the four straight steps, so step always has a value here.
        const auto step = stepOfOpcode(static_cast<std::uint8_t>(101 + m_Random.bounded(4)));
        stepCreature(wanderer.creature.id, step->deltaX, step->deltaY);
    }
}

bool TTestWorld::stepCreature(std::uint32_t CreatureId, int DeltaX, int DeltaY)
{
    const auto wanderer =
        std::find_if(m_Wanderers.begin(), m_Wanderers.end(),
                     [CreatureId](const TWanderer& Each) { return Each.creature.id == CreatureId; });
    // An unknown id, or a step longer than one field on either axis, is refused.
    if (wanderer == m_Wanderers.end() || std::abs(DeltaX) > 1 || std::abs(DeltaY) > 1)
    {
        return false;
    }
    test::TTestCreature& creature = wanderer->creature;
    const TWireCoordinate from = creature.position;
    const TWireCoordinate to{from.x + DeltaX, from.y + DeltaY, from.z};
    // The start field stays free, so that every character enters the world where it should, and
    // what the player dropped stays free to be picked up again.
    if (!isWalkable(to) || to == StartPosition || m_DroppedThings.count(keyOf(to)) != 0)
    {
        return false;
    }
    const bool seenFrom = isVisibleToPlayer(from);
    const bool seenTo = isVisibleToPlayer(to);
    // Read before the move, because it is needed for the delete message once the creature has
    // left.
    const int stackPositionFrom = m_Map.stackPositionOf(CreatureId);
    m_Map.removeCreature(CreatureId);
    creature.position = to;
    creature.direction = facingOf(DeltaX, DeltaY);
    m_Map.addCreature(creature);
    if (!isClientListening())
    {
        return true;
    }
    // Not reported: a creature's coming and going would interleave with the player's own lines.
    if (seenFrom && seenTo)
    {
        m_GameServer.sendMessages({test::makeCreatureMove(CreatureId, to)});
    }
    else if (seenFrom)
    {
        m_GameServer.sendMessages(
            {test::makeDeleteOnMap(from, static_cast<std::uint8_t>(stackPositionFrom))});
    }
    else if (seenTo)
    {
        m_GameServer.sendMessages({test::makeCreatureAppear(
            creature, static_cast<std::uint8_t>(m_Map.stackPositionOf(CreatureId)))});
    }
    return true;
}

bool TTestWorld::markTradePartner(const QString& Words)
{
    const auto partner = std::find_if(m_Wanderers.begin(), m_Wanderers.end(),
                                      [](const TWanderer& Wanderer) {
                                          return Wanderer.creature.id == TTestWorldBelongings::TradePartnerId;
                                      });
    if (partner == m_Wanderers.end())
    {
        return false;
    }
    // Taken before any marks change, to tell the client which slot on the field the partner holds.
    const int stackPosition = m_Map.stackPositionOf(partner->creature.id);
    if (!m_Marks.handle(Words, partner->creature, static_cast<std::uint8_t>(stackPosition),
                        isVisibleToPlayer(partner->creature.position)))
    {
        return false;
    }
    // The map's record of the creature carries the marks too, for the fields the world sends later.
    m_Map.removeCreature(partner->creature.id);
    m_Map.addCreature(partner->creature);
    return true;
}

void TTestWorld::sendPremiumAndStoreState()
{
    // The advertisements the premium panel lists, three different ones: the experience boost, the
    // mounts and the arena.
    m_GameServer.sendMessages({test::makePremiumTrigger({6, 4, 15}),
                               test::makeStoreButtonIndicators(true, true), test::makeStoreDeeplink(3)});
}

void TTestWorld::onPremiumEndTimeout()
{
    if (!isClientListening())
    {
        return;
    }
    // The end stays as it was, now in the past; the trigger tells the player so.
    m_Player->premium = false;
    m_GameServer.sendMessages(
        {test::makePlayerDataBasic(*m_Player), test::makePremiumTrigger({static_cast<std::uint32_t>(
                                                   protobuf::protocol::PREMIUM_TRIGGER_UNKNOWN)})});
    report(QStringLiteral("premium ended for %1").arg(m_LoggedInName));
}

bool TTestWorld::castSpell(const QString& Words)
{
    struct TSpell
    {
        const char* words;
        std::uint32_t id;
        std::uint32_t group;
        std::uint32_t cooldown;
        std::uint32_t groupCooldown;
    };
    // A few spells of the client's spell table, with their cooldowns.
    static constexpr TSpell Spells[] = {
        {"velna", 1, 2, 1000, 1000}, {"adsun dorn", 4, 3, 2000, 2000}, {"tarun zul ven", 13, 1, 8000, 2000}};
    for (const TSpell& Spell : Spells)
    {
        if (Words.trimmed().compare(QLatin1String(Spell.words), Qt::CaseInsensitive) != 0)
        {
            continue;
        }
        m_GameServer.sendMessages({test::makeSpellDelay(Spell.id, Spell.cooldown),
                                   test::makeSpellGroupDelay(Spell.group, Spell.groupCooldown)});
        // Only group 2 heals: 40 hit points up to the maximum, for 20 mana, with mana floored at
        // 0.
        if (Spell.group == 2)
        {
            m_Player->hitPoints = std::min(m_Player->maxHitPoints, m_Player->hitPoints + 40);
            m_Player->mana = m_Player->mana >= 20 ? m_Player->mana - 20 : 0;
            m_GameServer.sendMessages({test::makePlayerDataCurrent(*m_Player)});
        }
        return true;
    }
    return false;
}

void TTestWorld::passVitalsTurn()
{
    if (!isClientListening())
    {
        return;
    }
    // Every third turn a creature hits the player; in between the player regenerates.
    ++m_VitalsTick;
    // A hit comes every third turn, and only above 30 hit points, so hits alone never take the
    // player below 6 (31 - 25).
    const bool hit = m_VitalsTick % 3 == 0 && m_Player->hitPoints > 30;
    if (hit)
    {
        m_Player->hitPoints -= 25;
    }
    else
    {
        m_Player->hitPoints = std::min(m_Player->maxHitPoints, m_Player->hitPoints + 5);
        m_Player->mana = std::min(m_Player->maxMana, m_Player->mana + 3);
    }
    test::TServerMessages messages{test::makePlayerDataCurrent(*m_Player)};
    // A hit puts the player into a fight (the states bar shows it) until the next turn.
    if (hit != m_Fighting)
    {
        m_Fighting = hit;
        protobuf::protocol::GameserverMessage states;
        states.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_PLAYER_STATE);
        auto* pStates = states.MutableExtension(protobuf::protocol::GameserverMessagePlayerState::extension);
        if (m_Fighting)
        {
            pStates->add_statuses(protobuf::protocol::PLAYER_STATUS_FIGHTING);
        }
        messages.push_back(states);
    }
    m_GameServer.sendMessages(messages);
    if (hit)
    {
        report(QStringLiteral("hit %1").arg(m_Player->hitPoints));
    }
}

void TTestWorld::onPingTimeout()
{
    // No pings go to a muttering session, since it is not meant to answer them.
    if (isClientListening() && !m_Muttering)
    {
        m_GameServer.sendMessages({test::makePing()});
        m_Floods.notePingSent();
    }
}

} // namespace quelm::testworld
