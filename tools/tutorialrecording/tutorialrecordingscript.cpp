/*
 * Converts a parsed JSON tutorial script into a recording. TScriptWriter builds a test world map
 * and player from the script's setup, then writes the enter-game messages and the starting
 * inventory into a packet at time 0. After that it turns each timed event into server messages.
 * The writer keeps m_World and m_Creatures in step with every appear, move, step and disappear, so
 * later messages see current positions and unknown creature ids are rejected. The validation
 * helpers throw through fail, which ends the conversion at the first fault with the JSON member's
 * name in the message.
 */
#include "tutorialrecordingscript.h"

#include "recordingbuilder.h"
#include "servermessagescenarios.h"
#include "testworldmap.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace quelm::tutorialrecording
{

namespace
{

using test::TTestCreature;
using test::TWireCoordinate;

[[noreturn]] void fail(const QString& What)
{
    // Every script fault goes through here, so callers of write see only std::invalid_argument
    // carrying this prefix.
    throw std::invalid_argument("tutorial recording script: " + What.toStdString());
}

qint64 integer(const QJsonObject& Object, const char* pKey)
{
    const QJsonValue value = Object.value(QLatin1String(pKey));
    // The 0.5 default is never integral, and the isDouble check below already rejects non-numbers.
    // The bounds accept integers from -4294967295 to 4294967295, so 3.5, "7" and 5e9 all fail
    // while 4294967295 passes.
    const double number = value.toDouble(0.5);
    if (!value.isDouble() || std::trunc(number) != number || std::fabs(number) > 4294967295.0)
    {
        fail(QStringLiteral("\"%1\" must be an integer").arg(QLatin1String(pKey)));
    }
    return static_cast<qint64>(number);
}

std::string text(const QJsonObject& Object, const char* pKey)
{
    const QJsonValue value = Object.value(QLatin1String(pKey));
    if (!value.isString())
    {
        fail(QStringLiteral("\"%1\" must be a string").arg(QLatin1String(pKey)));
    }
    return value.toString().toStdString();
}

QJsonObject object(const QJsonValue& Value, const char* pWhat)
{
    if (!Value.isObject())
    {
        fail(QStringLiteral("%1 must be an object").arg(QLatin1String(pWhat)));
    }
    return Value.toObject();
}

TWireCoordinate position(const QJsonObject& Object)
{
    return {static_cast<int>(integer(Object, "x")), static_cast<int>(integer(Object, "y")),
            static_cast<int>(integer(Object, "z"))};
}

TTestCreature creature(const QJsonObject& Object)
{
    TTestCreature result;
    result.id = static_cast<std::uint32_t>(integer(Object, "id"));
    result.name = text(Object, "name");
    // "type" is optional and falls back to 0; readWorld forces the player's type to 0 whatever the
    // script says.
    result.type =
        Object.contains(QStringLiteral("type")) ? static_cast<std::uint32_t>(integer(Object, "type")) : 0;
    result.position = position(Object);
    result.lookType = static_cast<std::uint32_t>(integer(Object, "looktype"));
    return result;
}

class TScriptWriter
{
public:
    explicit TScriptWriter(const QJsonObject& Script) : m_Script(Script) {}

    QByteArray write()
    {
        // Order matters here. The metadata and the world must exist before the enter-game
        // sequence, which is built from m_Player and m_World. The starting inventory follows in
        // the same packet at time 0, before any timed event.
        m_Builder.metadata().worldName = QString::fromStdString(text(m_Script, "world"));
        m_Builder.metadata().startTime = static_cast<std::uint32_t>(integer(m_Script, "start"));
        readWorld();
        m_Builder.packet(0);
        for (const auto& message : test::makeEnterGameSequence(m_Player, m_World))
        {
            m_Builder.server(message);
        }
        for (const QJsonValue slot : m_Script.value(QStringLiteral("inventory")).toArray())
        {
            setInventory(object(slot, "an inventory entry"));
        }
        writeEvents();
        return m_Builder.build();
    }

private:
    void readWorld()
    {
        const QJsonObject player = object(m_Script.value(QStringLiteral("player")), "\"player\"");
        m_Player.creature = creature(player);
        m_Player.creature.type = 0;
        const QJsonObject ground = object(m_Script.value(QStringLiteral("ground")), "\"ground\"");
        m_World.fillGround(position(ground), static_cast<int>(integer(ground, "width")),
                           static_cast<int>(integer(ground, "height")),
                           static_cast<std::uint16_t>(integer(ground, "id")));
        for (const QJsonValue entry : m_Script.value(QStringLiteral("objects")).toArray())
        {
            const QJsonObject placed = object(entry, "an object");
            m_World.addObject(position(placed), static_cast<std::uint16_t>(integer(placed, "id")));
        }
        m_World.addCreature(m_Player.creature);
        // The player is also recorded in m_Creatures, so events can name it by id and step() can
        // find it.
        m_Creatures[m_Player.creature.id] = m_Player.creature;
        for (const QJsonValue entry : m_Script.value(QStringLiteral("creatures")).toArray())
        {
            addCreature(creature(object(entry, "a creature")));
        }
    }

    void addCreature(const TTestCreature& Creature)
    {
        m_World.addCreature(Creature);
        m_Creatures[Creature.id] = Creature;
    }

    // Looks up a creature by its id narrowed to 32 bits and fails when that creature is not
    // currently on the map. Callers get a reference they can change in place.
    TTestCreature& knownCreature(qint64 ID)
    {
        const auto found = m_Creatures.find(static_cast<std::uint32_t>(ID));
        if (found == m_Creatures.end())
        {
            fail(QStringLiteral("creature %1 is not on the map").arg(ID));
        }
        return found->second;
    }

    void moveCreature(TTestCreature& Creature, const TWireCoordinate& Destination)
    {
        // Removing by id and re-adding with the new position keeps the map's entry in step with
        // the creature, which for every caller is the entry stored in m_Creatures.
        m_World.removeCreature(Creature.id);
        Creature.position = Destination;
        m_World.addCreature(Creature);
    }

    void setInventory(const QJsonObject& Slot)
    {
        // The slot and the object id are narrowed to 8 and 16 bits after integer() has checked the
        // range.
        m_Builder.server(
            test::makeSetInventory(static_cast<std::uint8_t>(integer(Slot, "slot")),
                                   test::makeObject(static_cast<std::uint16_t>(integer(Slot, "id")))));
    }

    void writeEvents()
    {
        // Starting at -1 makes any event at time 0 or later open a packet. Events sharing a time
        // go into one packet, so times 100, 100 and 250 give packets at 100 and 250, while a
        // decreasing time fails.
        qint64 packetTime = -1;
        for (const QJsonValue entry : m_Script.value(QStringLiteral("events")).toArray())
        {
            const QJsonObject event = object(entry, "an event");
            const qint64 time = integer(event, "time");
            if (time < packetTime)
            {
                fail(QStringLiteral("the event at %1 comes after a later one").arg(time));
            }
            if (time != packetTime)
            {
                m_Builder.packet(static_cast<std::uint32_t>(time));
                packetTime = time;
            }
            writeEvent(event);
        }
    }

    void writeEvent(const QJsonObject& Event)
    {
        // The kinds are checked in this fixed order, so an event object carrying several kind keys
        // is treated as the first one that matches.
        if (Event.contains(QStringLiteral("step")))
        {
            step(text(Event, "step"));
        }
        else if (Event.contains(QStringLiteral("say")))
        {
            const QJsonObject say = object(Event.value(QStringLiteral("say")), "\"say\"");
            const TTestCreature& speaker = knownCreature(integer(say, "creature"));
            protobuf::protocol::GameserverMessage message =
                test::makeSay(speaker.name, 0, speaker.position, text(say, "text"));
            // An NPC's line goes to the NPC channel, where its keywords in braces can be clicked.
            if (say.value(QStringLiteral("npc")).toBool())
            {
                message.MutableExtension(protobuf::protocol::GameserverMessageTalk::extension)
                    ->set_mode(protobuf::protocol::MESSAGE_MODE_NPC_FROM);
            }
            m_Builder.server(message);
        }
        else if (Event.contains(QStringLiteral("message")))
        {
            const QJsonObject message = object(Event.value(QStringLiteral("message")), "\"message\"");
            m_Builder.server(test::makeTextMessage(static_cast<std::uint32_t>(integer(message, "mode")),
                                                   text(message, "text")));
        }
        else if (Event.contains(QStringLiteral("tutorialhint")))
        {
            m_Builder.server(
                test::makeTutorialHint(static_cast<std::uint32_t>(integer(Event, "tutorialhint"))));
        }
        else if (Event.contains(QStringLiteral("appear")))
        {
            const QJsonObject appear = object(Event.value(QStringLiteral("appear")), "\"appear\"");
            const TTestCreature newcomer = creature(appear);
            // The newcomer enters m_World and m_Creatures before its appear message, so later
            // events can move it, hurt it or make it speak.
            addCreature(newcomer);
            m_Builder.server(test::makeCreatureAppear(
                newcomer, static_cast<std::uint8_t>(integer(appear, "stackposition"))));
        }
        else if (Event.contains(QStringLiteral("move")))
        {
            const QJsonObject move = object(Event.value(QStringLiteral("move")), "\"move\"");
            TTestCreature& mover = knownCreature(integer(move, "creature"));
            moveCreature(mover, position(move));
            // mover is a reference into m_Creatures, so the message carries the position just
            // stored.
            m_Builder.server(test::makeCreatureMove(mover.id, mover.position));
        }
        else if (Event.contains(QStringLiteral("disappear")))
        {
            const qint64 id = integer(Event, "disappear");
            // This call is made only for its check: it fails when the id is not on the map, before
            // anything is removed.
            knownCreature(id);
            m_World.removeCreature(static_cast<std::uint32_t>(id));
            m_Creatures.erase(static_cast<std::uint32_t>(id));
            m_Builder.server(test::makeCreatureDisappear(static_cast<std::uint32_t>(id)));
        }
        else if (Event.contains(QStringLiteral("health")))
        {
            const QJsonObject health = object(Event.value(QStringLiteral("health")), "\"health\"");
            m_Builder.server(test::makeCreatureHealth(knownCreature(integer(health, "creature")).id,
                                                      static_cast<std::uint8_t>(integer(health, "percent"))));
        }
        else if (Event.contains(QStringLiteral("effect")))
        {
            const QJsonObject effect = object(Event.value(QStringLiteral("effect")), "\"effect\"");
            m_Builder.server(test::makeGraphicalEffect(position(effect),
                                                       static_cast<std::uint8_t>(integer(effect, "id"))));
        }
        else if (Event.contains(QStringLiteral("setinventory")))
        {
            setInventory(object(Event.value(QStringLiteral("setinventory")), "\"setinventory\""));
        }
        else if (Event.contains(QStringLiteral("container")))
        {
            openContainer(object(Event.value(QStringLiteral("container")), "\"container\""));
        }
        else if (Event.contains(QStringLiteral("closecontainer")))
        {
            m_Builder.server(
                test::makeCloseContainer(static_cast<std::uint8_t>(integer(Event, "closecontainer"))));
        }
        else
        {
            fail(QStringLiteral("an event of an unknown kind"));
        }
    }

    void step(const std::string& Direction)
    {
        // A step changes x or y by one on the same floor. North lowers y, so a north step from
        // (100, 200, 7) lands on (100, 199, 7).
        static const std::map<std::string, TWireCoordinate> offsets = {
            {"north", {0, -1, 0}}, {"east", {1, 0, 0}}, {"south", {0, 1, 0}}, {"west", {-1, 0, 0}}};
        const auto offset = offsets.find(Direction);
        if (offset == offsets.end())
        {
            fail(QStringLiteral("unknown step direction"));
        }
        TTestCreature& player = m_Creatures[m_Player.creature.id];
        const TWireCoordinate from = player.position;
        moveCreature(player, {from.x + offset->second.x, from.y + offset->second.y, from.z});
        // The step messages are built from the world after the move, together with the old and new
        // positions.
        for (const auto& message : test::makePlayerStep(m_World, player.id, from, player.position))
        {
            m_Builder.server(message);
        }
    }

    void openContainer(const QJsonObject& Container)
    {
        std::vector<protobuf::protocol::AppearanceInstance> objects;
        // Each entry of "objects" is read as a plain object id, converted with toInt and narrowed
        // to 16 bits.
        for (const QJsonValue id : Container.value(QStringLiteral("objects")).toArray())
        {
            objects.push_back(test::makeObject(static_cast<std::uint16_t>(id.toInt())));
        }
        m_Builder.server(test::makeOpenContainer(
            static_cast<std::uint8_t>(integer(Container, "id")),
            static_cast<std::uint16_t>(integer(Container, "typeid")), text(Container, "name"),
            static_cast<std::uint8_t>(integer(Container, "capacity")), objects));
    }

    QJsonObject m_Script;
    test::TRecordingBuilder m_Builder;
    test::TTestPlayer m_Player;
    test::TTestWorldMap m_World;
    // Holds the creatures currently on the map by id, mirroring m_World; knownCreature, step and
    // the event handlers read and update it.
    std::map<std::uint32_t, TTestCreature> m_Creatures;
};

} // namespace

QByteArray TTutorialRecordingScript::write(const QByteArray& ScriptJson)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(ScriptJson, &error);
    // Both parse errors and documents whose top level is not an object fail, and the message
    // includes the parser's error string.
    if (error.error != QJsonParseError::NoError || !document.isObject())
    {
        fail(QStringLiteral("not a JSON object: %1").arg(error.errorString()));
    }
    return TScriptWriter(document.object()).write();
}

} // namespace quelm::tutorialrecording
