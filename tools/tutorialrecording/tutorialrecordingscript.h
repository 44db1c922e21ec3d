#pragma once

#include <QtCore/QByteArray>

namespace quelm::tutorialrecording
{

// Turns the tutorial's recording script (JSON) into the recording's bytes. The script names the
// world, the player, the ground and objects of the map, the creatures standing on it and the
// inventory at the start, and then timed events:
//
//   {"world": "...", "start": <seconds since 1970>,
//    "player": {"id", "name", "x", "y", "z", "looktype"},
//    "ground": {"x", "y", "z", "width", "height", "id"},
//    "objects": [{"x", "y", "z", "id"}], "creatures": [<creature>],
//    "inventory": [{"slot", "id"}],
//    "events": [{"time": <milliseconds>, <one event>}]}
//
// with <creature> = {"id", "name", "type" (1 monster, 2 NPC), "x", "y", "z", "looktype"} and the
// events "step" ("north", "east", "south" or "west"), "say" {"creature", "text", "npc" (true for
// a line of the NPC channel, whose keywords in braces the player can click)}, "message"
// {"mode", "text"}, "appear" <creature> (with "stackposition"), "move" {"creature", "x", "y",
// "z"}, "disappear" <creature id>, "health" {"creature", "percent"}, "effect" {"x", "y", "z",
// "id"}, "setinventory" {"slot", "id"}, "container" {"id", "typeid", "name", "capacity",
// "objects"} and "closecontainer" <container id>. Events of one time share one packet.
//
// Only objects without count, liquid or animation bytes may be used: the script does not say
// which ids carry them. Faults throw std::invalid_argument naming the member.
class TTutorialRecordingScript
{
public:
    static QByteArray write(const QByteArray& ScriptJson);
};

} // namespace quelm::tutorialrecording
