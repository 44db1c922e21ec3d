/*
 * Checks how TSessiondumpHints turns a hints document into one time-ordered list of hints, and how
 * that list is later extended, skipped and used to build the player's outfit. The document's
 * "actions" object maps decimal timestamp keys to arrays of hint objects. Each test builds the
 * document with hintsDocument or raw JSON and reads the result back through hints(), the hints'
 * own accessors or, for the outfit, a recording factory. Rejected input surfaces as
 * std::invalid_argument, whose message is one of the three Invalid*Message constants and says
 * which check failed.
 */
#include "tutorial/sessiondumphints.h"

#include "tutorial/sessiondumphintbase.h"
#include "tutorial/sessiondumphintjson.h"
#include "tutorial/sessiondumphintpublishgameaction.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "gamemodel/chatchannelidentifierbase.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactionsessiondumpskipto.h"
#include "gamemodel/gameactiontutorialprogress.h"
#include "gamemodel/gameactiontype.h"
#include "tutorialtestsupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace quelm::tutorial;
using quelm::test::as;
using quelm::test::hintsDocument;

namespace
{

// Flattens the list into its timestamps so one assertion can check both order and repeated keys;
// an empty hint list gives an empty vector.
std::vector<std::int64_t> timestampsOf(const TSessiondumpHints& Hints)
{
    std::vector<std::int64_t> timestamps;
    for (const auto& pHint : Hints.hints())
    {
        timestamps.push_back(pHint->timestamp());
    }
    return timestamps;
}

// Returns the progress text only when the hint publishes a tutorial progress action; any other
// hint, publishing or not, yields an empty QString, so a mismatch fails a string comparison
// instead of dereferencing null.
QString progressOf(const std::shared_ptr<TSessiondumpHintBase>& pHint)
{
    auto pPublishing = std::dynamic_pointer_cast<TSessiondumpHintPublishGameAction>(pHint);
    auto pAction =
        pPublishing ? as<quelm::input::TGameActionTutorialProgress>(pPublishing->gameAction()) : nullptr;
    return pAction ? pAction->getProgress() : QString();
}

// Constructs the hints only to run their validation and returns the invalid_argument message; any
// other exception type escapes and fails the test, and an accepted document returns the "no error"
// sentinel.
std::string errorOf(const QJsonDocument& Document)
{
    try
    {
        TSessiondumpHints hints(Document);
    }
    catch (const std::invalid_argument& Error)
    {
        return Error.what();
    }
    return "no error";
}

} // namespace

// The keys are chosen so their text order ("100" < "20" < "3") is the reverse of their numeric
// order, which proves keys are compared as numbers. The UNKNOWN entry under "3" is dropped without
// an error, leaving four hints, and the two hints under "20" keep their array order, B before C.
TEST(SessiondumpHints, OrdersKeysByTimeAndKeepsArrayOrder)
{
    const TSessiondumpHints hints(hintsDocument(R"({
        "100": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "A"}],
        "20": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "B"},
               {"type": "TUTORIAL_PROGRESS", "tutorialprogress": "C"}],
        "3": [{"type": "UNKNOWN"}, {"type": "TUTORIAL_PROGRESS", "tutorialprogress": "D"}]})"));

    EXPECT_EQ(timestampsOf(hints), (std::vector<std::int64_t>{3, 20, 20, 100}));
    const auto list = hints.hints();
    EXPECT_EQ(progressOf(list[0]), "D");
    EXPECT_EQ(progressOf(list[1]), "B");
    EXPECT_EQ(progressOf(list[2]), "C");
    EXPECT_EQ(progressOf(list[3]), "A");
}

// The added hint shares timestamp 50 with "Old", so it must land after that hint and before the
// one at 90, not at the very end of the list.
TEST(SessiondumpHints, AddedHintJoinsTheEndOfItsTimestamp)
{
    TSessiondumpHints hints(
        hintsDocument(R"({"50": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "Old"}],
                                              "90": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "Late"}]})"));
    auto pAdded = createSessiondumpHintFromJsonObject(
        quelm::test::jsonObject(R"({"type": "TUTORIAL_PROGRESS", "tutorialprogress": "New"})"), 50);
    hints.addHint(pAdded);

    const auto list = hints.hints();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(progressOf(list[0]), "Old");
    EXPECT_EQ(progressOf(list[1]), "New");
    EXPECT_EQ(progressOf(list[2]), "Late");
}

TEST(SessiondumpHints, BuildsThePublishingHints)
{
    const TSessiondumpHints hints(hintsDocument(R"({"10": [
        {"type": "SKIP_TO", "skiptotimestamp": 5000},
        {"type": "SWITCH_CHANNEL", "channelid": 131070},
        {"type": "SWITCH_CHANNEL", "channelid": 7},
        {"type": "TUTORIAL_PROGRESS", "tutorialprogress": "Step"}]})"));
    const auto list = hints.hints();
    ASSERT_EQ(list.size(), 4u);

    EXPECT_EQ(list[0]->type(), SessiondumpHintSkipTo);
    auto pSkip = as<quelm::input::TGameActionSessiondumpSkipTo>(list[0]->gameActionsToPublish().at(0));
    ASSERT_TRUE(pSkip);
    EXPECT_EQ(pSkip->getTargetTime(), 5000);
    // The skip hint reports itself done once its actions have been fetched above.
    EXPECT_TRUE(list[0]->isDone());

    // Each pair is a list index and the chat channel kind its SWITCH_CHANNEL hint must open:
    // channel id 131070 gives the server log, and channel id 7 gives local chat.
    const std::pair<std::size_t, std::int32_t> channels[] = {
        {1, quelm::chat::TChatChannelIdentifierBase::ServerLogKind},
        {2, quelm::chat::TChatChannelIdentifierBase::LocalChatKind}};
    for (const auto& [index, kind] : channels)
    {
        EXPECT_EQ(list[index]->type(), SessiondumpHintSwitchChannel);
        auto pOpen = as<quelm::input::TGameActionChatChannel>(list[index]->gameActionsToPublish().at(0));
        ASSERT_TRUE(pOpen);
        EXPECT_EQ(pOpen->getType(), quelm::input::GameActionOpenChatChannel);
        // Streaming the index shows which of the two channel hints failed.
        EXPECT_EQ(pOpen->getChannelIdentifier()->kind(), kind) << index;
    }
    EXPECT_EQ(list[3]->type(), SessiondumpHintTutorialProgress);
    EXPECT_EQ(progressOf(list[3]), "Step");
}

TEST(SessiondumpHints, SkipTargetIsA32BitTime)
{
    // 2^32 + 7 keeps its low 32 bits; -1 stays negative after widening.
    const TSessiondumpHints hints(hintsDocument(R"({"1": [{"type": "SKIP_TO", "skiptotimestamp": 4294967303},
                                                         {"type": "SKIP_TO", "skiptotimestamp": -1}]})"));
    const auto list = hints.hints();
    EXPECT_EQ(
        as<quelm::input::TGameActionSessiondumpSkipTo>(list[0]->gameActionsToPublish()[0])->getTargetTime(),
        7);
    EXPECT_EQ(
        as<quelm::input::TGameActionSessiondumpSkipTo>(list[1]->gameActionsToPublish()[0])->getTargetTime(),
        -1);
}

TEST(SessiondumpHints, RefusesMalformedScripts)
{
    const std::string document = InvalidHintsDocumentMessage;
    const std::string timestamp = InvalidHintsTimestampMessage;
    const std::string object = InvalidHintObjectMessage;
    // Splices one male outfit object into a document that is otherwise valid, so only that object
    // can cause a rejection.
    const auto outfitWith = [](const char* pMale)
    {
        return QJsonDocument::fromJson(QByteArray(R"({"outfit": {"male": )") + pMale +
                                       R"(, "female": {"id": 1, "head": 0, "torso": 0, "legs": 0, "detail": 0,
                                          "addons": 0}}, "actions": {}})");
    };
    // Keys must be plain decimal digits that fit a signed 64-bit value, so a sign, letters, an
    // empty key or anything past 9223372036854775807 is a timestamp error. A non-array value or a
    // non-object entry is a document error, while a bad type or field inside a hint object is an
    // object error. Numbers must be exact integers of the right kind: 0.5, 1.5, 1e300 or a quoted
    // number is refused, not converted.
    const struct
    {
        const char* name;
        QJsonDocument script;
        std::string error;
    } cases[] = {
        {"not an object", QJsonDocument::fromJson("[]"), document},
        {"no outfit", QJsonDocument::fromJson(R"({"actions": {}})"), document},
        {"no female outfit", QJsonDocument::fromJson(R"({"outfit": {"male": {}}, "actions": {}})"), document},
        {"actions as array", hintsDocument("[]"), document},
        {"addons as string",
         outfitWith(R"({"id": 1, "head": 0, "torso": 0, "legs": 0, "detail": 0, "addons": "1"})"), document},
        {"outfit member missing", outfitWith(R"({"id": 1, "head": 0, "torso": 0, "legs": 0, "detail": 0})"),
         document},
        {"fractional colour", outfitWith(R"({"id": 1, "head": 0.5, "torso": 0, "legs": 0, "detail": 0,
                                             "addons": 0})"),
         document},
        {"key with letters", hintsDocument(R"({"12a": []})"), timestamp},
        {"negative key", hintsDocument(R"({"-5": []})"), timestamp},
        {"key with sign", hintsDocument(R"({"+5": []})"), timestamp},
        {"empty key", hintsDocument(R"({"": []})"), timestamp},
        {"key beyond 64 bits", hintsDocument(R"({"18446744073709551616": []})"), timestamp},
        {"key beyond signed 64 bits", hintsDocument(R"({"9223372036854775808": []})"), timestamp},
        {"value is an object", hintsDocument(R"({"5": {"type": "SKIP_TO"}})"), document},
        {"array holds a number", hintsDocument(R"({"5": [3]})"), document},
        {"hint without type", hintsDocument(R"({"5": [{"tutorialprogress": "A"}]})"), object},
        {"type not a string", hintsDocument(R"({"5": [{"type": 2}]})"), object},
        {"skip without target", hintsDocument(R"({"5": [{"type": "SKIP_TO"}]})"), object},
        {"fractional skip target", hintsDocument(R"({"5": [{"type": "SKIP_TO", "skiptotimestamp": 1.5}]})"),
         object},
        {"huge skip target", hintsDocument(R"({"5": [{"type": "SKIP_TO", "skiptotimestamp": 1e300}]})"),
         object},
        {"channel as string", hintsDocument(R"({"5": [{"type": "SWITCH_CHANNEL", "channelid": "7"}]})"),
         object},
        {"progress as number",
         hintsDocument(R"({"5": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": 3}]})"), object},
    };
    for (const auto& testCase : cases)
    {
        // The case name labels which script produced the wrong message.
        EXPECT_EQ(errorOf(testCase.script), testCase.error) << testCase.name;
    }
}

// This is the counterpart of the "key beyond signed 64 bits" case: 9223372036854775807 is exactly
// the int64 maximum, so the upper bound is inclusive.
TEST(SessiondumpHints, LargestSignedKeyIsAccepted)
{
    const TSessiondumpHints hints(hintsDocument(
        R"({"9223372036854775807": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "A"}]})"));
    EXPECT_EQ(timestampsOf(hints), (std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::max()}));
}

// skipHintsBefore cuts strictly before the given time. At 100 the hint at 100 stays pending. At
// 300 the hints at 100 and 200 are marked done, including the TALK condition that would otherwise
// wait for the player, and the hint at 300 becomes next.
TEST(SessiondumpHints, SkipsPendingHintsBeforeTheTime)
{
    TSessiondumpHints hints(hintsDocument(R"({
        "100": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "A"}],
        "200": [{"type": "CONDITION", "conditiontype": "TALK", "conditiondata": {"text": "hi"}}],
        "300": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "C"}]})"));
    const auto list = hints.hints();

    hints.skipHintsBefore(100);
    EXPECT_EQ(hints.nextPendingHint(), list[0]) << "a hint at exactly the time stays pending";

    hints.skipHintsBefore(300);
    EXPECT_TRUE(list[0]->isDone());
    EXPECT_TRUE(list[1]->isDone()) << "conditions are skipped too";
    EXPECT_EQ(hints.nextPendingHint(), list[2]);

    // Fetching the actions of the last pending hint marks it done, which leaves nextPendingHint
    // with nothing to return.
    list[2]->gameActionsToPublish();
    EXPECT_EQ(hints.nextPendingHint(), nullptr);
}

namespace
{

// Records what the hints ask of the factory and makes the instance as the real one would.
class TRecordingFactory : public quelm::appearances::TAppearanceInstanceFactory
{
public:
    // Backed by the generated appearances manager, so the forwarded base call can build a real
    // instance.
    TRecordingFactory() : TAppearanceInstanceFactory(quelm::test::generatedAppearancesManager()) {}

    std::shared_ptr<quelm::appearances::TOutfitAppearanceInstance>
    createOutfitInstanceWithColors(quint16 OutfitID, quint8 Direction,
                                   const quelm::appearances::TOutfitColors& Colors, quint32 Phase,
                                   qint64 Time) override
    {
        outfitID = OutfitID;
        colors = Colors;
        // Folds the three arguments that should stay at zero into one flag, so a single assertion
        // covers direction, phase and time.
        otherArgumentsZero = Direction == 0 && Phase == 0 && Time == 0;
        return TAppearanceInstanceFactory::createOutfitInstanceWithColors(OutfitID, Direction, Colors, Phase,
                                                                          Time);
    }

    // The zero and false defaults let a test tell whether the override was called at all.
    quint16 outfitID = 0;
    quelm::appearances::TOutfitColors colors;
    bool otherArgumentsZero = false;
};

} // namespace

// The empty actions object still carries the outfit that hintsDocument wraps around it. Passing
// true selects the male outfit (id 128, first addon off) and false the female one (id 129, both
// addons on). The same factory is reused, so the second call overwrites the values recorded by the
// first.
TEST(SessiondumpHints, MakesTheOutfitOfEitherSex)
{
    const TSessiondumpHints hints(hintsDocument("{}"));
    auto pFactory = std::make_shared<TRecordingFactory>();

    std::shared_ptr<quelm::appearances::TOutfitAppearanceInstance> pInstance;
    hints.createPlayerOutfitAppearance(pInstance, true, pFactory);
    EXPECT_TRUE(pInstance);
    EXPECT_EQ(pFactory->outfitID, 128);
    EXPECT_EQ(pFactory->colors, quelm::appearances::TOutfitColors(78, 69, 58, 76, 0));
    EXPECT_FALSE(pFactory->colors.m_FirstAddon);
    EXPECT_TRUE(pFactory->otherArgumentsZero);

    hints.createPlayerOutfitAppearance(pInstance, false, pFactory);
    EXPECT_EQ(pFactory->outfitID, 129);
    EXPECT_TRUE(pFactory->colors.m_FirstAddon);
    EXPECT_TRUE(pFactory->colors.m_SecondAddon);
}

// A head index of 334 is accepted rather than refused, but only its low byte reaches the factory:
// 334 - 256 = 78. The expected value comes from a TOutfitColors built with 78, so both sides pass
// through the same constructor.
TEST(SessiondumpHints, ColourIndicesKeepTheirLowByte)
{
    const TSessiondumpHints hints(QJsonDocument::fromJson(
        R"({"outfit": {"male": {"id": 128, "head": 334, "torso": 0, "legs": 0, "detail": 0, "addons": 0},
                       "female": {"id": 1, "head": 0, "torso": 0, "legs": 0, "detail": 0, "addons": 0}},
            "actions": {}})"));
    auto pFactory = std::make_shared<TRecordingFactory>();
    std::shared_ptr<quelm::appearances::TOutfitAppearanceInstance> pInstance;
    hints.createPlayerOutfitAppearance(pInstance, true, pFactory);
    EXPECT_EQ(pFactory->colors.m_Head, quelm::appearances::TOutfitColors(78, 0, 0, 0, 0).m_Head);
}
