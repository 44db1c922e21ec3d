/*
 * Holds one battle list entry for a QML row and turns its fields into the values the row binds to:
 * name colour, health bar colour, frame colour names and status icon URLs. setEntry and
 * setTutorialMarkerID emit the single valuesChanged signal only on a real change, and every
 * property is re-read through that one signal.
 */
#include "gamewindow/battlelistentryqmlinformation.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "quelmshared/imagestripurls.h"
#include "shared/colorrules.h"

namespace quelm::gamewindow
{

// Starts with an icon variant wrapped around a null sprite info, so the icon property holds a
// wrapper even before the first entry arrives.
TBattleListEntryQmlInformation::TBattleListEntryQmlInformation()
    : m_CreatureIcon(appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(nullptr))
{
}

TBattleListEntryQmlInformation::~TBattleListEntryQmlInformation() = default;

void TBattleListEntryQmlInformation::setEntry(const creatures::TBattleListEntry& Entry)
{
    if (Entry == m_Entry)
    {
        return;
    }
    // Compared before m_Entry is overwritten; the icon variant is rebuilt only when the icon
    // pointer differs, not on every entry change.
    const bool IconChanged =
        !appearances::IAppearanceInstanceSpriteInfo::equalPointers(Entry.pIcon, m_Entry.pIcon);
    m_Entry = Entry;
    if (IconChanged)
    {
        m_CreatureIcon = appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(m_Entry.pIcon);
    }
    emit valuesChanged();
}

void TBattleListEntryQmlInformation::setTutorialMarkerID(int MarkerID)
{
    if (MarkerID != m_TutorialMarkerID)
    {
        m_TutorialMarkerID = MarkerID;
        emit valuesChanged();
    }
}

QColor TBattleListEntryQmlInformation::creatureNameColor() const
{
    return m_Entry.highlighted ? QColor(0xF7, 0xF7, 0xF7) : QColor(0xC0, 0xC0, 0xC0);
}

QColor TBattleListEntryQmlInformation::healthProgressbarColor() const
{
    return ::shared::healthBarColor(m_Entry.health);
}

QStringList TBattleListEntryQmlInformation::frameColorsOuterToInner() const
{
    QStringList Colours;
    // Keeps the order of markColours, which the property name gives as outermost frame first.
    for (const QColor& Colour : m_Entry.markColours)
    {
        Colours << Colour.name();
    }
    return Colours;
}

// Always five URLs in this fixed order; any nonzero riskiness flag counts as set.
QStringList TBattleListEntryQmlInformation::statusIcons() const
{
    return {shared::summonTypeImageUrl(m_Entry.summonFlag),
            shared::riskinessFlagImageUrl(m_Entry.riskinessFlag != 0),
            shared::guildFlagImageUrl(m_Entry.guildFlag), shared::partyFlagImageUrl(m_Entry.partyFlag),
            shared::creaturePlayerKillerImageUrl(m_Entry.playerKillerMark)};
}

} // namespace quelm::gamewindow
