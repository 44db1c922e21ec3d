#pragma once

#include "session/battlelistentry.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>

namespace quelm::gamewindow
{

// One row of the battle list as its document reads it. The controller owns every row and reuses
// rows by position, so a row changes contents instead of moving.
class TBattleListEntryQmlInformation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString creatureName READ creatureName NOTIFY valuesChanged)
    Q_PROPERTY(uint creatureID READ creatureID NOTIFY valuesChanged)
    Q_PROPERTY(QVariant creatureIcon READ creatureIcon NOTIFY valuesChanged)
    Q_PROPERTY(QColor creatureNameColor READ creatureNameColor NOTIFY valuesChanged)
    Q_PROPERTY(double healthProgressbarPercent READ healthProgressbarPercent NOTIFY valuesChanged)
    Q_PROPERTY(QColor healthProgressbarColor READ healthProgressbarColor NOTIFY valuesChanged)
    Q_PROPERTY(QStringList frameColorsOuterToInner READ frameColorsOuterToInner NOTIFY valuesChanged)
    Q_PROPERTY(QStringList statusIcons READ statusIcons NOTIFY valuesChanged)
    Q_PROPERTY(int tutorialMarkerID READ tutorialMarkerID NOTIFY valuesChanged)

public:
    TBattleListEntryQmlInformation();
    ~TBattleListEntryQmlInformation() override;

    const creatures::TBattleListEntry& entry() const { return m_Entry; }
    // Emits valuesChanged only when the entry differs from the held one.
    void setEntry(const creatures::TBattleListEntry& Entry);
    void setTutorialMarkerID(int MarkerID);

    QString creatureName() const { return m_Entry.name; }
    uint creatureID() const { return m_Entry.creatureId; }
    QVariant creatureIcon() const { return m_CreatureIcon; }
    QColor creatureNameColor() const;
    double healthProgressbarPercent() const { return m_Entry.health; }
    QColor healthProgressbarColor() const;
    QStringList frameColorsOuterToInner() const;
    QStringList statusIcons() const;
    int tutorialMarkerID() const { return m_TutorialMarkerID; }

signals:
    void valuesChanged();

private:
    creatures::TBattleListEntry m_Entry;
    QVariant m_CreatureIcon;
    int m_TutorialMarkerID = 0;
};

} // namespace quelm::gamewindow
