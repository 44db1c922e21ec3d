#pragma once

#include "appearances/appearanceinstance.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

namespace quelm::imbuing
{

// One astral source an imbuement needs, with the player's stock of it.
class TQmlAstralSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(
        QVariant imbuedItemAppearanceInstance READ imbuedItemAppearanceInstance NOTIFY appearanceChanged)
    Q_PROPERTY(QString resourceString READ resourceString NOTIFY stockChanged)
    Q_PROPERTY(bool hasEnoughToImbue READ hasEnoughToImbue NOTIFY stockChanged)

public:
    TQmlAstralSource(QString Name, quint32 NeededCount, quint32 StockCount,
                     std::shared_ptr<appearances::TAppearanceInstance> pInstance, QObject* pParent = nullptr);

    QString name() const { return m_Name; }
    QVariant imbuedItemAppearanceInstance() const { return m_Sprite; }
    // "stock / needed" as the catalogue words it; empty when nothing is needed.
    QString resourceString() const;
    bool hasEnoughToImbue() const { return m_StockCount >= m_NeededCount; }

    void updateAnimation(qint64 Time);
    // A refresh that changed the player's stock only changes it here.
    void setStockCount(quint32 StockCount);

signals:
    void appearanceChanged();
    void stockChanged();

private:
    QString m_Name;
    quint32 m_NeededCount;
    quint32 m_StockCount;
    std::shared_ptr<appearances::TAppearanceInstance> m_pInstance;
    appearances::TSpriteInfoPointer m_pSpriteInfo;
    QVariant m_Sprite;
};

} // namespace quelm::imbuing
