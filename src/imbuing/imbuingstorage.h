#pragma once

#include "imbuing/imbuementslot.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace quelm::imbuing
{

// The shrine dialog's data of one session: the item, its slots, the imbuements on offer and the
// player's astral sources. One refresh from the server replaces everything.
class TImbuingStorage : public QObject
{
    Q_OBJECT

public:
    using TAstralSources = std::vector<TImbuementAstralSourceAmount>;

    TImbuingStorage();
    ~TImbuingStorage() override;

    void setImbuingData(quint16 ItemTypeId, const std::vector<TImbuementSlot>& Slots,
                        const std::vector<TImbuement>& Imbuements, const TAstralSources& Stock);
    // Each group once, sorted.
    QStringList imbuementGroupNames() const;
    std::optional<TImbuement> findImbuement(quint32 Id) const;
    std::vector<TImbuement> imbuementsOfGroup(const QString& Group) const;
    // The stock entries of the sources the imbuement needs, and whether the stock covers them all.
    std::pair<TAstralSources, bool> astralSourcesOfImbuement(quint32 ImbuementId) const;

    quint16 itemTypeId() const { return m_ItemTypeId; }
    const std::vector<TImbuementSlot>& imbuementSlots() const { return m_Slots; }
    const std::vector<TImbuement>& imbuements() const { return m_Imbuements; }
    const TAstralSources& astralSourceStock() const { return m_Stock; }

signals:
    void imbuingDataChanged();

private:
    quint16 m_ItemTypeId = 0;
    std::vector<TImbuementSlot> m_Slots;
    std::vector<TImbuement> m_Imbuements;
    TAstralSources m_Stock;
};

} // namespace quelm::imbuing
