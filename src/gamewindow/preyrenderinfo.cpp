/*
 * Presents one prey slot to QML: turns its state, timers, bonus and monster into texts, bar
 * fractions and icons. Change signals from the slot data are noted per target and delivered
 * through a refresh gate, so a burst raises each notify signal or handler once. Clicks become
 * either requests to the dialog controller for rerolls that need confirming, or direct game
 * actions for choosing a listed monster and opening the store. It also owns the list-reroll
 * entries, rebuilt whenever the slot's monster list changes.
 */
#include "gamewindow/preyrenderinfo.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "appearances/outfitappearanceinstance.h"
#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "gamemodel/gameactionselectpreymonsterfromlist.h"
#include "gamewindow/listrerollentryinfo.h"
#include "gamewindow/numbertexts.h"
#include "prey/preydata.h"

#include <QtQml/QQmlEngine>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace quelm::gamewindow
{

namespace
{

// A full bar is 7200 seconds: 3600 seconds left gives 0.5, and anything above 7200 clamps to 1.
constexpr double PreyFullBarSeconds = 7200.0;
// 600 minutes until a free reroll gives 0.5.
constexpr double FreeRerollFullBarMinutes = 1200.0;
// Service types sent by the two unlock buttons.
constexpr std::int32_t UnlockPermanentlyServiceType = 7;
constexpr std::int32_t UnlockWithPremiumServiceType = 2;

struct TPreyBonusTexts
{
    const char* pImageName;
    const char* pTypeTextId;
    const char* pDescriptionTextId;
};

// Rows are indexed by bonus type. The last row serves as the no-bonus fallback.
constexpr std::array<TPreyBonusTexts, 5> PreyBonusTexts{{
    {"damage-boost", "prey_bonus_type_damage_boost", "prey_bonus_description_damage_boost"},
    {"damage-reduction", "prey_bonus_type_damage_reduction", "prey_bonus_description_damage_reduction"},
    {"improved-xp", "prey_bonus_type_bonus_xp", "prey_bonus_description_bonus_xp"},
    {"improved-loot", "prey_bonus_type_improved_loot", "prey_bonus_description_improved_loot"},
    {"none", "prey_bonus_type_name_none", "prey_bonus_description_name_none"},
}};
// Row used for the texts of a missing or unknown bonus.
constexpr std::size_t NoBonusIndex = 4;

// The row of the bonus type; types beyond the table read as no bonus, with no image.
const TPreyBonusTexts* bonusTexts(qint32 Type)
{
    // Negative types and types of 5 or more give null. For example, type 7 gives no image and the
    // fallback texts.
    return Type >= 0 && static_cast<std::size_t>(Type) < PreyBonusTexts.size()
               ? &PreyBonusTexts[static_cast<std::size_t>(Type)]
               : nullptr;
}

QVariant iconOf(const std::shared_ptr<appearances::TOutfitAppearanceInstance>& pOutfit)
{
    // A missing outfit yields the variant of an empty sprite info.
    return appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(
        pOutfit ? pOutfit->currentSpriteInfo() : appearances::TSpriteInfoPointer());
}

} // namespace

// Leaves the data null. That is why every getter guards against null and returns a default.
TPreyRenderInfo::TPreyRenderInfo() = default;

TPreyRenderInfo::TPreyRenderInfo(std::shared_ptr<prey::TPreyData> pPreyData, ::shared::TDrawnFrames* pFrames)
    : m_pPreyData(std::move(pPreyData))
{
    // Throwing here means the handlers below, which read the data without a check, always find it
    // set.
    if (!m_pPreyData)
    {
        throw std::invalid_argument("PreyRenderInfo created without PreyData");
    }
    m_Changed.setDrawnFrames(pFrames);
    using prey::TPreyData;
    TPreyData* pData = m_pPreyData.get();
    // Each connection notes the target member rather than calling it, so the target can be a
    // notify signal or a handler. It runs later through the gate.
    const auto forward = [this, pData](void (TPreyData::*Changed)(), void (TPreyRenderInfo::*Signal)())
    { m_Connections.add(connect(pData, Changed, this, [this, Signal] { noteChange(Signal); })); };
    forward(&TPreyData::stateChanged, &TPreyRenderInfo::stateChanged);
    forward(&TPreyData::unlockOptionChanged, &TPreyRenderInfo::unlockOptionChanged);
    // The unlock option is read under the state's signal.
    forward(&TPreyData::unlockOptionChanged, &TPreyRenderInfo::stateChanged);
    forward(&TPreyData::timeLeftChanged, &TPreyRenderInfo::timeLeftChanged);
    forward(&TPreyData::timeUntilFreeListRerollChanged, &TPreyRenderInfo::timeUntilFreeListRerollChanged);
    forward(&TPreyData::bonusChanged, &TPreyRenderInfo::bonusChanged);
    forward(&TPreyData::monsterInformationChanged, &TPreyRenderInfo::onMonsterInformationChanged);
    forward(&TPreyData::monsterListChanged, &TPreyRenderInfo::onMonsterListChanged);
    // Icon changes bypass the gate and update at once.
    m_Connections.add(
        connect(pData, &TPreyData::monsterIconChanged, this, &TPreyRenderInfo::onMonsterIconChanged));
    m_Connections.add(connect(pData, &TPreyData::monsterIconInListChanged, this,
                              &TPreyRenderInfo::onMonsterIconInListChanged));
    // Sets the icon from the current data before any change arrives.
    onMonsterInformationChanged();
}

TPreyRenderInfo::~TPreyRenderInfo()
{
    m_Connections.disconnectAll();
    // Entries are deleted here directly, not deferred as in clearListRerollData.
    qDeleteAll(m_ListRerollData);
}

// A target is listed once, keeping the order of its first note. For example, noting state, time
// left, then state again yields two calls.
void TPreyRenderInfo::noteChange(void (TPreyRenderInfo::*Tell)())
{
    if (!isPending(Tell))
    {
        m_PendingTells.push_back(Tell);
    }
    m_Changed.request();
}

bool TPreyRenderInfo::isPending(void (TPreyRenderInfo::*Tell)()) const
{
    return std::find(m_PendingTells.begin(), m_PendingTells.end(), Tell) != m_PendingTells.end();
}

void TPreyRenderInfo::tellChanges()
{
    // Swapping the list out before calling means a target noted during these calls lands in a
    // fresh list for a later pass.
    for (const auto Tell : std::exchange(m_PendingTells, {}))
    {
        (this->*Tell)();
    }
}

uint TPreyRenderInfo::preyId() const
{
    return m_pPreyData ? m_pPreyData->slotID() : 0;
}

bool TPreyRenderInfo::isLocked() const
{
    return m_pPreyData && m_pPreyData->state() == prey::TPreyData::StateLocked;
}

bool TPreyRenderInfo::isInactive() const
{
    // The selection state counts as both inactive and selecting. StateSelectionChangeMonster
    // counts as selecting only.
    return m_pPreyData && (m_pPreyData->state() == prey::TPreyData::StateInactive ||
                           m_pPreyData->state() == prey::TPreyData::StateSelection);
}

bool TPreyRenderInfo::isActive() const
{
    return m_pPreyData && m_pPreyData->state() == prey::TPreyData::StateActive;
}

bool TPreyRenderInfo::isSelecting() const
{
    return m_pPreyData && (m_pPreyData->state() == prey::TPreyData::StateSelection ||
                           m_pPreyData->state() == prey::TPreyData::StateSelectionChangeMonster);
}

TPreyRenderInfo::EQmlPreyUnlockOption TPreyRenderInfo::unlockOption() const
{
    const qint32 Option = m_pPreyData ? m_pPreyData->unlockOption() : UNLOCK_OPTION_NONE;
    // 0 maps to premium or store, 1 maps to store, and any other value maps to none.
    return Option == 0 ? UNLOCK_OPTION_PREMIUM_OR_STORE
                       : (Option == 1 ? UNLOCK_OPTION_STORE : UNLOCK_OPTION_NONE);
}

QString TPreyRenderInfo::timeLeft() const
{
    const qint64 Seconds = m_pPreyData ? m_pPreyData->timeLeft() : 0;
    // Zero or negative gives an empty text, 1 to 59 seconds gives the less-than-a-minute text, and
    // 3725 seconds goes to the clock formatter.
    if (Seconds <= 0)
    {
        return QString();
    }
    return Seconds < 60 ? qtTrId("time_less_than_one_minute") : formatSecondsAsClockTime(Seconds);
}

double TPreyRenderInfo::timeLeftProgress() const
{
    return m_pPreyData ? std::clamp(m_pPreyData->timeLeft() / PreyFullBarSeconds, 0.0, 1.0) : 0.0;
}

QString TPreyRenderInfo::bonusIcon() const
{
    const TPreyBonusTexts* pTexts = m_pPreyData ? bonusTexts(m_pPreyData->bonus().type) : nullptr;
    // For example, type 1 gives /images/prey-bonus-damage-reduction.png.
    return pTexts ? QStringLiteral("/images/prey-bonus-%1.png").arg(QLatin1String(pTexts->pImageName))
                  : QString();
}

QString TPreyRenderInfo::bonusIconSmall() const
{
    const TPreyBonusTexts* pTexts = m_pPreyData ? bonusTexts(m_pPreyData->bonus().type) : nullptr;
    return pTexts ? QStringLiteral("/images/prey-bonus-%1-small.png").arg(QLatin1String(pTexts->pImageName))
                  : QString();
}

QString TPreyRenderInfo::bonusValueText() const
{
    if (!m_pPreyData || m_pPreyData->bonus().type == prey::TPreyBonus::NoBonusType)
    {
        return QStringLiteral("+??%");
    }
    return QStringLiteral("+%1%").arg(m_pPreyData->bonus().value);
}

uint TPreyRenderInfo::bonusGrade() const
{
    return m_pPreyData ? m_pPreyData->bonus().grade : 0;
}

QString TPreyRenderInfo::bonusGradeText() const
{
    QString Stars;
    // Grade 3 fills the first three places, and the rest take the empty glyph. A grade at or above
    // the maximum fills every place.
    for (uint Position = 0; Position < MaximumBonusGrade; ++Position)
    {
        Stars += Position < bonusGrade() ? QChar(0x2605) : QChar(0x2606);
    }
    return Stars;
}

QString TPreyRenderInfo::bonusTypeText() const
{
    const TPreyBonusTexts* pTexts = m_pPreyData ? bonusTexts(m_pPreyData->bonus().type) : nullptr;
    // Types outside the table fall back to the no-bonus type text.
    return qtTrId(pTexts ? pTexts->pTypeTextId : PreyBonusTexts[NoBonusIndex].pTypeTextId);
}

QString TPreyRenderInfo::preyDescription() const
{
    const qint32 Type = m_pPreyData ? m_pPreyData->bonus().type : prey::TPreyBonus::NoBonusType;
    const TPreyBonusTexts* pTexts = bonusTexts(Type);
    // Both unknown types and the no-bonus type get the no-bonus description, which takes no value.
    if (!pTexts || Type == prey::TPreyBonus::NoBonusType)
    {
        return qtTrId(PreyBonusTexts[NoBonusIndex].pDescriptionTextId);
    }
    return qtTrId(pTexts->pDescriptionTextId).arg(m_pPreyData->bonus().value);
}

QString TPreyRenderInfo::monsterName() const
{
    return m_pPreyData ? m_pPreyData->monsterInformation().name : QString();
}

bool TPreyRenderInfo::hasFreeListReroll() const
{
    return m_pPreyData && m_pPreyData->timeUntilFreeListReroll() == 0;
}

QString TPreyRenderInfo::timeToFreeListReroll() const
{
    const qint32 Minutes = m_pPreyData ? m_pPreyData->timeUntilFreeListReroll() : 0;
    // 0 reads as free and 1 as less than a minute. Negative values are raised to 0 before
    // formatting, and 90 goes to the clock formatter.
    if (Minutes == 0)
    {
        return joinLengthVariants(
            {qtTrId("prey_list_reroll_is_free"), qtTrId("prey_list_reroll_is_free_short")});
    }
    if (Minutes == 1)
    {
        return joinLengthVariants(
            {qtTrId("time_less_than_one_minute"), qtTrId("time_less_than_one_minute_short")});
    }
    return formatMinutesAsClockTime(std::max(Minutes, 0));
}

double TPreyRenderInfo::timeToFreeListRerollProgress() const
{
    return m_pPreyData
               ? std::clamp(m_pPreyData->timeUntilFreeListReroll() / FreeRerollFullBarMinutes, 0.0, 1.0)
               : 0.0;
}

void TPreyRenderInfo::rerollPreyBonusClicked()
{
    // Nothing is sent here: the dialog controller confirms first, then sends.
    emit requestBonusReroll(static_cast<quint8>(preyId()));
}

void TPreyRenderInfo::listRerollClicked()
{
    emit requestListReroll(static_cast<quint8>(preyId()));
}

void TPreyRenderInfo::confirmListRerollClicked(int Index)
{
    // A list holds at most a byte's worth of monsters; any other index names none.
    if (Index < 0 || Index > 255)
    {
        return;
    }
    // Unlike rerolls, choosing a monster is sent directly without confirmation.
    emit publishGameAction(std::make_shared<input::TGameActionSelectPreyMonsterFromList>(
        static_cast<std::uint8_t>(preyId()), static_cast<std::uint8_t>(Index)));
}

void TPreyRenderInfo::unlockPermanentlyClicked()
{
    emit publishGameAction(
        std::make_shared<input::TGameActionOpenStoreWithServiceType>(UnlockPermanentlyServiceType));
}

void TPreyRenderInfo::unlockWithPermiumClicked()
{
    emit publishGameAction(
        std::make_shared<input::TGameActionOpenStoreWithServiceType>(UnlockWithPremiumServiceType));
}

void TPreyRenderInfo::onMonsterInformationChanged()
{
    m_MonsterIcon = iconOf(m_pPreyData->monsterInformation().pOutfit);
    emit monsterChanged();
}

void TPreyRenderInfo::onMonsterIconChanged()
{
    // Without an outfit the previous icon stays until the monster information changes.
    if (m_pPreyData->monsterInformation().pOutfit)
    {
        m_MonsterIcon = iconOf(m_pPreyData->monsterInformation().pOutfit);
        emit monsterChanged();
    }
}

void TPreyRenderInfo::clearListRerollData()
{
    const QList<QObject*> Old = m_ListRerollData;
    m_ListRerollData.clear();
    emit listRerollDataChanged();
    // Later: a delegate of the list may still be finishing its own handler.
    for (QObject* pEntry : Old)
    {
        pEntry->deleteLater();
    }
}

void TPreyRenderInfo::onMonsterListChanged()
{
    // Views see the empty list first, then the full list after the second listRerollDataChanged.
    clearListRerollData();
    for (const prey::TPreyMonsterInformation& Monster : m_pPreyData->monsterList())
    {
        auto* pEntry = new TListRerollEntryInfo(Monster.name, iconOf(Monster.pOutfit));
        // Kept from QML's collector: this object deletes its entries itself.
        QQmlEngine::setObjectOwnership(pEntry, QQmlEngine::CppOwnership);
        m_ListRerollData.append(pEntry);
    }
    emit listRerollDataChanged();
}

void TPreyRenderInfo::onMonsterIconInListChanged(quint8 Index)
{
    const auto& List = m_pPreyData->monsterList();
    // A list to be rebuilt reads its icons then.
    if (!isPending(&TPreyRenderInfo::onMonsterListChanged) && Index < m_ListRerollData.size() &&
        Index < List.size())
    {
        // An index past either list is ignored.
        static_cast<TListRerollEntryInfo*>(m_ListRerollData[Index])
            ->setMonsterIcon(iconOf(List[Index].pOutfit));
    }
}

} // namespace quelm::gamewindow
