/*
 * Turns an object type id and a count into the texts the world answers to looks and inspections.
 * Both object functions search one fixed table of names and per-piece weights. A type missing from
 * the table gets the generic look text, or no inspection at all. Container types, recognised from
 * their generated behaviour, also show the belongings' container capacity.
 */
#include "testworlddescriptions.h"

#include "assetgenerator/generatedassets.h"
#include "assetgenerator/objectbehaviour.h"
#include "testworldbelongings.h"

#include <algorithm>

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
    // Of one piece, in hundredths of an ounce.
    int weight;
};

// A weight of zero means the inspection shows no weight line for that type.
constexpr TObjectName ObjectNames[] = {
    {object::Ground, "grass", "grass", 0},
    {object::Coins, "a gold coin", "gold coins", 10},
    {object::Vial, "a vial", "vials", 180},
    {object::Pool, "water", "water", 0},
    {object::HookWall, "a wall", "walls", 0},
    {object::Tree, "a tree", "trees", 0},
    {object::Table, "a table with a sign", "tables", 4500},
    {object::Chest, "a chest", "chests", 12000},
    {object::Letter, "a letter", "letters", 50},
    {object::Book, "a book", "books", 1300},
    {object::Ring, "a ring", "rings", 80},
    {object::ForeignMarket, "a shrine", "shrines", 0},
    {object::Chair, "a chair", "chairs", 2000},
    {object::MagicCoins, "a magic coin", "magic coins", 10},
    {object::Backpack, "a backpack", "backpacks", 1800},
};

const TObjectName* objectName(std::uint16_t TypeId)
{
    // A linear search in which the first entry with the type wins; nullptr when no entry matches.
    for (const TObjectName& Name : ObjectNames)
    {
        if (Name.typeId == TypeId)
        {
            return &Name;
        }
    }
    return nullptr;
}

} // namespace

QString lookTextOfObject(std::uint16_t TypeId, int Count)
{
    const TObjectName* pName = objectName(TypeId);
    if (pName == nullptr)
    {
        return QStringLiteral("You see nothing special.");
    }
    // A count of 0 and a count of 1 both give the singular: 37 coins give "You see 37 gold
    // coins.", and one coin gives "You see a gold coin.".
    if (Count > 1)
    {
        return QStringLiteral("You see %1 %2.").arg(Count).arg(QLatin1String(pName->many));
    }
    return QStringLiteral("You see %1.").arg(QLatin1String(pName->one));
}

std::optional<TObjectInspection> inspectionOfObject(std::uint16_t TypeId, int Count)
{
    const TObjectName* pName = objectName(TypeId);
    if (pName == nullptr)
    {
        return std::nullopt;
    }
    // A count of 0 counts as one piece, so both the name and the weight treat it as a single
    // object.
    const int pieces = std::max(Count, 1);
    TObjectInspection inspection;
    inspection.name = pieces > 1 ? QStringLiteral("%1 %2").arg(pieces).arg(QLatin1String(pName->many))
                                 : QString::fromLatin1(pName->one);
    if (pName->weight > 0)
    {
        // The total weight in hundredths of an ounce is split into whole ounces and a two-digit
        // fraction: 37 coins at 10 each make 370, shown as "3.70 oz"; one vial at 180 shows "1.80
        // oz".
        const int weight = pName->weight * pieces;
        inspection.details.emplace_back("Weight", QStringLiteral("%1.%2 oz")
                                                      .arg(weight / 100)
                                                      .arg(weight % 100, 2, 10, QLatin1Char('0'))
                                                      .toStdString());
    }
    const assetgenerator::TObjectBehaviour* pBehaviour = assetgenerator::objectBehaviour(TypeId);
    if (pBehaviour != nullptr && pBehaviour->container)
    {
        // Every container type reports the same fixed ContainerCapacity that the belongings use.
        inspection.details.emplace_back("Capacity", std::to_string(TTestWorldBelongings::ContainerCapacity));
    }
    return inspection;
}

QString lookTextOfCreature(const QString& Name)
{
    return QStringLiteral("You see %1.").arg(Name);
}

} // namespace quelm::testworld
