#pragma once

#include "support/mapwalkvolume.h"
#include "support/testgameserver.h"
#include "support/testloginservice.h"
#include "support/testworldmap.h"
#include "testworldbelongings.h"
#include "testworldcrashreceiver.h"
#include "testworldfloods.h"
#include "testworldmarket.h"
#include "testworldmarks.h"
#include "testworldpreyandimbuing.h"
#include "testworldpurse.h"
#include "testworldshop.h"
#include "testworldsidebardata.h"

#include <QtCore/QObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace quelm::testworld
{

// A small world to play in without any outside service: the test login service and the test game
// server on 127.0.0.1, one account with five characters (the second still has to play the
// tutorial; the last three try the client's refused login, login queue and ping timeout), a
// meadow with walls, a pond and trees, creatures that wander in and out of sight, a chest that
// opens within reach and closes when the player walks away from it, a letter in it to read and write, words
// that kill the character (the death dialog brings it back), a chat channel that answers and pings both ways.
// The game server checks the login as a real one does: the echoed challenge, a session key of the login
// service and a character of the account. A shop sells, refuses and gives coins away. Every login, refusal,
// queue, step, turn, stop, chest, chat line, tutorial progress ("tutorial <character> <progress>") and quit
// is reported through `eventReported`, one line each, so that a test can follow the server side. A line comes
// after the answer it belongs to has been written, so a test that waits for the line never acts ahead of it.
class TTestWorld : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* AccountName = "tester";
    static constexpr const char* Password = "quelm-test";
    static constexpr const char* WorldName = "Testworld";
    // A second account with the same characters, whose every login invites to SurveyId.
    static constexpr const char* InvitedAccountName = "invited";
    static constexpr std::uint32_t SurveyId = 7;
    static constexpr const char* SurveyText = "How do you like the test world? Tell us in a short survey.";
    static constexpr const char* KnightName = "Test Knight";
    static constexpr const char* NoviceName = "Test Novice";
    // Always refused with BanishedText.
    static constexpr const char* BanishedName = "Test Banished";
    // Every other login of this character waits in the queue for loginWaitSeconds.
    static constexpr const char* QueuedName = "Test Queued";
    // Enters the world, then the server says nothing more and answers no ping.
    static constexpr const char* SilentName = "Test Silent";
    // Enters with premium time that ends premiumEndSeconds later, during play.
    static constexpr const char* LapsingName = "Test Lapsing";
    // Enters the world, then answers no ping and sends none, but goes on sending: every
    // mutterIntervalMilliseconds the Dummy turns a quarter clockwise.
    static constexpr const char* MutteringName = "Test Muttering";
    // Enters the world, then answers no ping and sends none, and says nothing but the Dummy's
    // TaciturnLine every taciturnIntervalMilliseconds.
    static constexpr const char* TaciturnName = "Test Taciturn";
    static constexpr const char* TaciturnLine = "Hm.";
    static constexpr const char* BanishedText = "Your character has been banished from the test world.";
    static constexpr const char* UnknownSessionText = "Your session has expired. Please log in again.";
    static constexpr const char* ForeignCharacterText = "This character does not belong to your account.";
    static constexpr const char* QueueText = "The test world is full. You are number 3 in the queue.";
    // The wandering creatures get ids from here on, in the order Alpha, Beta, Gamma.
    static constexpr std::uint32_t FirstWandererId = 0x40000001;
    static constexpr std::uint32_t ChatChannelId = 10;
    static constexpr const char* ChatChannelName = "Test Channel";
    static constexpr const char* ChatAnswererName = "Helper";
    // A second public channel, in which the player hears only themself.
    static constexpr std::uint32_t TradeChannelId = 11;
    static constexpr const char* TradeChannelName = "Trade Channel";
    // A channel whose name is longer than any chat tab, in which the player hears only themself.
    static constexpr std::uint32_t LongNameChannelId = 12;
    static constexpr const char* LongNameChannelName = "Adventurers Of The Northern Meadow";
    // The shopkeeper who answers the keywords of the NPC channel. He stands by the start and
    // hears only a player within NpcHearingRange fields of him.
    static constexpr const char* NpcName = "Tom";
    static constexpr test::TWireCoordinate NpcPosition{97, 98, 7};
    static constexpr std::uint32_t NpcId = 0x40000020;
    static constexpr int NpcHearingRange = 3;
    // How far from the player an object can be thrown onto the map, across and up or down: one
    // field less than the player sees each way, so that the map's edge is in sight but out of reach.
    static constexpr int ThrowRangeX = 6;
    static constexpr int ThrowRangeY = 4;
    // The server's words for a field that takes nothing, one out of throwing range and an object
    // too far away to be picked up.
    static constexpr const char* NoRoomText = "There is not enough room.";
    static constexpr const char* OutOfReachText = "Destination is out of reach.";
    static constexpr const char* TooFarText = "You are too far away.";
    // Looks are answered in the status line, logged in the server log.
    static constexpr std::uint32_t LookMessageMode = 30;

    // Where every character starts.
    static constexpr test::TWireCoordinate StartPosition{100, 100, 7};
    // The meadow's ground covers this rectangle on floor 7; outside it nothing can be entered.
    static constexpr test::TWireCoordinate GroundTopLeft{84, 88, 7};
    static constexpr int GroundWidth = 36;
    static constexpr int GroundHeight = 26;
    static constexpr test::TWireCoordinate ChestPosition{102, 98, 7};
    // A creature that never moves.
    static constexpr test::TWireCoordinate DummyPosition{103, 101, 7};
    static constexpr std::uint32_t DummyId = 0x40000010;
    // A chair that is used with something else: the target is chosen on the map.
    static constexpr test::TWireCoordinate ChairPosition{98, 101, 7};
    // The player who trades with the player (TTestWorldBelongings).
    static constexpr test::TWireCoordinate TradePartnerPosition{104, 98, 7};
    // A sign that asks which way the player goes when looked at, in a dialog of the server's own.
    static constexpr test::TWireCoordinate SignPosition{101, 103, 7};
    // The imbuing shrine: using it opens the imbuing dialog for the character's ring.
    static constexpr test::TWireCoordinate ShrinePosition{106, 97, 7};
    static constexpr std::uint32_t SignButtonGo = 1;
    static constexpr std::uint32_t SignButtonCancel = 2;
    static constexpr std::uint32_t SignChoiceNorth = 1;
    static constexpr std::uint32_t SignChoiceSouth = 2;
    // Said by the player, these words kill the character; the death dialog's OK brings it back at
    // the start.
    static constexpr const char* DeathWords = "die";
    // The quest log holds these two lines (the first completed), each with its missions.
    static constexpr std::uint32_t FirstQuestLineId = 1;
    static constexpr std::uint32_t LetterQuestLineId = 2;
    // Bug reports and rule-violation reports are reported as "bug report <category>: <comment>" and
    // "rule violation <type> <reason> <name>: <comment>". A report of a name is confirmed at once; a
    // report of a statement or of unofficial software waits for confirmPendingReports, so that
    // the client meanwhile refuses a further report.
    static constexpr std::uint32_t NameReportType = 0;
    // Using the letter (in the chest) opens it for reading and writing; what is written stays.
    static constexpr std::uint32_t LetterEditId = 7;
    static constexpr std::uint32_t LetterMaximumLength = 512;

    struct TOptions
    {
        // Time between two wandering steps of each creature, and between two pings of the server.
        int wanderIntervalMilliseconds = 1500;
        int pingIntervalMilliseconds = 5000;
        // The wandering creatures stay where they start (a test may still step them), so that
        // a picture of the map taken earlier shows the same creatures at the same places.
        bool wanderersStandStill = false;
        // Time between two changes of the player's hit points and mana (a hit, or regeneration).
        int vitalsIntervalMilliseconds = 2000;
        // Time between two steps of a path the player walks; a stop ends the path.
        int pathStepIntervalMilliseconds = 300;
        std::uint8_t loginWaitSeconds = 2;
        int premiumEndSeconds = 60;
        // Time until a report that is not confirmed at once is confirmed.
        int reportConfirmationMilliseconds = 30000;
        // Fixed, so that the creatures walk the same way on every run.
        std::uint32_t randomSeed = 20261212;
        // Time until a flood that undoes itself does so (TTestWorldFloods).
        int floodAftermathMilliseconds = TTestWorldFloods::DefaultAftermathMilliseconds;
        // Time between two turns of the Dummy towards a character that mutters (MutteringName).
        int mutterIntervalMilliseconds = 1000;
        // Time between two lines of the Dummy towards a taciturn character (TaciturnName).
        int taciturnIntervalMilliseconds = 20000;
    };

    TTestWorld();
    explicit TTestWorld(const TOptions& Options);
    ~TTestWorld() override;

    QUrl loginUrl() const;
    // The base URL of the web services ("http://127.0.0.1:<port>/"), for the other URLs of config.ini.
    QUrl webServiceUrl() const;
    quint16 gameServerPort() const;
    QString publicKeyModulusHex() const;

    // Whether a character may stand on the field: ground, nothing that blocks, no creature.
    bool isWalkable(const test::TWireCoordinate& Position) const;
    std::optional<test::TWireCoordinate> playerPosition() const;
    std::optional<test::TWireCoordinate> creaturePosition(std::uint32_t CreatureId) const;
    // A wandering creature steps to a neighbouring field if it may; the client learns of it as it
    // sees it: a move within its view, a creature coming into it or leaving it. Called by the
    // wandering timer, and by tests that need a creature at a certain place.
    bool stepCreature(std::uint32_t CreatureId, int DeltaX, int DeltaY);
    // One turn of the player's hit points and mana: every third a creature hits the player, who
    // fights until the next turn; in between the player regenerates. Called by the vitals timer,
    // and by tests that need a hit.
    void passVitalsTurn();
    // Confirms the reports that wait for it (called by the report timer, and by tests).
    void confirmPendingReports();
    // Towards a character that mutters, the Dummy turns a quarter clockwise: called by the mutter
    // timer, and by tests that step the client's clock with what arrives.
    void mutter();
    // Towards a taciturn character, the Dummy says TaciturnLine: called by the taciturn timer, and
    // by tests that step the client's clock with what arrives.
    void sayTheTaciturnLine();

signals:
    void eventReported(QString Line);

private:
    struct TWanderer
    {
        test::TTestCreature creature;
        bool still = false;
    };

    void buildWorld();
    void addCharacters(int WorldId);
    void onClientMessage(const test::TDecodedClientMessage& Message);
    void onLogin(const test::TDecodedLogin& Login);
    // The text the login is refused with, or nothing when it may enter.
    std::optional<QString> refusalOf(const test::TDecodedLogin& Login);
    void refuseLogin(const QString& Name, const QString& Text);
    // Whether what happens in the world reaches the client: a player in the world, connected,
    // and a server that has not fallen silent.
    bool isClientListening() const;
    void onClientDisconnected();
    // A tutorial's progress reaches the web service as a real world's would.
    void onWebServiceRequest(const QByteArray& Path);
    void onWanderTimeout();
    void onPingTimeout();
    // The panels' news at the start: premium running out, its advertisements and the shop's state.
    void sendPremiumAndStoreState();
    void onPremiumEndTimeout();
    // A known spell's words start its own and its group's cooldown.
    bool castSpell(const QString& Words);
    void enterWorld();
    void tryStep(int DeltaX, int DeltaY);
    void walkPath(const QByteArray& Payload);
    void onPathStepTimeout();
    void stopWalking();
    void turn(std::uint32_t Direction);
    void useObject(const QByteArray& Payload);
    // Whether a player standing there reaches into the chest: on a field beside it.
    static bool isChestWithinReach(const test::TWireCoordinate& Position);
    // The inspection of the object the client addresses, on the map, carried or offered in a trade.
    void inspectObject(const QByteArray& Payload);
    // The outfit the player chose in the outfit dialog, worn on the map from now on.
    void changeOutfit(const QByteArray& Payload);
    void reportRuleViolation(const QByteArray& Payload);
    void useObjectWith(const QByteArray& Payload, bool OnCreature);
    void askTheSignsQuestion();
    void answerTheSignsQuestion(const QByteArray& Payload);
    void talk(const QByteArray& Payload);
    void answerNpc(const QString& Text);
    bool hearsThePlayer() const;
    void talkPrivately(const QString& Receiver, const QString& Text);
    void openPrivateChannel(const QByteArray& Payload);
    void readLetter();
    void die();
    // The dialogs' requests: quest log, outfits, inspections and reports.
    void answerDialogRequest(std::uint8_t Opcode, const QByteArray& Payload);
    bool isVisibleToPlayer(const test::TWireCoordinate& Position) const;
    // Whether the words were the marks word; the trade partner then wears the marks it named.
    bool markTradePartner(const QString& Words);
    bool isOnGround(const test::TWireCoordinate& Position) const;
    // A look at an object, in the inventory, a container or on the map, and at a creature.
    void look(const QByteArray& Payload);
    void lookAtCreature(const QByteArray& Payload);
    void answerLook(const QString& Where, const QString& Text);
    // What lies on top of a field the player can reach into: what was dropped there, else what
    // lay there from the start; nothing for a bare or unknown field.
    std::optional<TTestWorldBelongings::TThing> topThingAt(const test::TWireCoordinate& Position) const;
    // Places an object of the map at the start; its field blocks as the object's behaviour says.
    void placeObject(const test::TWireCoordinate& Position, std::uint16_t TypeId);
    // The map's side of moving objects (TTestWorldBelongings::TMapFields).
    std::optional<QString> dropRefusal(const test::TWireCoordinate& Position) const;
    void dropOnMap(const test::TWireCoordinate& Position, const TTestWorldBelongings::TThing& Thing);
    std::optional<QString> pickUpRefusal(const test::TWireCoordinate& Position, std::uint16_t TypeId) const;
    TTestWorldBelongings::TThing pickUpFromMap(const test::TWireCoordinate& Position, std::uint8_t Count);
    // Lays the field out again (its ground and what was dropped on it) and sends it.
    void resendDroppedField(const test::TWireCoordinate& Position);
    const test::TTestCreature* creatureAt(const test::TWireCoordinate& Position) const;
    bool isOccupiedByCreature(const test::TWireCoordinate& Position) const;
    void report(const QString& Line);

    TOptions m_Options;
    test::TTestLoginService m_LoginService;
    TTestWorldCrashReceiver m_CrashReceiver{[this](const QString& Line) { report(Line); },
                                            m_LoginService.httpServer()};
    test::TTestGameServer m_GameServer;
    test::TTestWorldMap m_Map;
    std::set<std::tuple<int, int, int>> m_BlockedFields;
    // The object that lies on a field from the start, for a look at it.
    std::map<std::tuple<int, int, int>, std::uint16_t> m_FieldObjects;
    // What the player dropped on a field, bottom first.
    std::map<std::tuple<int, int, int>, std::vector<TTestWorldBelongings::TThing>> m_DroppedThings;
    std::vector<TWanderer> m_Wanderers;
    QRandomGenerator m_Random;
    QTimer m_WanderTimer;
    QTimer m_PingTimer;
    QTimer m_VitalsTimer;
    QTimer m_PathStepTimer;
    QTimer m_PremiumEndTimer;
    QTimer m_ReportConfirmationTimer;
    QTimer m_MutterTimer;
    QTimer m_TaciturnTimer;
    // Reports sent but not yet confirmed.
    int m_PendingReports = 0;
    int m_VitalsTick = 0;
    bool m_Fighting = false;
    // The steps of the path being walked, first to go first.
    std::deque<std::pair<int, int>> m_PathSteps;
    // The characters whose last login waited in the queue.
    std::set<QString> m_QueuedCharacters;
    bool m_Silent = false;
    bool m_Muttering = false;
    bool m_Taciturn = false;

    // The character of the connected client, once it has entered the world.
    std::optional<test::TTestPlayer> m_Player;
    // The character between the login and its entering the world.
    std::optional<test::TTestPlayer> m_PendingPlayer;
    QString m_LoggedInName;
    // The sign's dialog that waits for its answer (0: none) and the last dialog id given out.
    std::uint32_t m_OpenDialogId = 0;
    std::uint32_t m_LastDialogId = 0;
    QString m_LetterText;
    QString m_LetterAuthor;
    TTestWorldSidebarData m_SidebarData{
        [this](const test::TServerMessages& Messages) { m_GameServer.sendMessages(Messages); }, 60000};
    // The player's gold, which every feature below reads and changes.
    TTestWorldPurse m_Purse;
    TTestWorldShop m_Shop{[this](const test::TServerMessages& Messages)
                          { m_GameServer.sendMessages(Messages); },
                          [this](const QString& Line) { report(Line); }, m_LoginService.httpServer()};
    TTestWorldBelongings m_Belongings{[this](const test::TServerMessages& Messages)
                                      { m_GameServer.sendMessages(Messages); },
                                      [this](const QString& Line) { report(Line); }, m_Purse};
    TTestWorldPreyAndImbuing m_PreyAndImbuing{[this](const test::TServerMessages& Messages)
                                              { m_GameServer.sendMessages(Messages); },
                                              [this](const QString& Line) { report(Line); }, m_Purse, 60000};
    // The depot's market, opened through the shopkeeper's keyword "market".
    TTestWorldMarket m_Market{[this](const test::TServerMessages& Messages)
                              { m_GameServer.sendMessages(Messages); },
                              [this](const QString& Line) { report(Line); }, m_Purse};
    TTestWorldFloods m_Floods{
        [this](const test::TServerMessages& Messages) { m_GameServer.sendMessages(Messages); },
        [this](const QString& Line) { report(Line); }, m_Options.floodAftermathMilliseconds};
    // The marks the trade partner wears, on the player's word.
    TTestWorldMarks m_Marks{[this](const test::TServerMessages& Messages)
                            { m_GameServer.sendMessages(Messages); },
                            [this](const QString& Line) { report(Line); }};
};

} // namespace quelm::testworld
