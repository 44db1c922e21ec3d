#include "testworlddescriptions.h"

#include "assetgenerator/generatedassets.h"

namespace quelm::testworld
{

namespace
{

namespace object = assetgenerator::object;

struct TObjectName
{
    std::uint16_t typeId;
    const char* one;
    const char* many;
};

constexpr TObjectName ObjectNames[] = {
    {object::Ground, "grass", "grass"},
    {object::Coins, "a gold coin", "gold coins"},
    {object::Vial, "a vial", "vials"},
    {object::Pool, "water", "water"},
    {object::HookWall, "a wall", "walls"},
    {object::Tree, "a tree", "trees"},
    {object::Table, "a table with a sign", "tables"},
    {object::Chest, "a chest", "chests"},
    {object::Letter, "a letter", "letters"},
    {object::Book, "a book", "books"},
    {object::Ring, "a ring", "rings"},
    {object::ForeignMarket, "a shrine", "shrines"},
    {object::Chair, "a chair", "chairs"},
    {object::MagicCoins, "a magic coin", "magic coins"},
};

} // namespace

QString lookTextOfObject(std::uint16_t TypeId, int Count)
{
    for (const TObjectName& Name : ObjectNames)
    {
        if (Name.typeId != TypeId)
        {
            continue;
        }
        if (Count > 1)
        {
            return QStringLiteral("You see %1 %2.").arg(Count).arg(QLatin1String(Name.many));
        }
        return QStringLiteral("You see %1.").arg(QLatin1String(Name.one));
    }
    return QStringLiteral("You see nothing special.");
}

QString lookTextOfCreature(const QString& Name)
{
    return QStringLiteral("You see %1.").arg(Name);
}

} // namespace quelm::testworld
