/*
 * Holds one snapshot of imbuing data and answers lookups on it. setImbuingData replaces the item
 * id, slots, imbuements and stock together and then emits imbuingDataChanged. The query methods
 * only read the stored vectors with linear scans and return copies. astralSourcesOfImbuement
 * combines findImbuement with the stock to report which held sources match what an imbuement
 * needs.
 */
#include "imbuing/imbuingstorage.h"

#include <algorithm>

namespace quelm::imbuing
{

TImbuingStorage::TImbuingStorage() = default;
TImbuingStorage::~TImbuingStorage() = default;

void TImbuingStorage::setImbuingData(quint16 ItemTypeId, const std::vector<TImbuementSlot>& Slots,
                                     const std::vector<TImbuement>& Imbuements, const TAstralSources& Stock)
{
    m_ItemTypeId = ItemTypeId;
    m_Slots = Slots;
    m_Imbuements = Imbuements;
    m_Stock = Stock;
    // Emitted only after all four members are assigned, so a listener never reads a mix of old and
    // new data.
    emit imbuingDataChanged();
}

QStringList TImbuingStorage::imbuementGroupNames() const
{
    QStringList Names;
    for (const TImbuement& Imbuement : m_Imbuements)
    {
        Names << Imbuement.group;
    }
    // std::unique only drops adjacent duplicates, so the list is sorted first; groups
    // {"b","a","b"} become {"a","b","b"} and then {"a","b"}.
    std::sort(Names.begin(), Names.end());
    Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
    return Names;
}

std::optional<TImbuement> TImbuingStorage::findImbuement(quint32 Id) const
{
    // If ids repeat, the first match in the stored order is returned, as a copy.
    const auto It = std::find_if(m_Imbuements.begin(), m_Imbuements.end(),
                                 [Id](const TImbuement& Imbuement) { return Imbuement.id == Id; });
    return It == m_Imbuements.end() ? std::nullopt : std::optional<TImbuement>(*It);
}

std::vector<TImbuement> TImbuingStorage::imbuementsOfGroup(const QString& Group) const
{
    std::vector<TImbuement> Result;
    std::copy_if(m_Imbuements.begin(), m_Imbuements.end(), std::back_inserter(Result),
                 [&Group](const TImbuement& Imbuement) { return Imbuement.group == Group; });
    return Result;
}

std::pair<TImbuingStorage::TAstralSources, bool>
TImbuingStorage::astralSourcesOfImbuement(quint32 ImbuementId) const
{
    const std::optional<TImbuement> Imbuement = findImbuement(ImbuementId);
    if (!Imbuement)
    {
        // An unknown id gives an empty list together with false.
        return {{}, false};
    }
    TAstralSources Result;
    bool Enough = true;
    // Each needed source is looked up in the stock by typeId; a missing entry adds nothing, so
    // Result can be shorter than the needed list. Needs {A:2, B:1} with stock {A:1} give Result
    // {A:1} and false, because A is short and B is missing.
    for (const TImbuementAstralSourceAmount& Needed : Imbuement->astralSourcesNeeded)
    {
        const auto It = std::find_if(m_Stock.begin(), m_Stock.end(),
                                     [&Needed](const TImbuementAstralSourceAmount& Held)
                                     { return Held.typeId == Needed.typeId; });
        if (It == m_Stock.end())
        {
            Enough = false;
            continue;
        }
        Result.push_back(*It);
        if (It->count < Needed.count)
        {
            Enough = false;
        }
    }
    return {Result, Enough};
}

} // namespace quelm::imbuing
