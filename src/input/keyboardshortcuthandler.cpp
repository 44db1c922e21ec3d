/*
 * Maps key sequences of the current hotkey set to game actions and switches between sets. The
 * constructor seeds default sets when none exist, then calls onHotkeyOptionsChanged. That slot
 * rebuilds m_ActiveBindings for the current set and chat mode and gives the same sequences to the
 * event filter; both an options change and a chat mode change rerun it. onShortcutPressed looks a
 * sequence up, builds its action with gameActionFor and publishes it, limiting auto-repeats per
 * sequence. Every set switch ends in makeCurrentAndAnnounce, which writes the new current name
 * back into the options and publishes the announcement.
 */
#include "input/keyboardshortcuthandler.h"

#include "config/clientoptions.h"
#include "config/defaulthotkeyoptions.h"
#include "gamemodel/defaultmessagecolor.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionsetcurrentchatchannelinputtext.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactiontrytoequip.h"
#include "gamemodel/gameactiontrytoswitchhotkeyset.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/gameactionuseontarget.h"
#include "gamemodel/gameactionuseonyourself.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamemodel/locationunknowncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "input/hotkeyactions.h"
#include "input/ichatmodesource.h"
#include "input/keyboardshortcuthandlereventfilter.h"
#include "shared/iclockservice.h"

#include <QtCore/QDebug>

namespace quelm::input
{

namespace
{

// Message type given to the text message that announces a set switch.
constexpr std::int32_t HotkeyPresetSwitchedMessageType = 132;

} // namespace

TKeyboardShortcutHandler::TKeyboardShortcutHandler(std::shared_ptr<config::TClientOptions> pOptions,
                                                   std::shared_ptr<IChatModeSource> pChatModeManager,
                                                   std::shared_ptr<::shared::IClockService> pClock)
    : m_pEventFilter(new TKeyboardShortcutHandlerEventFilter(this)), m_pOptions(std::move(pOptions)),
      m_pChatModeManager(std::move(pChatModeManager)), m_pClock(std::move(pClock))
{
    // Defaults are seeded only when the set list is empty, so sets the user already has are never
    // overwritten; each profession gets its default set, and Knight becomes the first current set.
    if (m_pOptions->hotkeyOptions().hotkeySets().empty())
    {
        // A copy of the options is edited and then written back whole with setHotkeyOptions.
        config::THotkeyOptions Hotkeys = m_pOptions->hotkeyOptions();
        for (const QString& Profession : defaultHotkeyProfessionNames())
        {
            Hotkeys.replaceHotkeySet(Profession, defaultHotkeyOptions(Profession));
        }
        Hotkeys.setCurrentHotkeySetName("Knight");
        m_pOptions->setHotkeyOptions(Hotkeys);
    }
    // The chat mode signal reuses the same slot because the active bindings depend on both the
    // current set and whether chat is on.
    connect(m_pOptions.get(), &config::TClientOptions::hotkeyOptionsChanged, this,
            &TKeyboardShortcutHandler::onHotkeyOptionsChanged);
    if (m_pChatModeManager)
    {
        connect(m_pChatModeManager.get(), &IChatModeSource::chatModeChanged, this,
                &TKeyboardShortcutHandler::onHotkeyOptionsChanged);
    }
    // Run once here so the filter knows the bound sequences before any change signal arrives.
    onHotkeyOptionsChanged();
}

TKeyboardShortcutHandler::~TKeyboardShortcutHandler() = default;

void TKeyboardShortcutHandler::handleGameAction(std::shared_ptr<IGameAction> pGameAction)
{
    // A null action is ignored; types other than the three switch actions fall through the default
    // branch untouched.
    if (!pGameAction)
    {
        return;
    }
    switch (pGameAction->getType())
    {
    case GameActionTryToSwitchHotkeySet:
        // The cast guards against a type tag that does not match the class; on a mismatch nothing
        // happens.
        if (const auto pSwitch = std::dynamic_pointer_cast<TGameActionTryToSwitchHotkeySet>(pGameAction))
        {
            // Any nonzero show-status value counts as true.
            switchToHotkeySet(pSwitch->getHotkeySetName(), pSwitch->getShowStatus() != 0);
        }
        break;
    case GameActionNextHotkeyPreset:
        switchToNextHotkeySet();
        break;
    case GameActionPreviousHotkeyPreset:
        switchToPreviousHotkeySet();
        break;
    default:
        break;
    }
}

void TKeyboardShortcutHandler::switchToHotkeySet(const QString& Name, bool ShowStatus)
{
    const config::THotkeyOptions& Hotkeys = m_pOptions->hotkeyOptions();
    // Switching by name is skipped when automatic switching is off, when no set has that name, or
    // when it is already current; next and previous do not check the automatic switch flag.
    if (!Hotkeys.autoSwitchHotkeyPreset() || Hotkeys.hotkeySets().count(Name) == 0 ||
        Name == Hotkeys.currentHotkeySetName())
    {
        return;
    }
    makeCurrentAndAnnounce(Name, ShowStatus);
}

void TKeyboardShortcutHandler::switchToNextHotkeySet()
{
    switchByOffset(true);
}

void TKeyboardShortcutHandler::switchToPreviousHotkeySet()
{
    switchByOffset(false);
}

void TKeyboardShortcutHandler::onHotkeyOptionsChanged()
{
    // Bindings are rebuilt from scratch, so a sequence removed from the set stops working at once.
    m_ActiveBindings.clear();
    const config::THotkeyOptions& Hotkeys = m_pOptions->hotkeyOptions();
    const auto Set = Hotkeys.hotkeySets().find(Hotkeys.currentHotkeySetName());
    std::set<QKeySequence> Sequences;
    if (Set != Hotkeys.hotkeySets().end())
    {
        // Each set holds two binding maps keyed by chat mode; a missing chat mode source counts as
        // chat off.
        const bool ChatOn = m_pChatModeManager && m_pChatModeManager->isChatModeOn();
        const auto Bindings = Set->second.find(ChatOn);
        // A set with no bindings for this mode leaves the filter an empty sequence set, and the
        // filter then passes every key on.
        if (Bindings != Set->second.end())
        {
            for (const auto& [Sequence, Setting] : Bindings->second)
            {
                m_ActiveBindings.emplace(Sequence, Setting);
                Sequences.insert(Sequence);
            }
        }
    }
    m_pEventFilter->setKeySequences(std::move(Sequences));
}

void TKeyboardShortcutHandler::onShortcutPressed(const QKeySequence& KeySequence, bool IsAutoRepeat)
{
    // Only sequences of the active bindings produce an action; any other sequence is dropped
    // silently.
    const auto Binding = m_ActiveBindings.find(KeySequence);
    if (Binding == m_ActiveBindings.end())
    {
        return;
    }
    const std::shared_ptr<IGameAction> pAction = gameActionFor(Binding->second);
    if (!pAction)
    {
        return;
    }
    // A first press always publishes; an auto-repeat goes through only for action types that have
    // a repeat interval, at most once per interval per sequence.
    if (IsAutoRepeat)
    {
        const std::optional<qint64> Interval = hotkeyAutoRepeatIntervalMilliseconds(pAction->getType());
        if (!Interval)
        {
            return;
        }
        const qint64 Now = m_pClock->getElapsedMilliseconds();
        const auto Last = m_LastRepeatTimes.find(KeySequence);
        // Example: interval 200, last repeat at 1000; a repeat at 1150 is dropped, one at 1200
        // publishes and becomes the new last time. A sequence with no recorded time passes.
        if (Last != m_LastRepeatTimes.end() && Now < Last->second + *Interval)
        {
            return;
        }
        // Only repeats record a time, so a fresh press does not delay the repeats that follow it.
        m_LastRepeatTimes[KeySequence] = Now;
    }
    emit publishGameAction(pAction);
}

std::shared_ptr<IGameAction>
TKeyboardShortcutHandler::gameActionFor(const config::THotkeyActionSetting& Setting) const
{
    // Order of precedence: chat text first, then an object use when no action name is set, then a
    // named action from the static table.
    if (!Setting.chatText().isEmpty())
    {
        // The second argument is 1 when the text should be sent automatically, else 0.
        return std::make_shared<TGameActionSetCurrentChatChannelInputText>(
            Setting.chatText(), Setting.sendAutomatically() ? 1 : 0);
    }
    if (Setting.action().isEmpty())
    {
        // An object id of 0 means no object is bound, so no action results.
        if (Setting.useObject() == 0)
        {
            return nullptr;
        }
        std::shared_ptr<IGameActionContext> pObject;
        if (Setting.hasLiquidType())
        {
            pObject = std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(Setting.useObject(),
                                                                                    Setting.liquidType());
        }
        else
        {
            pObject = std::make_shared<TObjectApperanceTypeGameActionContext>(Setting.useObject());
        }
        // Hotkey uses carry no map position, so every object use gets an unknown location.
        const auto pLocation = std::make_shared<TLocationUnknownContext>();
        switch (Setting.useType())
        {
        case config::EHotkeyUseType::Use:
            return std::make_shared<TGameActionUse>(pLocation, pObject);
        case config::EHotkeyUseType::UseOnYourself:
            return std::make_shared<TGameActionUseOnYourself>(pLocation, pObject);
        case config::EHotkeyUseType::UseOnTarget:
            return std::make_shared<TGameActionUseOnTarget>(pLocation, pObject);
        case config::EHotkeyUseType::SelectUseTarget:
            return std::make_shared<TGameActionUseWith>(pLocation, pObject);
        // Equip identifies the item by an object type key instead of the context built above.
        case config::EHotkeyUseType::Equip:
        {
            container::TObjectTypeKey Key;
            Key.appearanceTypeID = Setting.useObject();
            Key.withLiquid = Setting.hasLiquidType() ? 1 : 0;
            Key.liquidType = Setting.liquidType();
            return std::make_shared<TGameActionTryToEquip>(Key);
        }
        // An unrecognised use type yields no action.
        default:
            return nullptr;
        }
    }
    // The named action returned is the instance stored in the table, so every press of that hotkey
    // publishes the same object; an unknown name yields null.
    const auto& Table = staticHotkeyActionTable();
    const auto Found = Table.find(Setting.action());
    return Found == Table.end() ? nullptr : Found->second;
}

void TKeyboardShortcutHandler::switchByOffset(bool Next)
{
    const config::THotkeyOptions& Hotkeys = m_pOptions->hotkeyOptions();
    const QStringList Names = Hotkeys.hotkeySetNames();
    const quint32 Count = quint32(Names.size());
    // With no set at all there is nothing to switch to (and the modulo would divide by zero).
    if (Count == 0)
    {
        return;
    }
    const quint32 Index = quint32(Names.indexOf(Hotkeys.currentHotkeySetName()));
    // Adding Count before subtracting keeps the unsigned index from wrapping: with 4 sets at index
    // 0, previous gives (0+4-1)%4 = 3. An unknown current name makes indexOf return -1, which as
    // quint32 plus 1 wraps to 0, so next starts at the first set.
    const quint32 NewIndex = Next ? (Index + 1) % Count : (Index + Count - 1) % Count;
    // Stepping through the list always shows the status line.
    makeCurrentAndAnnounce(Names.at(int(NewIndex)), true);
}

void TKeyboardShortcutHandler::makeCurrentAndAnnounce(const QString& Name, bool ShowStatus)
{
    // The current name is stored before the announcement is published, so listeners see the switch
    // already done.
    config::THotkeyOptions Hotkeys = m_pOptions->hotkeyOptions();
    Hotkeys.setCurrentHotkeySetName(Name);
    m_pOptions->setHotkeyOptions(Hotkeys);
    // Without a catalogue entry the text id stands alone and has no place for the name.
    const QString Text = qtTrId("hotkey_preset_switched");
    // Field width 0 with a space fill inserts the name without padding.
    const QString Announcement =
        Text.contains(QLatin1String("%1")) ? Text.arg(Name, 0, QLatin1Char(' ')) : Text;
    // The status line is optional; the text message is published on every switch.
    if (ShowStatus)
    {
        emit publishGameAction(
            std::make_shared<TGameActionSetStatusLine>(Announcement, defaultMessageColor()));
    }
    emit publishGameAction(std::make_shared<TGameActionAddTextMessage>(HotkeyPresetSwitchedMessageType,
                                                                       Announcement, defaultMessageColor()));
}

} // namespace quelm::input
