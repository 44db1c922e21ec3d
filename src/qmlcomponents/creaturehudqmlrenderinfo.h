/*
 * Exposes one creature's display record to the display document as read-only properties. The
 * record is replaced whole through setRecord and every getter reads the stored copy, so a property
 * already holds its new value when its signal fires.
 */
#pragma once

#include "worldmap/creaturehudrecord.h"

#include <QColor>
#include <QObject>
#include <QStringList>

namespace quelm::worldmap
{

// One creature's display record as QML properties; only what changed is signalled, so the HUD
// document re-evaluates only those bindings.
class TCreatureHUDQmlRenderInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(double healthPercent READ healthPercent NOTIFY healthPercentChanged)
    Q_PROPERTY(double manaPercent READ manaPercent NOTIFY manaPercentChanged)
    Q_PROPERTY(QColor healthColor READ healthColor NOTIFY healthColorChanged)
    Q_PROPERTY(bool showCreatureName READ showCreatureName NOTIFY showCreatureNameChanged)
    Q_PROPERTY(bool showHealthBar READ showHealthBar NOTIFY showHealthBarChanged)
    Q_PROPERTY(bool showManaBar READ showManaBar NOTIFY showManaBarChanged)
    Q_PROPERTY(bool showAsArc READ showAsArc NOTIFY showAsArcChanged)
    Q_PROPERTY(float scaleFactor READ scaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(QStringList horizontalCreatureIcons READ horizontalCreatureIcons NOTIFY
                   horizontalCreatureIconsChanged)
    Q_PROPERTY(
        QStringList verticalCreatureIcons READ verticalCreatureIcons NOTIFY verticalCreatureIconsChanged)

public:
    using QObject::QObject;

    void setRecord(const TCreatureHUDRecord& Record);
    const TCreatureHUDRecord& record() const { return m_Record; }

    QString name() const { return m_Record.m_Name; }
    // Percentages are divided by 100 for the document: 75 reads as 0.75, as does manaPercent
    // below.
    double healthPercent() const { return m_Record.m_HealthPercent / 100.0; }
    double manaPercent() const { return m_Record.m_ManaPercent / 100.0; }
    QColor healthColor() const;
    bool showCreatureName() const { return m_Record.m_ShowName; }
    bool showHealthBar() const { return m_Record.m_ShowHealthBar; }
    bool showManaBar() const { return m_Record.m_ShowManaBar; }
    bool showAsArc() const { return m_Record.m_ShowAsArc; }
    // The camera scale that the overlay controller stamps on each record.
    float scaleFactor() const { return m_Record.m_ScaleFactor; }
    QStringList horizontalCreatureIcons() const;
    QStringList verticalCreatureIcons() const;

signals:
    void nameChanged();
    void healthPercentChanged();
    void manaPercentChanged();
    void healthColorChanged();
    void showCreatureNameChanged();
    void showHealthBarChanged();
    void showManaBarChanged();
    void horizontalCreatureIconsChanged();
    void verticalCreatureIconsChanged();
    void showAsArcChanged();
    void scaleFactorChanged();

private:
    // Starts default-constructed, so the first setRecord emits nothing for fields that still hold
    // their defaults.
    TCreatureHUDRecord m_Record;
};

} // namespace quelm::worldmap
