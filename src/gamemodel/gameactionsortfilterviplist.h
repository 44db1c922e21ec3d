/*
 * The caller passes the type code, so this one class can carry several different codes.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"

namespace quelm::input
{

class TGameActionSortFilterVipList : public TGameActionSimple
{
public:
    explicit TGameActionSortFilterVipList(std::int32_t Type) : TGameActionSimple(Type) {}
};

} // namespace quelm::input
