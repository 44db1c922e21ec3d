#pragma once

#include <QtCore/QString>

namespace quelm::chat
{

// Whether the player ignores a name.
class INameBlacklist
{
public:
    virtual ~INameBlacklist() = default;

    virtual bool isBlacklisted(const QString& Name) const = 0;
};

} // namespace quelm::chat
