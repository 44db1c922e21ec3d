#pragma once

#include <memory>

namespace quelm::input
{

class IGameActionContext;

// Equal kind and equal data. An unknown location equals nothing, not even itself; an empty
// pointer equals nothing either.
bool contextsEqual(const std::shared_ptr<IGameActionContext>& pLeft,
                   const std::shared_ptr<IGameActionContext>& pRight);

// Equality that also lets a map field match the same field with a stack position.
bool contextsMatch(const std::shared_ptr<IGameActionContext>& pLeft,
                   const std::shared_ptr<IGameActionContext>& pRight);

} // namespace quelm::input
