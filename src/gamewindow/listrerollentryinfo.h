/*
 * Declares a list entry whose name is fixed at construction and whose icon can be replaced; QML
 * binds to both through properties, and only the icon has a change signal.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace quelm::gamewindow
{

// One monster of a prey slot's selection list.
class TListRerollEntryInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString monsterName READ monsterName CONSTANT)
    Q_PROPERTY(QVariant monsterIcon READ monsterIcon NOTIFY monsterIconChanged)

public:
    TListRerollEntryInfo(QString MonsterName, QVariant MonsterIcon);
    ~TListRerollEntryInfo() override;

    QString monsterName() const { return m_MonsterName; }
    QVariant monsterIcon() const { return m_MonsterIcon; }
    void setMonsterIcon(QVariant MonsterIcon);

signals:
    void monsterIconChanged();

private:
    QString m_MonsterName;
    // Kept as a QVariant, so the document gets the icon in whatever form the creator passed.
    QVariant m_MonsterIcon;
};

} // namespace quelm::gamewindow
