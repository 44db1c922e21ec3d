#pragma once

#include "assetgenerator/generatedassets.h"

#include <QtGlobal>

namespace quelm::assetgenerator
{

constexpr int NoMinimapColour = -1;

// How the test world treats an object it places or hands out. The generator flags the object's
// appearance from the same row, so that the client offers, draws and walks around exactly what the
// world then allows: a field the world refuses to enter is one the client's path search avoids, an
// object the world hands over is one the client offers to trade.
struct TObjectBehaviour
{
    quint16 id = 0;
    // No creature enters the field, and nothing can be thrown onto it.
    bool unpassable = false;
    // A path search goes around the field.
    bool blocksPaths = false;
    // It can be picked up, carried, thrown and traded.
    bool takeable = false;
    // Pieces of it join into one stack with a count.
    bool stackable = false;
    // It opens and holds other objects.
    bool container = false;
    // A click on it uses it (the letter is read, the shrine opens its dialog).
    bool usable = false;
    // Its colour on the minimap, an index of the eight-bit palette; NoMinimapColour for none.
    int minimapColour = NoMinimapColour;
};

// Eight-bit palette indices (red * 36 + green * 6 + blue, each 0 to 5).
namespace minimapcolour
{
constexpr int Grass = 24;          // green
constexpr int Wall = 86;           // dark grey
constexpr int Tree = 12;           // dark green
constexpr int Water = 16;          // blue
constexpr int BlockingThing = 129; // grey
} // namespace minimapcolour

// Every object the test world places on its map or in the player's belongings. An object missing
// here is one the test world never shows.
constexpr TObjectBehaviour ObjectBehaviours[] = {
    // id, unpassable, blocksPaths, takeable, stackable, container, usable, minimapColour
    {object::Ground, false, false, false, false, false, false, minimapcolour::Grass},
    {object::Coins, false, false, true, true, false, false, NoMinimapColour},
    {object::MagicCoins, false, false, true, true, false, false, NoMinimapColour},
    {object::Pool, true, true, false, false, false, false, minimapcolour::Water},
    {object::HookWall, true, true, false, false, false, false, minimapcolour::Wall},
    {object::Tree, true, true, false, false, false, false, minimapcolour::Tree},
    {object::Table, true, true, false, false, false, false, minimapcolour::BlockingThing},
    {object::Chest, true, true, false, false, true, false, minimapcolour::BlockingThing},
    {object::Chair, true, true, false, false, false, false, minimapcolour::BlockingThing},
    {object::ForeignMarket, true, true, false, false, false, true, minimapcolour::BlockingThing},
    {object::Letter, false, false, true, false, false, true, NoMinimapColour},
    {object::Book, false, false, true, false, false, false, NoMinimapColour},
    {object::Ring, false, false, true, false, false, false, NoMinimapColour},
    {object::Backpack, false, false, true, false, true, false, NoMinimapColour},
};

// The row of the object; nullptr for an object the test world does not use.
constexpr const TObjectBehaviour* objectBehaviour(quint16 ID)
{
    for (const TObjectBehaviour& Row : ObjectBehaviours)
    {
        if (Row.id == ID)
        {
            return &Row;
        }
    }
    return nullptr;
}

} // namespace quelm::assetgenerator
