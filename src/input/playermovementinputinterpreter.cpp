/*
 * Decides which movement and turn directions the held keys ask for. Each direction has a key list
 * that starts with built-in keys and gains the single-key bindings of the movement actions in the
 * current hotkey set and chat mode. All lists are joined, in direction order, into one movement
 * list. Going needs a direction key held and no key of ModifierKeys, while turning needs one plus
 * held modifiers that are enabled for turning. Whenever the options or chat mode change, the lists
 * are rebuilt and the keyboard storage is told which keys to track.
 */
#include "input/playermovementinputinterpreter.h"

#include "config/clientoptions.h"
#include "input/ichatmodesource.h"
#include "input/keyboardstatusstorage.h"

#include <algorithm>

namespace quelm::input
{

namespace
{

using TDirectionKeys =
    std::array<std::vector<TKeyboardKey>, TPlayerMovementInputInterpreter::DirectionListCount>;

TDirectionKeys builtInDirectionKeys()
{
    // Each arrow key is listed with both values of the key's flag, and the four diagonal keys only
    // with true. The lists follow EDirectionList, so Home is north-west and PageDown south-east.
    return {{
        {{Qt::Key_Left, false}, {Qt::Key_Left, true}},
        {{Qt::Key_Right, false}, {Qt::Key_Right, true}},
        {{Qt::Key_Up, false}, {Qt::Key_Up, true}},
        {{Qt::Key_Down, false}, {Qt::Key_Down, true}},
        {{Qt::Key_Home, true}},
        {{Qt::Key_PageUp, true}},
        {{Qt::Key_End, true}},
        {{Qt::Key_PageDown, true}},
    }};
}

struct TMovementAction
{
    const char* name;
    TPlayerMovementInputInterpreter::EDirectionList list;
};

// In the order in which a binding's action name is compared.
constexpr TMovementAction MovementActions[] = {
    {"GoNorth", TPlayerMovementInputInterpreter::ListNorth},
    {"GoWest", TPlayerMovementInputInterpreter::ListWest},
    {"GoSouth", TPlayerMovementInputInterpreter::ListSouth},
    {"GoEast", TPlayerMovementInputInterpreter::ListEast},
    {"GoNorthWest", TPlayerMovementInputInterpreter::ListNorthWest},
    {"GoNorthEast", TPlayerMovementInputInterpreter::ListNorthEast},
    {"GoSouthWest", TPlayerMovementInputInterpreter::ListSouthWest},
    {"GoSouthEast", TPlayerMovementInputInterpreter::ListSouthEast},
};

} // namespace

TPlayerMovementInputInterpreter::TPlayerMovementInputInterpreter(
    std::shared_ptr<TKeyboardStatusStorage> pKeyboardStatusStorage,
    std::shared_ptr<config::TClientOptions> pOptions, std::shared_ptr<IChatModeSource> pChatModeManager)
    : m_pKeyboardStatusStorage(std::move(pKeyboardStatusStorage)), m_pOptions(std::move(pOptions)),
      m_pChatModeManager(std::move(pChatModeManager)), m_DirectionKeys(builtInDirectionKeys())
{
    // The built-in keys are known even without an options or chat-mode source; in that case the
    // tracked keys are never set.
    for (const auto& Keys : m_DirectionKeys)
    {
        m_AllMovementKeys.insert(m_AllMovementKeys.end(), Keys.begin(), Keys.end());
    }
    // Both sources must exist, because onHotkeyOptionsChanged reads the options without a check;
    // the chat-mode signal uses the same rebuild.
    if (m_pOptions && m_pChatModeManager)
    {
        connect(m_pOptions.get(), &config::TClientOptions::hotkeyOptionsChanged, this,
                &TPlayerMovementInputInterpreter::onHotkeyOptionsChanged);
        connect(m_pChatModeManager.get(), &IChatModeSource::chatModeChanged, this,
                &TPlayerMovementInputInterpreter::onHotkeyOptionsChanged);
        // Applies the current bindings right away instead of waiting for the first change.
        onHotkeyOptionsChanged();
    }
}

TPlayerMovementInputInterpreter::~TPlayerMovementInputInterpreter() = default;

bool TPlayerMovementInputInterpreter::isAnyMovementKeyActive() const
{
    const bool AnyHeld =
        std::any_of(m_AllMovementKeys.begin(), m_AllMovementKeys.end(),
                    [this](const TKeyboardKey& Key) { return m_pKeyboardStatusStorage->isKeyPressed(Key); });
    // Unlike the single-direction queries, any held movement key counts here, not only the one
    // getFirstPressedKey picks.
    return AnyHeld && !isModifierHeld();
}

bool TPlayerMovementInputInterpreter::isGoNorthActive() const
{
    return isGoActive(ListNorth);
}

bool TPlayerMovementInputInterpreter::isGoEastActive() const
{
    return isGoActive(ListEast);
}

bool TPlayerMovementInputInterpreter::isGoSouthActive() const
{
    return isGoActive(ListSouth);
}

bool TPlayerMovementInputInterpreter::isGoWestActive() const
{
    return isGoActive(ListWest);
}

bool TPlayerMovementInputInterpreter::isGoNorthEastActive() const
{
    return isGoActive(ListNorthEast);
}

bool TPlayerMovementInputInterpreter::isGoSouthEastActive() const
{
    return isGoActive(ListSouthEast);
}

bool TPlayerMovementInputInterpreter::isGoSouthWestActive() const
{
    return isGoActive(ListSouthWest);
}

bool TPlayerMovementInputInterpreter::isGoNorthWestActive() const
{
    return isGoActive(ListNorthWest);
}

bool TPlayerMovementInputInterpreter::isRotateNorthActive() const
{
    return isRotateActive(ListNorth);
}

bool TPlayerMovementInputInterpreter::isRotateEastActive() const
{
    return isRotateActive(ListEast);
}

bool TPlayerMovementInputInterpreter::isRotateSouthActive() const
{
    return isRotateActive(ListSouth);
}

bool TPlayerMovementInputInterpreter::isRotateWestActive() const
{
    return isRotateActive(ListWest);
}

void TPlayerMovementInputInterpreter::onHotkeyOptionsChanged()
{
    // Starting again from the built-in keys drops the bindings of the previous set or chat mode.
    m_DirectionKeys = builtInDirectionKeys();
    const config::THotkeyOptions& HotkeyOptions = m_pOptions->hotkeyOptions();
    const auto Set = HotkeyOptions.hotkeySets().find(HotkeyOptions.currentHotkeySetName());
    if (Set != HotkeyOptions.hotkeySets().end())
    {
        const bool ChatOn = m_pChatModeManager && m_pChatModeManager->isChatModeOn();
        const auto Bindings = Set->second.find(ChatOn ? config::THotkeyOptions::ChatModeOn
                                                      : config::THotkeyOptions::ChatModeOff);
        if (Bindings != Set->second.end())
        {
            for (const auto& [Sequence, Setting] : Bindings->second)
            {
                // Only bindings with an action and exactly one key in the sequence become movement
                // keys.
                if (Setting.action().isEmpty() || Sequence.count() != 1)
                {
                    continue;
                }
                for (const TMovementAction& Action : MovementActions)
                {
                    if (Setting.action() == QLatin1String(Action.name))
                    {
                        // Bound keys are added with the flag false, after the built-in keys of
                        // that direction.
                        m_DirectionKeys[Action.list].push_back({Sequence[0], false});
                        // The action names are all different, so once one matches the search
                        // stops.
                        break;
                    }
                }
            }
        }
    }
    m_AllMovementKeys.clear();
    for (const auto& Keys : m_DirectionKeys)
    {
        m_AllMovementKeys.insert(m_AllMovementKeys.end(), Keys.begin(), Keys.end());
    }
    // The storage tracks the movement keys plus each modifier enabled for turning; a modifier that
    // is turned off is not added here.
    std::vector<TKeyboardKey> Tracked = m_AllMovementKeys;
    const config::TGeneralOptions* pGeneral = m_pOptions->generalOptions();
    if (pGeneral->rotateWithCtrl())
    {
        Tracked.push_back({Qt::Key_Control, false});
    }
    if (pGeneral->rotateWithShift())
    {
        Tracked.push_back({Qt::Key_Shift, false});
    }
    if (pGeneral->rotateWithAlt())
    {
        Tracked.push_back({Qt::Key_Alt, false});
    }
    m_pKeyboardStatusStorage->setTrackedKeys(Tracked);
}

bool TPlayerMovementInputInterpreter::isModifierHeld() const
{
    return std::any_of(ModifierKeys.begin(), ModifierKeys.end(),
                       [this](const TKeyboardKey& Key)
                       { return m_pKeyboardStatusStorage->isKeyPressed(Key); });
}

bool TPlayerMovementInputInterpreter::isHeldKeyIn(EDirectionList List) const
{
    // Only the key that getFirstPressedKey returns from the whole movement list is tested, so a
    // direction is active only when that key is in its own list.
    const auto Held = m_pKeyboardStatusStorage->getFirstPressedKey(m_AllMovementKeys);
    const auto& Keys = m_DirectionKeys[List];
    return Held && std::find(Keys.begin(), Keys.end(), *Held) != Keys.end();
}

bool TPlayerMovementInputInterpreter::isGoActive(EDirectionList List) const
{
    return isHeldKeyIn(List) && !isModifierHeld();
}

bool TPlayerMovementInputInterpreter::isRotateActive(EDirectionList List) const
{
    // Turning does not consult ModifierKeys; instead the held modifiers must pass the turn test.
    return isHeldKeyIn(List) && passesTurnModifierTest();
}

bool TPlayerMovementInputInterpreter::passesTurnModifierTest() const
{
    if (!m_pOptions)
    {
        return false;
    }
    const config::TGeneralOptions* pGeneral = m_pOptions->generalOptions();
    const bool Control = m_pKeyboardStatusStorage->isKeyPressed({Qt::Key_Control, false});
    const bool Shift = m_pKeyboardStatusStorage->isKeyPressed({Qt::Key_Shift, false});
    const bool Alt = m_pKeyboardStatusStorage->isKeyPressed({Qt::Key_Alt, false});
    // Any held modifier whose turn option is off fails the test. Ctrl and Shift held with only
    // Ctrl enabled give false, Ctrl alone with it enabled gives true, and no modifier at all gives
    // false.
    if ((Control && !pGeneral->rotateWithCtrl()) || (Shift && !pGeneral->rotateWithShift()) ||
        (Alt && !pGeneral->rotateWithAlt()))
    {
        return false;
    }
    return Control || Shift || Alt;
}

} // namespace quelm::input
