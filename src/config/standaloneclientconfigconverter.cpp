/*
 * Converts a previous client's text configuration into this client's option objects. importFile
 * reads a bounded prefix of the file, and importText splits it into lines. importLine drops blank
 * and # lines, splits the rest at " = ", and offers the key and value to a fixed chain of handlers
 * until one claims it. Handlers match keys ignoring case and fill member option structs, and
 * applyTo then copies every one of those into a TClientOptions. Lines take effect in file order:
 * later lines overwrite single settings, while open dialogs, channels, names and hotkeys
 * accumulate.
 */
#include "config/standaloneclientconfigconverter.h"

#include "config/clientoptions.h"
#include "config/defaulthotkeyoptions.h"
#include "config/iobjecttypeflagsprovider.h"

#include <QtCore/QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace quelm::config
{

namespace
{

// The name is ASCII and compared ignoring case, so "classiccontrol" matches "ClassicControl".
bool isKey(const QString& Key, const char* pName)
{
    return Key.compare(QLatin1String(pName), Qt::CaseInsensitive) == 0;
}

// Only "yes" in any letter case is true; "1", "true" or " yes" with a leading space are all false.
bool yes(const QString& Value)
{
    return Value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// A decimal integer, wide enough that no value of the file wraps before it is bounded.
long long number(const QString& Value, long long Default)
{
    // Trimmed decimal text only; anything unparseable or outside long long gives Default.
    bool parsed = false;
    const long long result = Value.trimmed().toLongLong(&parsed);
    return parsed ? result : Default;
}

// Clamps before narrowing, so for uint16_t, 70000 becomes 65535 and -5 becomes 0.
template <typename T> T bounded(long long Value)
{
    return static_cast<T>(
        std::clamp<long long>(Value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Both delimiters must enclose the value, or the list is empty. The inner text is split at every
// comma without trimming; "{}" gives one empty entry, which number() turns into its default.
QStringList list(const QString& Value, QChar Open, QChar Close)
{
    if (Value.size() < 2 || !Value.startsWith(Open) || !Value.endsWith(Close))
    {
        return {};
    }
    return Value.mid(1, Value.size() - 2).split(QLatin1Char(','));
}

// Trims, then drops the first and last characters without checking that they are quotes: "abc"
// with quotes gives abc, and anything shorter than two characters gives an empty string.
QString quoted(const QString& Value)
{
    const QString trimmed = Value.trimmed();
    return trimmed.size() < 2 ? QString() : trimmed.mid(1, trimmed.size() - 2);
}

} // namespace

// The object-type provider may be null; both places that use it check it before calling.
TStandAloneClientConfigConverter::TStandAloneClientConfigConverter(
    std::shared_ptr<const IObjectTypeFlagsProvider> pObjectTypes)
    : m_pObjectTypes(std::move(pObjectTypes)), m_pGeneralOptions(std::make_unique<TGeneralOptions>()),
      m_pMessagesOptions(std::make_unique<TMessagesOptions>()),
      m_pStatusOptions(std::make_unique<TStatusOptions>())
{
    // The previous client moved single items by default.
    m_pGeneralOptions->setDragAndDropDefaultActionIsDragAll(false);
}

TStandAloneClientConfigConverter::~TStandAloneClientConfigConverter() = default;

// A file that cannot be opened leaves every option untouched. At most MaximumFileSize bytes are
// read, and Text mode turns CRLF into LF.
void TStandAloneClientConfigConverter::importFile(const QString& Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return;
    }
    importText(QString::fromLocal8Bit(file.read(MaximumFileSize)));
}

void TStandAloneClientConfigConverter::importText(const QString& Text)
{
    for (const QString& line : Text.split(QLatin1Char('\n')))
    {
        importLine(line);
    }
}

// Lines are matched only with the exact separator " = ". "key=value" is ignored, and a value that
// itself contains " = " gives three parts and is dropped.
void TStandAloneClientConfigConverter::importLine(const QString& Line)
{
    const QString trimmed = Line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
    {
        return;
    }
    const QStringList parts = trimmed.split(QStringLiteral(" = "), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2)
    {
        return;
    }
    const TPreprocessedLine line{parts.at(0), parts.at(1)};
    using THandler = bool (TStandAloneClientConfigConverter::*)(const TPreprocessedLine&);
    // Order matters: for OpenDialogs, handleWidgets runs first and declines numbers it does not
    // know, so handlePanels still sees them. A key that no handler claims is silently ignored.
    static const THandler handlers[] = {&TStandAloneClientConfigConverter::handleGeneral,
                                        &TStandAloneClientConfigConverter::handleMessages,
                                        &TStandAloneClientConfigConverter::handleStatus,
                                        &TStandAloneClientConfigConverter::handleGraphics,
                                        &TStandAloneClientConfigConverter::handlePlayer,
                                        &TStandAloneClientConfigConverter::handleNpcTrade,
                                        &TStandAloneClientConfigConverter::handleSkillBars,
                                        &TStandAloneClientConfigConverter::handleVip,
                                        &TStandAloneClientConfigConverter::handleWidgets,
                                        &TStandAloneClientConfigConverter::handlePanels,
                                        &TStandAloneClientConfigConverter::handleChat,
                                        &TStandAloneClientConfigConverter::handleNameLists,
                                        &TStandAloneClientConfigConverter::handleHotkeys,
                                        &TStandAloneClientConfigConverter::handleMinimapZoom};
    for (const THandler handler : handlers)
    {
        if ((this->*handler)(line))
        {
            return;
        }
    }
}

// AutoChaseOff is inverted, so yes switches auto-chase off. ClassicControl picks the Classic
// scheme for yes and Legacy for anything else.
bool TStandAloneClientConfigConverter::handleGeneral(const TPreprocessedLine& Line)
{
    TGeneralOptions& general = *m_pGeneralOptions;
    if (isKey(Line.key, "ClassicControl"))
    {
        general.setControlSchemeIndex(general.findControlSchemeListModelIndex(
            yes(Line.value) ? EControlScheme::Classic : EControlScheme::Legacy));
    }
    else if (isKey(Line.key, "AutoChaseOff"))
    {
        general.setAutoChase(!yes(Line.value));
    }
    else if (isKey(Line.key, "CooldownBar"))
    {
        general.setShowCooldownBar(yes(Line.value));
    }
    else if (isKey(Line.key, "AskBeforeBuy"))
    {
        general.setAskBeforeBuyingStoreProducts(yes(Line.value));
    }
    else if (isKey(Line.key, "StayLoggedDefault"))
    {
        general.setStayLoggedInByDefault(yes(Line.value));
    }
    else
    {
        return false;
    }
    return true;
}

bool TStandAloneClientConfigConverter::handleMessages(const TPreprocessedLine& Line)
{
    using TSetter = void (TMessagesOptions::*)(bool);
    // Every key here maps one yes/no value onto one bool setter of the messages options.
    static const std::pair<const char*, TSetter> keys[] = {
        {"InfoMessages", &TMessagesOptions::setShowInfoMessagesInConsole},
        {"EventMessages", &TMessagesOptions::setShowEventMessagesInConsole},
        {"StatusMessages", &TMessagesOptions::setShowStatusMessagesInConsole},
        {"StatusMsgOfOthers", &TMessagesOptions::setShowStatusMessagesOfOthersInConsole},
        {"TimeStamps", &TMessagesOptions::setShowTimestampsInConsole},
        {"Levels", &TMessagesOptions::setShowLevelsInConsole},
        {"TextualEffects", &TMessagesOptions::setShowTextualEffects},
        {"PrivateMessages", &TMessagesOptions::setShowPrivateMessagesInGameWindow}};
    for (const auto& entry : keys)
    {
        if (isKey(Line.key, entry.first))
        {
            (m_pMessagesOptions.get()->*entry.second)(yes(Line.value));
            return true;
        }
    }
    return false;
}

bool TStandAloneClientConfigConverter::handleStatus(const TPreprocessedLine& Line)
{
    TStatusOptions& status = *m_pStatusOptions;
    if (isKey(Line.key, "CreatureInfo"))
    {
        // 0 hides everything, any positive value shows health and mana, and only 2 also shows
        // names. For example, 3 shows health but no names, and unparseable text counts as 0.
        const long long value = number(Line.value, 0);
        status.setPlayerShowName(value == 2);
        status.setCreatureShowName(value == 2);
        status.setPlayerShowHealth(value > 0);
        status.setPlayerShowMana(value > 0);
        status.setCreatureShowHealth(value > 0);
    }
    else if (isKey(Line.key, "CreatureMarks"))
    {
        status.setPlayerShowMarks(yes(Line.value));
        status.setCreatureShowMarks(yes(Line.value));
    }
    else if (isKey(Line.key, "CreaturePvPFrames"))
    {
        status.setShowFrames(yes(Line.value));
        status.setShowFramesPvp(yes(Line.value));
    }
    else if (isKey(Line.key, "CreatureIcons"))
    {
        status.setNpcShowIcon(yes(Line.value));
    }
    else
    {
        return false;
    }
    return true;
}

bool TStandAloneClientConfigConverter::handleGraphics(const TPreprocessedLine& Line)
{
    if (isKey(Line.key, "BasicBrightness"))
    {
        bool parsed = false;
        // The old value is divided by 128 and clamped to [0, 1]: 64 gives 0.5, 200 gives 1.0, and
        // negative or unparseable text gives 0.
        const double brightness = Line.value.trimmed().toDouble(&parsed);
        const double light = parsed && std::isfinite(brightness) ? brightness / 128.0 : 0.0;
        // The option is a fraction of full brightness; the old scale went beyond it.
        m_GraphicsOptions.ambientLight = static_cast<float>(std::clamp(light, 0.0, 1.0));
    }
    else if (isKey(Line.key, "ConfineFramerate"))
    {
        // Compared before it is narrowed: a limit above the range switches the limit off instead of
        // wrapping into some small limit.
        const long long limit = number(Line.value, 60);
        // A limit up to 200 is enforced with a floor of 10: 5 becomes 10 and 120 stays 120. 500
        // disables the limit and stores 200, and unparseable text uses 60.
        if (limit <= 200)
        {
            m_GraphicsOptions.frameRateLimitEnabled = true;
            m_GraphicsOptions.frameRateLimit = static_cast<uint8_t>(std::max<long long>(limit, 10));
        }
        else
        {
            m_GraphicsOptions.frameRateLimitEnabled = false;
            m_GraphicsOptions.frameRateLimit = 200;
        }
    }
    else if (isKey(Line.key, "LightEffects"))
    {
        m_GraphicsOptions.lightEffects = yes(Line.value);
    }
    else if (isKey(Line.key, "Antialiasing"))
    {
        m_GraphicsOptions.antialiasing = yes(Line.value);
    }
    else if (isKey(Line.key, "NoStretching"))
    {
        m_GraphicsOptions.gameWindowFixedSize = yes(Line.value);
    }
    else
    {
        return false;
    }
    return true;
}

bool TStandAloneClientConfigConverter::handlePlayer(const TPreprocessedLine& Line)
{
    if (isKey(Line.key, "ChaseMode"))
    {
        // Any non-zero number enables chasing; unparseable text counts as 0.
        m_PlayerOptions.chaseModeEnabled = number(Line.value, 0) != 0;
    }
    else if (isKey(Line.key, "AttackMode"))
    {
        const long long mode = number(Line.value, 0);
        // Only 1 and 3 are kept as given; every other value, including an unparseable one, becomes
        // 2.
        m_PlayerOptions.combatMode = mode == 1 || mode == 3 ? static_cast<int>(mode) : 2;
    }
    else if (!isKey(Line.key, "SecureMode"))
    {
        return false;
    }
    return true;
}

bool TStandAloneClientConfigConverter::handleNpcTrade(const TPreprocessedLine& Line)
{
    if (isKey(Line.key, "SortOrderBuy"))
    {
        const long long order = number(Line.value, 0);
        // 1 sorts by price, 2 by weight, and any other value by name.
        m_NpcTradeOptions.sortFieldWhenBuying = order == 1   ? ENpcTradeSortField::Price
                                                : order == 2 ? ENpcTradeSortField::Weight
                                                             : ENpcTradeSortField::Name;
    }
    else if (isKey(Line.key, "SortOrderSell"))
    {
        // Unparseable text defaults to 2 and so sorts by amount, as does any value other than 0 or
        // 1.
        const long long order = number(Line.value, 2);
        m_NpcTradeOptions.sortFieldWhenSelling = order == 0   ? ENpcTradeSortField::Name
                                                 : order == 1 ? ENpcTradeSortField::Price
                                                              : ENpcTradeSortField::Amount;
    }
    else if (isKey(Line.key, "SellEquipped"))
    {
        m_NpcTradeOptions.allowSellingEquippedItems = yes(Line.value);
    }
    else if (isKey(Line.key, "IgnoreCapacity"))
    {
        m_NpcTradeOptions.ignoreCapacityWhenBuying = yes(Line.value);
    }
    else if (isKey(Line.key, "BuyWithBackpacks"))
    {
        m_NpcTradeOptions.purchaseShoppingBagWhenBuying = yes(Line.value);
    }
    else
    {
        return false;
    }
    return true;
}

bool TStandAloneClientConfigConverter::handleSkillBars(const TPreprocessedLine& Line)
{
    static const std::pair<const char*, int> singleBars[] = {
        {"ExperienceBar", skillcode::Experience},
        {"LevelBar", skillcode::Level},
        {"StaminaBar", skillcode::Stamina},
        {"MagLevelBar", skillcode::MagicLevel},
        {"OfflineTrainingBar", skillcode::OfflineTraining}};
    for (const auto& bar : singleBars)
    {
        if (isKey(Line.key, bar.first))
        {
            // A single bar is only ever hidden here: yes leaves the set unchanged and does not
            // remove an earlier entry.
            if (!yes(Line.value))
            {
                m_SkillsWidgetOptions.invisibleProgressBars.insert(bar.second);
            }
            return true;
        }
    }
    if (!isKey(Line.key, "SkillBars"))
    {
        return false;
    }
    // The previous client listed the visible fighting skills by position.
    static const std::array<int, 7> fightingSkills = {skillcode::FistFighting,     skillcode::ClubFighting,
                                                      skillcode::SwordFighting,    skillcode::AxeFighting,
                                                      skillcode::DistanceFighting, skillcode::Shielding,
                                                      skillcode::Fishing};
    // The listed positions are visible and every unlisted one is hidden. For example, {0,2} hides
    // all but the first and third fighting skills, and a value without braces hides all seven.
    std::array<bool, 7> visible{};
    for (const QString& entry : list(Line.value, QLatin1Char('{'), QLatin1Char('}')))
    {
        const long long position = number(entry, -1);
        if (position >= 0 && position < static_cast<long long>(visible.size()))
        {
            visible[static_cast<std::size_t>(position)] = true;
        }
    }
    for (std::size_t position = 0; position < visible.size(); ++position)
    {
        if (!visible[position])
        {
            m_SkillsWidgetOptions.invisibleProgressBars.insert(fightingSkills[position]);
        }
    }
    return true;
}

bool TStandAloneClientConfigConverter::handleVip(const TPreprocessedLine& Line)
{
    if (isKey(Line.key, "BuddySortmethods"))
    {
        // The previous order is replaced, and only entries from 0 to 2 are kept, in file order.
        m_VipWidgetOptions.vipSortOrder.clear();
        for (const QString& entry : list(Line.value, QLatin1Char('('), QLatin1Char(')')))
        {
            const long long key = number(entry, -1);
            if (key >= 0 && key <= 2)
            {
                m_VipWidgetOptions.vipSortOrder.push_back(static_cast<EVipSortKey>(key));
            }
        }
    }
    else if (isKey(Line.key, "BuddyHideOffline"))
    {
        m_VipWidgetOptions.hideOfflineVips = yes(Line.value);
    }
    else if (!isKey(Line.key, "buddy"))
    {
        // A key of "buddy" is claimed with no effect, while other keys pass on to later handlers.
        return false;
    }
    return true;
}

bool TStandAloneClientConfigConverter::handleWidgets(const TPreprocessedLine& Line)
{
    if (!isKey(Line.key, "OpenDialogs"))
    {
        return false;
    }
    std::optional<ESidebarWidget> widget;
    // Numbers not listed return false so that handlePanels can claim the same line.
    switch (number(Line.value, 0))
    {
    case 6:
        widget = ESidebarWidget::Skills;
        break;
    case 7:
        widget = ESidebarWidget::BattleList;
        break;
    case 9:
        widget = ESidebarWidget::Vip;
        break;
    case 13:
        widget = ESidebarWidget::UnjustifiedPoints;
        break;
    default:
        return false;
    }
    auto& sidebars = m_SidebarWidgetsManagerOptions.openWidgetsOrderPerSidebar;
    // The first sidebar is created on demand, and each widget is appended to it in file order,
    // duplicates included.
    if (sidebars.empty())
    {
        sidebars.emplace_back();
    }
    sidebars.front().push_back(*widget);
    return true;
}

bool TStandAloneClientConfigConverter::handlePanels(const TPreprocessedLine& Line)
{
    if (!isKey(Line.key, "OpenDialogs"))
    {
        return false;
    }
    ESidebarPanel panel = ESidebarPanel::InventoryStatus;
    // 1 and 2 both open the inventory panel, and 2 also minimises the inventory. Other numbers are
    // not claimed and the line is dropped, while a repeated line appends the panel again.
    switch (number(Line.value, 0))
    {
    case 1:
        break;
    case 2:
        m_PlayerOptions.minimizeInventory = true;
        break;
    case 3:
        panel = ESidebarPanel::Minimap;
        break;
    case 4:
        panel = ESidebarPanel::HitpointManabar;
        break;
    case 5:
        panel = ESidebarPanel::Buttons;
        break;
    default:
        return false;
    }
    m_SidebarPanelsManagerOptions.panelsOrder.push_back(panel);
    return true;
}

bool TStandAloneClientConfigConverter::handleChat(const TPreprocessedLine& Line)
{
    if (!isKey(Line.key, "OpenChannel"))
    {
        return false;
    }
    // Unparseable text defaults to 10, which falls outside 0–9 and is rejected.
    const long long channel = number(Line.value, 10);
    if (channel < 0 || channel > 9)
    {
        return false;
    }
    m_ChatOptions.openChannels.push_back(static_cast<uint16_t>(channel));
    return true;
}

bool TStandAloneClientConfigConverter::handleNameLists(const TPreprocessedLine& Line)
{
    QStringList* names = nullptr;
    if (isKey(Line.key, "White"))
    {
        names = &m_WhiteBlacklistOptions.whitelistedNames;
    }
    else if (isKey(Line.key, "Ignore"))
    {
        names = &m_WhiteBlacklistOptions.blacklistedNames;
    }
    else
    {
        return false;
    }
    // Names are appended to any from earlier lines, with their first and last characters stripped
    // by quoted().
    for (const QString& entry : list(Line.value, QLatin1Char('{'), QLatin1Char('}')))
    {
        names->append(quoted(entry));
    }
    return true;
}

bool TStandAloneClientConfigConverter::handleHotkeys(const TPreprocessedLine& Line)
{
    if (isKey(Line.key, "HotkeyActivePreset"))
    {
        m_HotkeyOptions.setCurrentHotkeySetName(quoted(Line.value));
        return true;
    }
    if (isKey(Line.key, "AutoSwitchPreset"))
    {
        m_HotkeyOptions.setAutoSwitchHotkeyPreset(yes(Line.value));
        return true;
    }
    if (isKey(Line.key, "HotkeyPreset"))
    {
        return importHotkey(list(Line.value, QLatin1Char('('), QLatin1Char(')')));
    }
    if (isKey(Line.key, "Hotkey"))
    {
        // The form of the default set: a preset line without the set name.
        QStringList entries = list(Line.value, QLatin1Char('('), QLatin1Char(')'));
        // The added quotes let quoted() strip the name back to Default, as for a preset line.
        entries.prepend(QStringLiteral("\"Default\""));
        return importHotkey(entries);
    }
    return false;
}

// Use modes 1 to 3 map directly. Any other mode falls back to the object's multiuse flag, and a
// null provider or an unknown object gives plain Use.
EHotkeyUseType TStandAloneClientConfigConverter::useTypeFor(long long UseMode, uint16_t ObjectTypeId) const
{
    switch (UseMode)
    {
    case 1:
        return EHotkeyUseType::UseOnTarget;
    case 2:
        return EHotkeyUseType::UseOnYourself;
    case 3:
        return EHotkeyUseType::Equip;
    default:
        break;
    }
    // An object the appearance data does not know (0 included) is simply used.
    const auto flags = m_pObjectTypes ? m_pObjectTypes->objectTypeFlags(ObjectTypeId) : std::nullopt;
    return flags && flags->multiuse ? EHotkeyUseType::SelectUseTarget : EHotkeyUseType::Use;
}

bool TStandAloneClientConfigConverter::importHotkey(const QStringList& Entries)
{
    // The six entries are set name, key number, text, object type, liquid and use mode; any other
    // count rejects the line.
    if (Entries.size() != 6)
    {
        return false;
    }
    const QString setName = quoted(Entries.at(0));

    QKeySequence keySequence;
    const long long keyNumber = number(Entries.at(1), 99);
    // Each band of 12 numbers is one modifier row: 0–11 are F1–F12, 12–23 are Shift+F1–F12, and
    // 24–35 are Ctrl+F1–F12. For example, 13 gives Shift+F2, and numbers outside these bands leave
    // the sequence empty, so the hotkey is rejected.
    if (keyNumber >= 0 && keyNumber <= 11)
    {
        keySequence = QKeySequence(QStringLiteral("F%1").arg(keyNumber + 1));
    }
    else if (keyNumber >= 12 && keyNumber <= 23)
    {
        keySequence = QKeySequence(QStringLiteral("Shift+F%1").arg(keyNumber - 11));
    }
    else if (keyNumber >= 24 && keyNumber <= 35)
    {
        keySequence = QKeySequence(QStringLiteral("Ctrl+F%1").arg(keyNumber - 23));
    }

    QString text = quoted(Entries.at(2));
    // Escaped quotes and \n are unescaped first, so a text ending in an escaped newline, such as
    // hi\n, becomes hi and is sent automatically.
    text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    bool sendAutomatically = false;
    if (text.endsWith(QLatin1Char('\n')))
    {
        text.chop(1);
        sendAutomatically = true;
    }
    // The option file refuses longer texts on load; importing one would make the options unreadable.
    if (text.size() > THotkeyActionSetting::MaximumChatTextLength)
    {
        return false;
    }

    const uint16_t objectTypeId = bounded<uint16_t>(number(Entries.at(3), 0));
    const long long useMode = number(Entries.at(5), 99);

    THotkeyActionSetting setting;
    // A text takes precedence over an object, and an object type of 0 means no object is set.
    if (!text.isEmpty())
    {
        setting.setChatText(text);
        setting.setSendAutomatically(sendAutomatically);
    }
    else if (objectTypeId != 0)
    {
        setting.setUseType(useTypeFor(useMode, objectTypeId));
        setting.setUseObject(objectTypeId);
        const auto flags = m_pObjectTypes ? m_pObjectTypes->objectTypeFlags(objectTypeId) : std::nullopt;
        if (flags && flags->isLiquid)
        {
            // A liquid type is set only for objects the provider marks as liquid, clamped to 8
            // bits.
            setting.setLiquidType(bounded<uint8_t>(number(Entries.at(4), 0)));
        }
    }

    if (keySequence.isEmpty() || setting.isEmpty())
    {
        return false;
    }
    // A set seen for the first time is seeded with the default hotkeys before the imported key is
    // added to it.
    if (m_HotkeyOptions.hotkeySets().count(setName) == 0)
    {
        m_HotkeyOptions.replaceHotkeySet(
            setName, quelm::input::defaultHotkeyOptions(QStringLiteral("GlobalShortcuts")));
    }
    // The same binding goes into both chat modes, so the key acts alike with chat on or off.
    m_HotkeyOptions.setHotkey(setName, THotkeyOptions::ChatModeOff, keySequence, setting);
    m_HotkeyOptions.setHotkey(setName, THotkeyOptions::ChatModeOn, keySequence, setting);
    return true;
}

bool TStandAloneClientConfigConverter::handleMinimapZoom(const TPreprocessedLine& Line)
{
    if (!isKey(Line.key, "AutomapZoom"))
    {
        return false;
    }
    const long long zoom = number(Line.value, 0);
    // A zoom of 0 or less has no logarithm: the zoom stays as it is.
    if (zoom > 0)
    {
        // level = log2(zoom) - 1, clamped to [-1, 2]. For example, 1 gives -1, 2 gives 0, 8 gives
        // 2, and 16 gives 3, which is clamped to 2.
        const double level = std::log2(static_cast<double>(zoom)) - 1.0;
        m_GameWindowOptions.minimapZoomLevel = static_cast<float>(std::clamp(level, -1.0, 2.0));
    }
    // The line is claimed even when the zoom is 0 or negative and nothing changes.
    return true;
}

// Copies every collected option object, touched or not, so untouched ones reach Options with their
// defaults; this is const and can be called after any number of imports.
void TStandAloneClientConfigConverter::applyTo(TClientOptions& Options) const
{
    Options.setGeneralOptions(*m_pGeneralOptions);
    Options.setMessagesOptions(*m_pMessagesOptions);
    Options.setStatusOptions(*m_pStatusOptions);
    Options.setGraphicsOptions(m_GraphicsOptions);
    Options.setPlayerOptions(m_PlayerOptions);
    Options.setNpcTradeOptions(m_NpcTradeOptions);
    Options.setSkillsWidgetOptions(m_SkillsWidgetOptions);
    Options.setVipWidgetOptions(m_VipWidgetOptions);
    Options.setBattleListWidgetOptions(m_BattleListWidgetOptions);
    Options.setSidebarWidgetsManagerOptions(m_SidebarWidgetsManagerOptions);
    Options.setSidebarPanelsManagerOptions(m_SidebarPanelsManagerOptions);
    Options.setChatOptions(m_ChatOptions);
    Options.setWhiteBlacklistOptions(m_WhiteBlacklistOptions);
    Options.setHotkeyOptions(m_HotkeyOptions);
    Options.setGameWindowOptions(m_GameWindowOptions);
}

} // namespace quelm::config
