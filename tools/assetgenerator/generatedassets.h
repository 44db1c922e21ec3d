#pragma once

#include <QtGlobal>

// What the asset generator writes, for the code that checks it.
namespace quelm::assetgenerator
{

constexpr qint32 AppearancesVersion = 1;
constexpr const char* AppearancesFileName = "appearances-1.dat";

// Sprites per sheet by layout 0 to 3 (384 x 384 pixels of 32 x 32, 32 x 64, 64 x 32, 64 x 64 cells).
constexpr quint32 SpritesPerSheet[4] = {144, 72, 72, 36};

namespace object
{
constexpr quint16 Ground = 100;        // pattern 4 x 4 x 1, bank with waypoints, automap colour
constexpr quint16 Coins = 101;         // cumulative, pattern 4 x 2 x 1, market (own trade id)
constexpr quint16 Vial = 102;          // liquid container, multiuse, pattern 4 x 2 x 1, market
constexpr quint16 Pool = 103;          // liquid pool, pattern 4 x 2 x 1
constexpr quint16 Torch = 104;         // animated: 3 phases of 200 ms, infinite loop; light; market
constexpr quint16 Picture = 105;       // hangable, pattern 3 x 1 x 1
constexpr quint16 HookWall = 106;      // hook south, unpass, unsight, bottom
constexpr quint16 Tree = 107;          // layout 3 (64 x 64), bounding square 40, shift 8/8, top
constexpr quint16 Table = 108;         // elevation 8, unmove, clip
constexpr quint16 Chest = 109;         // container, default action open, forceuse
constexpr quint16 Letter = 110;        // write, lenshelp 1105, wrap
constexpr quint16 Book = 111;          // write once, unwrap, lenshelp 1099 (not kept), market
constexpr quint16 Ring = 112;          // clothes slot 9, market restricted to professions 3 and 4
constexpr quint16 ForeignMarket = 113; // market entry trading as another id: no market properties
constexpr quint16 Lamp = 114;          // layout 1 (32 x 64), light, translucent, lying object
constexpr quint16 Bare = 115;          // no flags and no frame groups
constexpr quint16 Chair = 116;         // rotate, dont_hide, topeffect, fullbank, ignore_look, avoid, ...
constexpr quint16 Crystal = 117;       // ping-pong animation, random start, 100..300 ms phases, market
constexpr quint16 MagicCoins = 118;    // cumulative and animated, 2 phases, synchronized
constexpr quint16 EastHookWall = 119;  // hook east, usable, no_movement_animation, animate_always
constexpr quint16 Backpack = 120;      // what the player carries on the back (objectbehaviour.h)
} // namespace object

namespace outfit
{
constexpr quint16 DataOutfitZero = 0; // replaced by the placeholder outfit when loaded
constexpr quint16 Citizen = 128;      // 2 layers, pattern 4 x 3 x 2; idle 1 phase, moving 2 phases of 100 ms
constexpr quint16 Plain = 129;        // 1 layer, pattern 4 x 1 x 1, idle group only
constexpr quint16 Walker = 130;       // 1 layer, 4 x 1 x 1, moving group only: 2 synchronized phases
constexpr quint16 Horse = 131;        // mount, layout 3, 1 layer, 4 x 1 x 1, idle and moving (2 phases)
// Creatures of their own shape and colour, each 1 layer, 4 x 1 x 1, idle and moving (2 phases).
constexpr quint16 Rat = 132;
constexpr quint16 Wolf = 133;
constexpr quint16 Spider = 134;
constexpr quint16 Snake = 135;
constexpr quint16 Bat = 136;
constexpr quint16 Skeleton = 137;
constexpr quint16 Slime = 138;
constexpr quint16 Bear = 139;
constexpr quint16 Dragon = 140;
constexpr quint16 Rotworm = 141;
constexpr quint16 Creatures[] = {Rat, Wolf, Spider, Snake, Bat, Skeleton, Slime, Bear, Dragon, Rotworm};
} // namespace outfit

namespace effect
{
constexpr quint16 Sparkle = 1;          // 4 phases of 100 ms, counted once: 400 ms
constexpr quint16 Burst = 2;            // pattern 2 x 2 x 1, 2 phases of 100 ms, counted twice: 400 ms
constexpr quint16 Placeholder = 13;     // the picture of a creature without outfit: 3 phases of 150 ms
constexpr quint16 TutorialMarkerA = 56; // 2 phases of 250 ms, counted once
constexpr quint16 TutorialMarkerB = 57; // 2 phases of 250 ms, counted once
} // namespace effect

namespace missile
{
constexpr quint16 Arrow = 1;    // pattern 3 x 3 x 1, not animated
constexpr quint16 Fireball = 2; // layout 2 (64 x 32), pattern 3 x 3 x 1, 2 phases of 100 ms, infinite
} // namespace missile

} // namespace quelm::assetgenerator
