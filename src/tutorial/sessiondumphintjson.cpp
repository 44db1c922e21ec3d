/*
 * Turns one hint object of the tutorial script into a hint. createSessiondumpHintFromJsonObject
 * chooses by "type", and condition hints are chosen again by "conditiontype". Each condition
 * builder first reads and checks all of its data and text boxes. Only then does it build the
 * expected action and, through THintActionsBuilder, the markers, trails and text boxes that the
 * condition publishes. Any malformed member throws std::invalid_argument with
 * InvalidHintObjectMessage through failHintObject. An unknown kind yields an empty pointer
 * instead.
 */
#include "tutorial/sessiondumphintjson.h"

#include "tutorial/sessiondumphintcondition.h"
#include "tutorial/sessiondumphintskipto.h"
#include "tutorial/sessiondumphintswitchchannel.h"
#include "tutorial/sessiondumphinttutorialprogress.h"

#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionaddhintattutorialmarker.h"
#include "gamemodel/gameactionaddmousetrailhintattutorialmarker.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionopeninnewwindow.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionsendchatmessagetonpc.h"
#include "gamemodel/gameactionstarttalkingtonpc.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/locationbattlelistgameactioncontext.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationnpcchatkeywordgameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/locationworldmapgameactioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "gamemodel/serverlogchannelidentifier.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace quelm::tutorial
{

// These three texts are shared with sessiondumphints.cpp, which throws the document and timestamp
// messages. This file throws only the hint object message.
const char* const InvalidHintsDocumentMessage = "Invalid sessiondump hints json document";
const char* const InvalidHintsTimestampMessage = "Invalid timeststamp in sessiondump hints json document";
const char* const InvalidHintObjectMessage = "Invalid sessiondump hint json object";

namespace
{

// The channel id that selects the server log; every other id selects local chat.
constexpr std::int64_t ServerLogChannelID = 131070;
// x of a location that lies in the inventory or a container rather than on the map.
constexpr std::int32_t NotOnMapX = 65535;
// From this y on, a location off the map is a container slot (container y - 64).
constexpr std::int32_t FirstContainerY = 64;
// Trail kinds for TGameActionAddMouseTrailHintAtTutorialMarker. MOVE draws a drag-and-drop trail
// from source to destination, and USE_WITH draws a multi-use trail from the used object to its
// target.
constexpr std::int32_t DragAndDropTrail = 1;
constexpr std::int32_t MultiUseTrail = 2;

// [[noreturn]] lets callers go on after a failed check without a return, as if the value had been
// read.
[[noreturn]] void failHintObject()
{
    throw std::invalid_argument(InvalidHintObjectMessage);
}

// A missing key gives an undefined QJsonValue, which is not a number, so it throws like a string
// or a fraction would. For example {"amount": 2.5} throws, while {"amount": 2} returns 2.
std::int64_t integralMember(const QJsonObject& Object, const QString& Key)
{
    std::int64_t number = 0;
    if (!readIntegralJsonNumber(Object.value(Key), number))
    {
        failHintObject();
    }
    return number;
}

// Throws when the key is missing or holds anything but an object. Otherwise it returns a copy of
// that object.
QJsonObject objectMember(const QJsonObject& Object, const QString& Key)
{
    const QJsonValue value = Object.value(Key);
    if (!value.isObject())
    {
        failHintObject();
    }
    return value.toObject();
}

// Integers of the script are narrowed the way the client stores them: they keep their low bits.
std::int32_t toInt32(std::int64_t Number)
{
    // For example 4294967296 becomes 0, 4294967297 becomes 1 and 4294967295 becomes -1, while any
    // value from -2^31 to 2^31-1 is kept as it is.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Number));
}

// A location as the script gives it, before it is turned into a game action context by
// locationContext.
struct TLocation
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    // Set only when the object has a "stackposition" key, which decides between the two kinds of
    // map context.
    std::optional<std::int64_t> stackPosition;

    bool isMapField() const { return x != NotOnMapX; }
};

// Throws if Key is not an object, if x, y or z is missing or not integral, or if "stackposition"
// is present but not integral. A missing "stackposition" leaves the optional empty.
TLocation readLocation(const QJsonObject& ConditionData, const QString& Key)
{
    const QJsonObject object = objectMember(ConditionData, Key);
    TLocation location;
    location.x = toInt32(integralMember(object, QStringLiteral("x")));
    location.y = toInt32(integralMember(object, QStringLiteral("y")));
    location.z = toInt32(integralMember(object, QStringLiteral("z")));
    if (object.contains(QStringLiteral("stackposition")))
    {
        location.stackPosition = integralMember(object, QStringLiteral("stackposition"));
    }
    return location;
}

// Example: {x 65535, y 3} gives inventory slot 3. {x 65535, y 66, z 4} gives container 2 (66 -
// 64), slot 4. A map field with a stack position gives a coordinate with that position, and one
// without gives a bare coordinate. Each call builds a new context, so the expected action and the
// markers never share one.
std::shared_ptr<input::IGameActionContext> locationContext(const TLocation& Location)
{
    if (!Location.isMapField())
    {
        if (Location.y < FirstContainerY)
        {
            return std::make_shared<input::TLocationInventoryGameActionContext>(Location.y);
        }
        return std::make_shared<input::TLocationContainerWithSlotGameActionContext>(
            static_cast<std::uint8_t>(Location.y - FirstContainerY), Location.z);
    }
    const worldmap::TWorldMapCoordinate coordinate(Location.x, Location.y, Location.z);
    if (Location.stackPosition)
    {
        return std::make_shared<input::TLocationWorldMapCoordinateWithStackPositionContext>(
            coordinate, static_cast<std::uint8_t>(*Location.stackPosition));
    }
    return std::make_shared<input::TLocationWorldMapCoordinateContext>(coordinate);
}

// The appearance type id keeps only its low 16 bits. A missing or non-integral member throws.
std::shared_ptr<input::IGameActionContext> objectTypeContext(const QJsonObject& ConditionData,
                                                             const QString& Key)
{
    return std::make_shared<input::TObjectApperanceTypeGameActionContext>(
        static_cast<std::uint16_t>(integralMember(ConditionData, Key)));
}

// A text box read before any marker is made, so a faulty script uses up no marker ids.
struct TTextBox
{
    QString text;
    QString anchor;
    // Defaults to a bordered box, as readTextBox does when "border" is absent.
    bool border = true;
};

// A missing or non-object Key yields no box, so text hints are optional. A box object without a
// string "text" throws. The text is passed through qtTrId, so the script holds a translation id.
// "textanchor" defaults to "topLeft" and "border" to true.
std::optional<TTextBox> readTextBox(const QJsonObject& ConditionData, const QString& Key)
{
    const QJsonValue value = ConditionData.value(Key);
    if (!value.isObject())
    {
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    const QJsonValue text = object.value(QStringLiteral("text"));
    if (!text.isString())
    {
        failHintObject();
    }
    TTextBox box;
    box.text = qtTrId(text.toString().toUtf8().constData());
    box.border = object.value(QStringLiteral("border")).toBool(true);
    box.anchor = object.value(QStringLiteral("textanchor")).toString(QStringLiteral("topLeft"));
    return box;
}

// The first box comes from "texthint" and the second from "destinationtexthint". Each builder
// decides which marker carries which box, and some builders ignore the second.
struct TTextBoxes
{
    std::optional<TTextBox> first;
    std::optional<TTextBox> second;
};

// Both boxes are read here, up front, so that a faulty box throws before the builder makes any
// marker.
TTextBoxes readTextBoxes(const QJsonObject& ConditionData)
{
    return {readTextBox(ConditionData, QStringLiteral("texthint")),
            readTextBox(ConditionData, QStringLiteral("destinationtexthint"))};
}

// Adds markers, trails and text boxes to one condition and remembers the ids of its two markers.
class THintActionsBuilder
{
public:
    // Holds only a reference, so it must not outlive the condition. The callers keep the condition
    // alive in pHint for the builder's whole life.
    explicit THintActionsBuilder(TSessiondumpHintCondition& Condition) : m_Condition(Condition) {}

    // Each marker action is appended to the condition's hint actions, and its own marker id is
    // returned so that text boxes and trails added later can refer to it. Markers are therefore
    // always added before the actions that name them.
    std::int32_t addMarker(std::shared_ptr<input::IGameActionContext> pLocationContext,
                           std::shared_ptr<input::IGameActionContext> pObjectContext = nullptr)
    {
        auto pMarker = std::make_shared<input::TGameActionAddGUITutorialMarker>(std::move(pLocationContext),
                                                                                std::move(pObjectContext));
        m_Condition.addHintGameAction(pMarker);
        return pMarker->getMarkerID();
    }

    // Adds nothing when MarkerID is 0 or when the script gave no box.
    void addTextBox(std::int32_t MarkerID, const std::optional<TTextBox>& TextBox)
    {
        if (MarkerID != 0 && TextBox)
        {
            m_Condition.addHintGameAction(std::make_shared<input::TGameActionAddHintAtTutorialMarker>(
                MarkerID, TextBox->text, TextBox->anchor, TextBox->border));
        }
    }

    // Adds a trail action that links the two markers by their ids.
    void addTrail(std::int32_t TrailKind, std::int32_t SourceMarkerID, std::int32_t DestinationMarkerID)
    {
        m_Condition.addHintGameAction(std::make_shared<input::TGameActionAddMouseTrailHintAtTutorialMarker>(
            TrailKind, SourceMarkerID, DestinationMarkerID));
    }

    // The creature on the map and in the battle list, with an empty box at the battle list.
    void addCreatureMarkers(std::uint32_t CreatureID, const TTextBoxes& TextBoxes)
    {
        // The order of the steps: the map marker, then the battle list marker, then the empty box
        // at the battle list. After that come the first box at the map marker and the second at
        // the battle list. So the battle list marker can carry two boxes.
        const std::int32_t mapMarker =
            addMarker(std::make_shared<input::TLocationWorldMapGameActionContext>(),
                      std::make_shared<input::TObjectCreatureGameActionContext>(CreatureID));
        const std::int32_t battleListMarker =
            addMarker(std::make_shared<input::TLocationBattleListGameActionContext>(),
                      std::make_shared<input::TObjectCreatureGameActionContext>(CreatureID));
        addTextBox(battleListMarker, TTextBox{QString(), QStringLiteral("topLeft"), true});
        addTextBox(mapMarker, TextBoxes.first);
        addTextBox(battleListMarker, TextBoxes.second);
    }

private:
    TSessiondumpHintCondition& m_Condition;
};

// The coordinate must be a map field without a stack position, otherwise the hint throws. The
// expected action is a move to that coordinate. It gets one marker, which carries only the first
// text box, so a "destinationtexthint" is read but not shown.
std::shared_ptr<TSessiondumpHintCondition> createAutowalk(const QJsonObject& Data)
{
    const TLocation location = readLocation(Data, QStringLiteral("coordinate"));
    if (!location.isMapField() || location.stackPosition)
    {
        failHintObject();
    }
    const TTextBoxes textBoxes = readTextBoxes(Data);
    auto pHint = std::make_shared<TSessiondumpHintCondition>(input::createMoveToCoordinateGameAction(
        worldmap::TWorldMapCoordinate(location.x, location.y, location.z), true));
    THintActionsBuilder builder(*pHint);
    builder.addTextBox(builder.addMarker(locationContext(location)), textBoxes.first);
    return pHint;
}

// Every member is read before anything is built, so a malformed one throws without using up marker
// ids. The amount keeps its low 8 bits. The expected action moves the object type from source to
// destination. Two markers are joined by a drag-and-drop trail, with the first box at the source
// and the second at the destination.
std::shared_ptr<TSessiondumpHintCondition> createMove(const QJsonObject& Data)
{
    auto pObject = objectTypeContext(Data, QStringLiteral("objecttypeid"));
    const auto amount = static_cast<std::uint8_t>(integralMember(Data, QStringLiteral("amount")));
    const TLocation source = readLocation(Data, QStringLiteral("source"));
    const TLocation destination = readLocation(Data, QStringLiteral("destination"));
    const TTextBoxes textBoxes = readTextBoxes(Data);
    auto pExpected = std::make_shared<input::TGameActionMoveObject>(locationContext(source), pObject, amount);
    pExpected->setDestinationLocationContext(locationContext(destination));
    auto pHint = std::make_shared<TSessiondumpHintCondition>(pExpected);
    THintActionsBuilder builder(*pHint);
    const std::int32_t sourceMarker = builder.addMarker(locationContext(source));
    const std::int32_t destinationMarker = builder.addMarker(locationContext(destination));
    builder.addTrail(DragAndDropTrail, sourceMarker, destinationMarker);
    builder.addTextBox(sourceMarker, textBoxes.first);
    builder.addTextBox(destinationMarker, textBoxes.second);
    return pHint;
}

// Shared by ATTACK and GREET. MakeExpected turns the creature id into the expected action, and
// both kinds get the same map and battle list markers.
template <typename TMakeExpected>
std::shared_ptr<TSessiondumpHintCondition> createCreatureCondition(const QJsonObject& Data,
                                                                   TMakeExpected MakeExpected)
{
    // The cast keeps the low 32 bits of the script's number.
    const auto creatureID = static_cast<std::uint32_t>(integralMember(Data, QStringLiteral("creatureid")));
    const TTextBoxes textBoxes = readTextBoxes(Data);
    auto pHint = std::make_shared<TSessiondumpHintCondition>(MakeExpected(creatureID));
    // A temporary builder is enough, since no marker id is needed after addCreatureMarkers.
    THintActionsBuilder(*pHint).addCreatureMarkers(creatureID, textBoxes);
    return pHint;
}

// TExpected must be constructible from a location context and an object context. It is used for
// USE and for OPEN_IN_NEW_WINDOW, each with one marker at the location and only the first text
// box.
template <typename TExpected>
std::shared_ptr<TSessiondumpHintCondition> createUseCondition(const QJsonObject& Data)
{
    auto pObject = objectTypeContext(Data, QStringLiteral("usetypeid"));
    const TLocation location = readLocation(Data, QStringLiteral("coordinate"));
    const TTextBoxes textBoxes = readTextBoxes(Data);
    auto pHint = std::make_shared<TSessiondumpHintCondition>(
        std::make_shared<TExpected>(locationContext(location), pObject));
    THintActionsBuilder builder(*pHint);
    builder.addTextBox(builder.addMarker(locationContext(location)), textBoxes.first);
    return pHint;
}

// "text" must be a string. The same text becomes the chat message the player is expected to send
// and the NPC chat keyword the marker points at.
std::shared_ptr<TSessiondumpHintCondition> createTalk(const QJsonObject& Data)
{
    const QJsonValue text = Data.value(QStringLiteral("text"));
    if (!text.isString())
    {
        failHintObject();
    }
    const TTextBoxes textBoxes = readTextBoxes(Data);
    auto pHint = std::make_shared<TSessiondumpHintCondition>(
        std::make_shared<input::TGameActionSendChatMessageToNpc>(text.toString(), QString(), 0));
    THintActionsBuilder builder(*pHint);
    builder.addTextBox(
        builder.addMarker(std::make_shared<input::TLocationNPCChatKeywordGameActionContext>(text.toString())),
        textBoxes.first);
    return pHint;
}

// Reads the used object and the target types, and both locations, before building anything. The
// expected use-with action goes from "coordinate" to "multiusetarget", with a marker at each end
// joined by a multi-use trail.
std::shared_ptr<TSessiondumpHintCondition> createUseWith(const QJsonObject& Data)
{
    auto pObject = objectTypeContext(Data, QStringLiteral("objecttypeid"));
    auto pTargetObject = objectTypeContext(Data, QStringLiteral("targettypeid"));
    const TLocation location = readLocation(Data, QStringLiteral("coordinate"));
    const TLocation target = readLocation(Data, QStringLiteral("multiusetarget"));
    const TTextBoxes textBoxes = readTextBoxes(Data);
    auto pExpected = std::make_shared<input::TGameActionUseWith>(locationContext(location), pObject);
    pExpected->setTarget(locationContext(target), pTargetObject);
    auto pHint = std::make_shared<TSessiondumpHintCondition>(pExpected);
    THintActionsBuilder builder(*pHint);
    const std::int32_t sourceMarker = builder.addMarker(locationContext(location));
    const std::int32_t targetMarker = builder.addMarker(locationContext(target));
    // Only the first marker carries a text box: the trail would run through a second one.
    builder.addTextBox(sourceMarker, textBoxes.first);
    builder.addTrail(MultiUseTrail, sourceMarker, targetMarker);
    return pHint;
}

} // namespace

// Example: 3.0 gives 3 and returns true. 2.5, NaN, infinity and 2^63 return false, and -2^63 is
// accepted. On false, Number is left unchanged.
bool readIntegralJsonNumber(const QJsonValue& Value, std::int64_t& Number)
{
    if (!Value.isDouble())
    {
        return false;
    }
    const double number = Value.toDouble();
    // 2^63 is the first value outside the signed 64-bit range; converting it would be undefined.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(number) || std::trunc(number) != number || number < -limit || number >= limit)
    {
        return false;
    }
    Number = static_cast<std::int64_t>(number);
    return true;
}

// "conditiontype" must be a string and "conditiondata" an object, or the hint throws. An unknown
// condition type returns an empty pointer. createSessiondumpHintFromJsonObject passes that on, and
// TSessiondumpHints then drops it.
std::shared_ptr<TSessiondumpHintCondition> createConditionHintFromJsonObject(const QJsonObject& HintObject)
{
    const QJsonValue conditionType = HintObject.value(QStringLiteral("conditiontype"));
    const QJsonValue conditionData = HintObject.value(QStringLiteral("conditiondata"));
    if (!conditionData.isObject() || !conditionType.isString())
    {
        failHintObject();
    }
    const QString type = conditionType.toString();
    const QJsonObject data = conditionData.toObject();
    if (type == QLatin1String("AUTOWALK"))
    {
        return createAutowalk(data);
    }
    if (type == QLatin1String("MOVE"))
    {
        return createMove(data);
    }
    if (type == QLatin1String("ATTACK"))
    {
        return createCreatureCondition(data,
                                       [](std::uint32_t CreatureID) {
                                           return std::make_shared<input::TGameActionCreature>(
                                               input::GameActionAttackCreature, CreatureID);
                                       });
    }
    if (type == QLatin1String("GREET"))
    {
        return createCreatureCondition(
            data, [](std::uint32_t CreatureID)
            { return std::make_shared<input::TGameActionStartTalkingToNPC>(CreatureID); });
    }
    if (type == QLatin1String("USE"))
    {
        return createUseCondition<input::TGameActionUse>(data);
    }
    if (type == QLatin1String("OPEN_IN_NEW_WINDOW"))
    {
        return createUseCondition<input::TGameActionOpenInNewWindow>(data);
    }
    if (type == QLatin1String("TALK"))
    {
        return createTalk(data);
    }
    if (type == QLatin1String("USE_WITH"))
    {
        return createUseWith(data);
    }
    return nullptr;
}

// "type" must be a string, or the hint throws. An unknown type leaves pHint empty, and the
// timestamp is set only on a hint that was built.
std::shared_ptr<TSessiondumpHintBase> createSessiondumpHintFromJsonObject(const QJsonObject& HintObject,
                                                                          std::int64_t Timestamp)
{
    const QJsonValue typeValue = HintObject.value(QStringLiteral("type"));
    if (!typeValue.isString())
    {
        failHintObject();
    }
    const QString type = typeValue.toString();
    std::shared_ptr<TSessiondumpHintBase> pHint;
    if (type == QLatin1String("SKIP_TO"))
    {
        // The script's target is a 32-bit replay time.
        pHint = std::make_shared<TSessiondumpHintSkipTo>(
            toInt32(integralMember(HintObject, QStringLiteral("skiptotimestamp"))));
    }
    else if (type == QLatin1String("SWITCH_CHANNEL"))
    {
        // "channelid" must be integral or the hint throws. It is compared as a full 64-bit number,
        // so only that exact value selects the server log.
        std::shared_ptr<chat::TChatChannelIdentifierBase> pChannel;
        if (integralMember(HintObject, QStringLiteral("channelid")) == ServerLogChannelID)
        {
            pChannel = std::make_shared<chat::TServerLogChannelIdentifier>();
        }
        else
        {
            pChannel = std::make_shared<chat::TLocalChatChannelIdentifier>();
        }
        pHint = std::make_shared<TSessiondumpHintSwitchChannel>(pChannel);
    }
    else if (type == QLatin1String("TUTORIAL_PROGRESS"))
    {
        // A missing or non-string "tutorialprogress" throws. Its text is passed on unchanged.
        const QJsonValue progress = HintObject.value(QStringLiteral("tutorialprogress"));
        if (!progress.isString())
        {
            failHintObject();
        }
        pHint = std::make_shared<TSessiondumpHintTutorialProgress>(progress.toString());
    }
    else if (type == QLatin1String("CONDITION"))
    {
        pHint = createConditionHintFromJsonObject(HintObject);
    }
    if (pHint)
    {
        pHint->setTimestamp(Timestamp);
    }
    return pHint;
}

} // namespace quelm::tutorial
