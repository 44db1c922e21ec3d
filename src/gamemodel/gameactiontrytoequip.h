#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/objecttypekey.h"

namespace quelm::input
{

// Equip an object of a kind, wherever the player carries one.
class TGameActionTryToEquip : public TGameActionSimple
{
public:
    explicit TGameActionTryToEquip(const container::TObjectTypeKey& ObjectTypeKey)
        : TGameActionSimple(GameActionTryToEquip), m_ObjectTypeKey(ObjectTypeKey)
    {
    }

    const container::TObjectTypeKey& getObjectTypeKey() const { return m_ObjectTypeKey; }

private:
    container::TObjectTypeKey m_ObjectTypeKey;
};

} // namespace quelm::input
