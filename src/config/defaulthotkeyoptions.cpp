#include "config/defaulthotkeyoptions.h"

#include "config/hotkeyoptionsjson.h"

#include <QtCore/QJsonDocument>

#include <map>
#include <mutex>
#include <stdexcept>

namespace quelm::input {

namespace {

// The bindings a new player starts with: the global shortcuts, present in every set, and one set
// per profession.
const char DefaultHotkeyTable[] = R"json({
 "hotkeySets": {
  "GlobalShortcuts": {
   "chatOff": [
    {
     "keysequence": "Ctrl+B",
     "actionsetting": {
      "action": "ToggleBattlelist"
     }
    },
    {
     "keysequence": "Ctrl+C",
     "actionsetting": {
      "action": "Copy"
     }
    },
    {
     "keysequence": "Alt+D",
     "actionsetting": {
      "action": "ShowDefaultChannel"
     }
    },
    {
     "keysequence": "Ctrl+E",
     "actionsetting": {
      "action": "CloseCurrentChannel"
     }
    },
    {
     "keysequence": "Ctrl+F",
     "actionsetting": {
      "action": "ToggleFullscreen"
     }
    },
    {
     "keysequence": "Ctrl+G",
     "actionsetting": {
      "action": "ChangeCharacter"
     }
    },
    {
     "keysequence": "Ctrl+H",
     "actionsetting": {
      "action": "ShowLenshelp"
     }
    },
    {
     "keysequence": "Ctrl+I",
     "actionsetting": {
      "action": "ShowIgnorelist"
     }
    },
    {
     "keysequence": "Ctrl+J",
     "actionsetting": {
      "action": "NextHotkeyPreset"
     }
    },
    {
     "keysequence": "Ctrl+K",
     "actionsetting": {
      "action": "ShowOptionsHotkeys"
     }
    },
    {
     "keysequence": "Ctrl+L",
     "actionsetting": {
      "action": "Logout"
     }
    },
    {
     "keysequence": "Ctrl+M",
     "actionsetting": {
      "action": "ToggleShowServermessagesInCurrentChannel"
     }
    },
    {
     "keysequence": "Ctrl+N",
     "actionsetting": {
      "action": "ToggleCreatureHudsVisible"
     }
    },
    {
     "keysequence": "Ctrl+O",
     "actionsetting": {
      "action": "OpenChannelList"
     }
    },
    {
     "keysequence": "Ctrl+P",
     "actionsetting": {
      "action": "ToggleVipWidget"
     }
    },
    {
     "keysequence": "Ctrl+Q",
     "actionsetting": {
      "action": "Logout"
     }
    },
    {
     "keysequence": "Ctrl+R",
     "actionsetting": {
      "action": "ToggleMounted"
     }
    },
    {
     "keysequence": "Alt+S",
     "actionsetting": {
      "action": "ToggleSkillsWidget"
     }
    },
    {
     "keysequence": "Ctrl+T",
     "actionsetting": {
      "action": "OpenHelpChannel"
     }
    },
    {
     "keysequence": "Ctrl+U",
     "actionsetting": {
      "action": "ShowQuestlog"
     }
    },
    {
     "keysequence": "Alt+W",
     "actionsetting": {
      "action": "ClearOldestMessage"
     }
    },
    {
     "keysequence": "Ctrl+Y",
     "actionsetting": {
      "action": "ShowPrey"
     }
    },
    {
     "keysequence": "Ctrl+Z",
     "actionsetting": {
      "action": "Bugreport"
     }
    },
    {
     "keysequence": "Esc",
     "actionsetting": {
      "action": "StopPlayer"
     }
    },
    {
     "keysequence": "Tab",
     "actionsetting": {
      "action": "NextChannel"
     }
    },
    {
     "keysequence": "Space",
     "actionsetting": {
      "action": "AttackNextTarget"
     }
    },
    {
     "keysequence": "Ctrl+Space",
     "actionsetting": {
      "action": "AttackPreviousTarget"
     }
    },
    {
     "keysequence": "Shift+Backtab",
     "actionsetting": {
      "action": "PreviousChannel"
     }
    },
    {
     "keysequence": "Alt+PgUp",
     "actionsetting": {
      "action": "MinimapFloorUp"
     }
    },
    {
     "keysequence": "Alt+PgDown",
     "actionsetting": {
      "action": "MinimapFloorDown"
     }
    },
    {
     "keysequence": "Alt+Home",
     "actionsetting": {
      "action": "MinimapZoomOut"
     }
    },
    {
     "keysequence": "Alt+End",
     "actionsetting": {
      "action": "MinimapZoomIn"
     }
    },
    {
     "keysequence": "Alt+Left",
     "actionsetting": {
      "action": "MinimapScrollWest"
     }
    },
    {
     "keysequence": "Alt+Right",
     "actionsetting": {
      "action": "MinimapScrollEast"
     }
    },
    {
     "keysequence": "Alt+Up",
     "actionsetting": {
      "action": "MinimapScrollNorth"
     }
    },
    {
     "keysequence": "Alt+Down",
     "actionsetting": {
      "action": "MinimapScrollSouth"
     }
    },
    {
     "keysequence": "Alt+F8",
     "actionsetting": {
      "action": "ToggleFPSLagIndicator"
     }
    },
    {
     "keysequence": "Alt+Return",
     "actionsetting": {
      "action": "ToggleFullscreen"
     }
    },
    {
     "keysequence": "Return",
     "actionsetting": {
      "action": "ChatModeTemporaryOn"
     }
    },
    {
     "keysequence": "Num+Enter",
     "actionsetting": {
      "action": "ChatModeTemporaryOn"
     }
    },
    {
     "keysequence": "W",
     "actionsetting": {
      "action": "GoNorth"
     }
    },
    {
     "keysequence": "A",
     "actionsetting": {
      "action": "GoWest"
     }
    },
    {
     "keysequence": "S",
     "actionsetting": {
      "action": "GoSouth"
     }
    },
    {
     "keysequence": "D",
     "actionsetting": {
      "action": "GoEast"
     }
    },
    {
     "keysequence": "Q",
     "actionsetting": {
      "action": "GoNorthWest"
     }
    },
    {
     "keysequence": "Z",
     "actionsetting": {
      "action": "GoSouthWest"
     }
    },
    {
     "keysequence": "E",
     "actionsetting": {
      "action": "GoNorthEast"
     }
    },
    {
     "keysequence": "C",
     "actionsetting": {
      "action": "GoSouthEast"
     }
    }
   ],
   "chatOn": [
    {
     "keysequence": "Ctrl+A",
     "actionsetting": {
      "action": "SelectAll"
     }
    },
    {
     "keysequence": "Ctrl+B",
     "actionsetting": {
      "action": "ToggleBattlelist"
     }
    },
    {
     "keysequence": "Ctrl+C",
     "actionsetting": {
      "action": "Copy"
     }
    },
    {
     "keysequence": "Alt+D",
     "actionsetting": {
      "action": "ShowDefaultChannel"
     }
    },
    {
     "keysequence": "Ctrl+E",
     "actionsetting": {
      "action": "CloseCurrentChannel"
     }
    },
    {
     "keysequence": "Ctrl+F",
     "actionsetting": {
      "action": "ToggleFullscreen"
     }
    },
    {
     "keysequence": "Ctrl+G",
     "actionsetting": {
      "action": "ChangeCharacter"
     }
    },
    {
     "keysequence": "Ctrl+H",
     "actionsetting": {
      "action": "ShowLenshelp"
     }
    },
    {
     "keysequence": "Ctrl+I",
     "actionsetting": {
      "action": "ShowIgnorelist"
     }
    },
    {
     "keysequence": "Ctrl+J",
     "actionsetting": {
      "action": "NextHotkeyPreset"
     }
    },
    {
     "keysequence": "Ctrl+K",
     "actionsetting": {
      "action": "ShowOptionsHotkeys"
     }
    },
    {
     "keysequence": "Ctrl+L",
     "actionsetting": {
      "action": "Logout"
     }
    },
    {
     "keysequence": "Ctrl+M",
     "actionsetting": {
      "action": "ToggleShowServermessagesInCurrentChannel"
     }
    },
    {
     "keysequence": "Ctrl+N",
     "actionsetting": {
      "action": "ToggleCreatureHudsVisible"
     }
    },
    {
     "keysequence": "Ctrl+O",
     "actionsetting": {
      "action": "OpenChannelList"
     }
    },
    {
     "keysequence": "Ctrl+P",
     "actionsetting": {
      "action": "ToggleVipWidget"
     }
    },
    {
     "keysequence": "Ctrl+Q",
     "actionsetting": {
      "action": "Logout"
     }
    },
    {
     "keysequence": "Ctrl+R",
     "actionsetting": {
      "action": "ToggleMounted"
     }
    },
    {
     "keysequence": "Alt+S",
     "actionsetting": {
      "action": "ToggleSkillsWidget"
     }
    },
    {
     "keysequence": "Ctrl+T",
     "actionsetting": {
      "action": "OpenHelpChannel"
     }
    },
    {
     "keysequence": "Ctrl+U",
     "actionsetting": {
      "action": "ShowQuestlog"
     }
    },
    {
     "keysequence": "Alt+W",
     "actionsetting": {
      "action": "ClearOldestMessage"
     }
    },
    {
     "keysequence": "Ctrl+Y",
     "actionsetting": {
      "action": "ShowPrey"
     }
    },
    {
     "keysequence": "Ctrl+Z",
     "actionsetting": {
      "action": "Bugreport"
     }
    },
    {
     "keysequence": "Esc",
     "actionsetting": {
      "action": "StopPlayer"
     }
    },
    {
     "keysequence": "Tab",
     "actionsetting": {
      "action": "NextChannel"
     }
    },
    {
     "keysequence": "Shift+Backtab",
     "actionsetting": {
      "action": "PreviousChannel"
     }
    },
    {
     "keysequence": "Alt+PgUp",
     "actionsetting": {
      "action": "MinimapFloorUp"
     }
    },
    {
     "keysequence": "Alt+PgDown",
     "actionsetting": {
      "action": "MinimapFloorDown"
     }
    },
    {
     "keysequence": "Alt+Home",
     "actionsetting": {
      "action": "MinimapZoomOut"
     }
    },
    {
     "keysequence": "Alt+End",
     "actionsetting": {
      "action": "MinimapZoomIn"
     }
    },
    {
     "keysequence": "Alt+Left",
     "actionsetting": {
      "action": "MinimapScrollWest"
     }
    },
    {
     "keysequence": "Alt+Right",
     "actionsetting": {
      "action": "MinimapScrollEast"
     }
    },
    {
     "keysequence": "Alt+Up",
     "actionsetting": {
      "action": "MinimapScrollNorth"
     }
    },
    {
     "keysequence": "Alt+Down",
     "actionsetting": {
      "action": "MinimapScrollSouth"
     }
    },
    {
     "keysequence": "Alt+F8",
     "actionsetting": {
      "action": "ToggleFPSLagIndicator"
     }
    },
    {
     "keysequence": "Alt+Return",
     "actionsetting": {
      "action": "ToggleFullscreen"
     }
    },
    {
     "keysequence": "Return",
     "actionsetting": {
      "action": "PressEnterInChat"
     }
    },
    {
     "keysequence": "Num+Enter",
     "actionsetting": {
      "action": "PressEnterInChat"
     }
    }
   ]
  },
  "Knight": {
   "chatOff": [
    {
     "keysequence": "F1",
     "actionsetting": {
      "useObject": 7876,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F2",
     "actionsetting": {
      "useObject": 268,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F3",
     "actionsetting": {
      "chatText": "velna novil rak",
      "sendAutomatically": true
     }
    }
   ],
   "chatOn": [
    {
     "keysequence": "F1",
     "actionsetting": {
      "useObject": 7876,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F2",
     "actionsetting": {
      "useObject": 268,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F3",
     "actionsetting": {
      "chatText": "velna novil rak",
      "sendAutomatically": true
     }
    }
   ]
  },
  "Paladin": {
   "chatOff": [
    {
     "keysequence": "F1",
     "actionsetting": {
      "useObject": 7876,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F2",
     "actionsetting": {
      "useObject": 268,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F3",
     "actionsetting": {
      "chatText": "velna novil",
      "sendAutomatically": true
     }
    },
    {
     "keysequence": "F4",
     "actionsetting": {
      "chatText": "tarun novil kin",
      "sendAutomatically": true
     }
    }
   ],
   "chatOn": [
    {
     "keysequence": "F1",
     "actionsetting": {
      "useObject": 7876,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F2",
     "actionsetting": {
      "useObject": 268,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F3",
     "actionsetting": {
      "chatText": "velna novil",
      "sendAutomatically": true
     }
    },
    {
     "keysequence": "F4",
     "actionsetting": {
      "chatText": "tarun novil kin",
      "sendAutomatically": true
     }
    }
   ]
  },
  "Druid": {
   "chatOff": [
    {
     "keysequence": "F1",
     "actionsetting": {
      "useObject": 7876,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F2",
     "actionsetting": {
      "useObject": 268,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F3",
     "actionsetting": {
      "chatText": "velna novil",
      "sendAutomatically": true
     }
    },
    {
     "keysequence": "F4",
     "actionsetting": {
      "chatText": "kresh novil hald",
      "sendAutomatically": true
     }
    },
    {
     "keysequence": "F5",
     "actionsetting": {
      "chatText": "tarun novil brisk ven",
      "sendAutomatically": true
     }
    }
   ],
   "chatOn": [
    {
     "keysequence": "F1",
     "actionsetting": {
      "useObject": 7876,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F2",
     "actionsetting": {
      "useObject": 268,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F3",
     "actionsetting": {
      "chatText": "velna novil",
      "sendAutomatically": true
     }
    },
    {
     "keysequence": "F4",
     "actionsetting": {
      "chatText": "kresh novil hald",
      "sendAutomatically": true
     }
    },
    {
     "keysequence": "F5",
     "actionsetting": {
      "chatText": "tarun novil brisk ven",
      "sendAutomatically": true
     }
    }
   ]
  },
  "Sorcerer": {
   "chatOff": [
    {
     "keysequence": "F1",
     "actionsetting": {
      "useObject": 7876,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F2",
     "actionsetting": {
      "useObject": 268,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F3",
     "actionsetting": {
      "chatText": "velna novil",
      "sendAutomatically": true
     }
    },
    {
     "keysequence": "F4",
     "actionsetting": {
      "chatText": "kresh novil zul",
      "sendAutomatically": true
     }
    },
    {
     "keysequence": "F5",
     "actionsetting": {
      "chatText": "tarun novil pyre ven",
      "sendAutomatically": true
     }
    }
   ],
   "chatOn": [
    {
     "keysequence": "F1",
     "actionsetting": {
      "useObject": 7876,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F2",
     "actionsetting": {
      "useObject": 268,
      "useType": "UseOnYourself"
     }
    },
    {
     "keysequence": "F3",
     "actionsetting": {
      "chatText": "velna novil",
      "sendAutomatically": true
     }
    },
    {
     "keysequence": "F4",
     "actionsetting": {
      "chatText": "kresh novil zul",
      "sendAutomatically": true
     }
    },
    {
     "keysequence": "F5",
     "actionsetting": {
      "chatText": "tarun novil pyre ven",
      "sendAutomatically": true
     }
    }
   ]
  }
 }
})json";

const QString GlobalShortcutsSetName = QStringLiteral("GlobalShortcuts");

// A global binding replaces a profession binding of the same key sequence.
config::THotkeySet mergeGlobalShortcuts(config::THotkeySet Set, const config::THotkeySet& GlobalShortcuts)
{
    for (const auto& mode : GlobalShortcuts)
    {
        config::THotkeyBindings& bindings = Set[mode.first];
        for (const auto& binding : mode.second)
        {
            bindings.erase(binding.first);
            bindings.emplace(binding.first, binding.second);
        }
    }
    return Set;
}

std::map<QString, config::THotkeySet> parseDefaultHotkeyTable()
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(DefaultHotkeyTable), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
    {
        throw std::runtime_error("Json parse error for global shortcuts");
    }
    const config::THotkeyOptions options = config::readHotkeyOptionsJson(document.object());
    std::map<QString, config::THotkeySet> sets = options.hotkeySets();
    const config::THotkeySet globalShortcuts = options.hotkeySet(GlobalShortcutsSetName);
    for (const QString& profession : defaultHotkeyProfessionNames())
    {
        sets[profession] = mergeGlobalShortcuts(options.hotkeySet(profession), globalShortcuts);
    }
    return sets;
}

}  // namespace

const QStringList& defaultHotkeyProfessionNames()
{
    static const QStringList names{QStringLiteral("Knight"), QStringLiteral("Paladin"), QStringLiteral("Sorcerer"),
                                   QStringLiteral("Druid")};
    return names;
}

config::THotkeySet defaultHotkeyOptions(const QString& SetName)
{
    static const std::map<QString, config::THotkeySet> sets = parseDefaultHotkeyTable();
    const auto set = sets.find(SetName);
    if (set == sets.end())
    {
        return config::THotkeyOptions::emptyHotkeySet();
    }
    return set->second;
}

}  // namespace quelm::input
