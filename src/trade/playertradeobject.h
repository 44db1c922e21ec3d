#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>

namespace quelm::trade
{

// One object of a trade offer as the player trade widget shows it.
class TPlayerTradeObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int slotID READ slotID NOTIFY itemChanged)
    Q_PROPERTY(int objectCount READ objectCount NOTIFY itemChanged)
    Q_PROPERTY(QVariant displaySprite READ displaySprite NOTIFY displaySpriteChanged)

public:
    explicit TPlayerTradeObject(QObject* pParent = nullptr);

    int slotID() const;
    void setSlotID(qint32 SlotID);
    int objectCount() const;
    void setObjectCount(qint32 ObjectCount);
    QVariant displaySprite() const;
    // Emits displaySpriteChanged when the sprite info differs.
    void setDisplaySprite(appearances::TSpriteInfoPointer pDisplaySprite);

signals:
    void displaySpriteChanged();
    // Emitted by the widget controller after it changed the slot id or the count.
    void itemChanged();

private:
    qint32 m_SlotID = 0;
    qint32 m_ObjectCount = 1;
    appearances::TSpriteInfoPointer m_pDisplaySprite;
};

} // namespace quelm::trade
