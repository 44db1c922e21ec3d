#pragma once

#include "creatures/vipstorage.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <vector>

namespace quelm::gamewindow
{

// One row of the VIP list: an entry under one of its groups. A VIP that comes online stays
// highlighted for one second.
class TVipRenderInfo : public QObject
{
    Q_OBJECT

public:
    static constexpr int HighlightMilliseconds = 1000;

    TVipRenderInfo(const creatures::TVipData& VipData, QString GroupName, bool FirstRow);
    ~TVipRenderInfo() override;

    creatures::TCharacterID characterId() const { return m_CharacterId; }
    const QString& name() const { return m_Name; }
    quint8 iconId() const { return m_IconId; }
    creatures::EVipState state() const { return m_State; }
    bool highlighted() const { return m_Highlighted; }
    const QString& groupName() const { return m_GroupName; }
    bool firstRow() const { return m_FirstRow; }
    // Whether anything changed.
    bool setState(creatures::EVipState State);
    // The last of a burst of changes: the state, and whether the entry came online in its last
    // step, which highlights the row as setState does, even where the row already shows it online.
    bool takeLastChange(creatures::EVipState State, bool CameOnline);
    // Shows the entry as it now is in this row, which stays: whether anything changed. A row that
    // comes online is highlighted as by setState.
    bool show(const creatures::TVipData& VipData, const QString& GroupName, bool FirstRow);
    const QTimer& highlightTimer() const { return m_HighlightTimer; }

signals:
    void vipRenderInfoChanged(quelm::creatures::TCharacterID CharacterID);

private slots:
    void onHighlightedTimerTimeout();

private:
    QTimer m_HighlightTimer;
    creatures::TCharacterID m_CharacterId;
    QString m_Name;
    quint8 m_IconId;
    creatures::EVipState m_State;
    bool m_Highlighted = false;
    std::vector<quint8> m_GroupIds;
    QString m_GroupName;
    bool m_FirstRow;
};

} // namespace quelm::gamewindow
