/*
 * Builds a complete test asset set in memory and writes it out: protobuf appearances for objects,
 * outfits, effects, missiles and creatures, plus the sprite sheets their frame groups point at.
 * TAppearanceBuilder adds each frame group and asks the generator's allocateSprite for one sprite
 * id per entry. allocateSprite hands out ids consecutively from one open sheet per layout and
 * records what each id should show. The constructor builds all appearances eagerly, and sheets are
 * painted only on demand from those records, either as numbered id-coloured cells or as pictures
 * depending on the style. writeTo then stores every sheet as compressed PNG, the serialised
 * appearances and a JSON catalog. Sprite ids depend entirely on the order of calls in
 * buildAppearances.
 */
#include "assetgenerator/assetgenerator.h"

#include "assetgenerator/generatedassets.h"
#include "assetgenerator/objectbehaviour.h"
#include "assetgenerator/thingpictures.h"
#include "shared/compressedbytes.h"

#include "quelmprotobuf/appearances.pb.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>

#include <iterator>
#include <stdexcept>
#include <vector>

namespace quelm::assetgenerator
{

namespace pb = protobuf::appearances;
namespace pbshared = protobuf::shared;

namespace
{

// The sheet geometry is written out here on purpose instead of calling shared::imageStripCellRect:
// the client finds sprites with that function, and tests compare what it cuts out with what this
// generator painted, so a fault in it (a swapped layout, a wrong column count) only shows when the
// writer places cells by its own reckoning.
constexpr int SheetEdge = 384;

// Pixel size of one cell for a sheet layout: 1 is a tall 32 x 64, 2 a wide 64 x 32, 3 a 64 x 64,
// and layout 0 or any other value a 32 x 32 cell. On the 384 pixel sheet, a 32 wide cell gives 12
// columns and a 64 wide cell gives 6.
QSize cellSize(qint32 Layout)
{
    switch (Layout)
    {
    case 1:
        return QSize(32, 64);
    case 2:
        return QSize(64, 32);
    case 3:
        return QSize(64, 64);
    default:
        return QSize(32, 32);
    }
}

// How a frame group animates; Phases 1 without Animated gives a still group.
struct TAnimationPlan
{
    // When false, addFrameGroup writes no animation at all and ignores every other field of the
    // plan.
    bool m_Animated = false;
    pbshared::ANIMATION_LOOP_TYPE m_LoopType = pbshared::ANIMATION_LOOP_TYPE_INFINITE;
    // Written only when the loop type is counted.
    quint32 m_LoopCount = 0;
    // Every phase of the group gets the same minimum and maximum duration; looping sets both to
    // one value.
    quint32 m_MinimumDuration = 100;
    quint32 m_MaximumDuration = 100;
    bool m_Synchronized = false;
    // Among the plans here, only the crystal's ping-pong plan turns this on.
    bool m_RandomStartPhase = false;
};

// The default plan: not animated, so a group built with it gets no animation message.
TAnimationPlan still()
{
    return TAnimationPlan();
}

// An endlessly looping plan whose phases all last exactly Duration, optionally synchronized across
// instances.
TAnimationPlan looping(quint32 Duration, bool Synchronized = false)
{
    TAnimationPlan Plan;
    Plan.m_Animated = true;
    Plan.m_MinimumDuration = Duration;
    Plan.m_MaximumDuration = Duration;
    Plan.m_Synchronized = Synchronized;
    return Plan;
}

// Like looping but with a counted loop type; for example counted(100, 2) plays the phases through
// twice at 100 per phase.
TAnimationPlan counted(quint32 Duration, quint32 Count)
{
    TAnimationPlan Plan = looping(Duration);
    Plan.m_LoopType = pbshared::ANIMATION_LOOP_TYPE_COUNTED;
    Plan.m_LoopCount = Count;
    return Plan;
}

using EPicture = TAssetGenerator::EPicture;

// Short blades of two shades scattered over green, different on every ground sprite.
void paintGrass(QPainter& Painter, const QRect& Cell, quint32 SpriteID)
{
    // Seeding the generator with the sprite id makes the picture repeat exactly on every repaint,
    // while neighbouring ids still differ.
    Painter.fillRect(Cell, QColor::fromHsv(100, 170, 150));
    QRandomGenerator Random(SpriteID);
    for (int Blade = 0; Blade < 28; ++Blade)
    {
        const int X = Cell.x() + Random.bounded(Cell.width());
        // Starting at least 3 pixels below the top leaves room for the upward stroke drawn below.
        const int Y = Cell.y() + 3 + Random.bounded(Cell.height() - 3);
        Painter.setPen(Blade % 2 == 0 ? QColor::fromHsv(105, 200, 105) : QColor::fromHsv(90, 140, 195));
        // The tip leans -1 to 1 pixel sideways and rises 2 to 4 pixels, since bounded(3) yields 0
        // to 2.
        Painter.drawLine(X, Y, X + Random.bounded(-1, 2), Y - 2 - Random.bounded(3));
    }
}

void paintWater(QPainter& Painter, const QRect& Cell, quint32 SpriteID)
{
    // Seeded by the sprite id for the same reason as the grass, so repaints of a sheet match pixel
    // for pixel.
    Painter.fillRect(Cell, QColor(40, 90, 200));
    QRandomGenerator Random(SpriteID);
    Painter.setPen(QColor(130, 175, 240));
    for (int Wave = 0; Wave < 5; ++Wave)
    {
        // Limiting X to width - 8 keeps each 8 pixel wide arc inside the cell.
        const int X = Cell.x() + Random.bounded(Cell.width() - 8);
        const int Y = Cell.y() + 2 + Random.bounded(Cell.height() - 4);
        // Qt measures arc angles in sixteenths of a degree, so 180 * 16 draws only the upper half
        // of the ellipse as a wave crest.
        Painter.drawArc(QRect(X, Y, 8, 4), 0, 180 * 16);
    }
}

// Stone bricks in courses of eight pixels, every other course shifted by half a brick.
void paintWall(QPainter& Painter, const QRect& Cell)
{
    Painter.fillRect(Cell, QColor(150, 150, 145));
    Painter.setPen(QColor(85, 85, 80));
    for (int Course = 0; Course * 8 < Cell.height(); ++Course)
    {
        const int Y = Cell.y() + Course * 8;
        Painter.drawLine(Cell.left(), Y, Cell.right(), Y);
        // Joints are 16 pixels apart, so bricks are 16 wide; odd courses start 8 pixels in for the
        // half-brick offset.
        for (int X = Cell.x() + (Course % 2) * 8; X < Cell.x() + Cell.width(); X += 16)
        {
            Painter.drawLine(X, Y, X, Y + 7);
        }
    }
    Painter.setPen(QColor(190, 190, 185));
    // A lighter line one pixel below the top edge gives the wall a highlighted top.
    Painter.drawLine(Cell.left(), Cell.top() + 1, Cell.right(), Cell.top() + 1);
}

// A trunk and a round crown in the lower right of the 64 x 64 cell, where the field lies.
void paintTree(QPainter& Painter, const QRect& Cell)
{
    const QPoint Origin = Cell.topLeft();
    // This changes the shared painter and is not restored afterwards, so later cells on the same
    // sheet are painted with antialiasing off.
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QColor(70, 40, 15));
    Painter.setBrush(QColor(120, 75, 35));
    // The trunk spans x 37 to 45 and y 38 to 61, and the crown x 18 to 61, matching the bounding
    // square of 40 and shift of 8 that buildAppearances gives the tree.
    Painter.drawRect(QRect(Origin + QPoint(37, 38), QSize(9, 24)));
    Painter.setPen(QColor(20, 70, 20));
    Painter.setBrush(QColor(40, 130, 45));
    Painter.drawEllipse(QRect(Origin + QPoint(18, 6), QSize(44, 38)));
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(75, 165, 70));
    for (const QPoint& Leaf : {QPoint(28, 14), QPoint(42, 12), QPoint(34, 26), QPoint(48, 24)})
    {
        Painter.drawEllipse(QRect(Origin + Leaf, QSize(9, 7)));
    }
    // The painter is reused for the following cells, so the brush is cleared; the pen stays off
    // until the next painter sets its own.
    Painter.setBrush(Qt::NoBrush);
}

// A 24 x 15 body under a 6 pixel lid, two grey metal bands crossing both, and a yellow lock on the
// seam, all placed from the cell's top left.
void paintChest(QPainter& Painter, const QRect& Cell)
{
    const QPoint Origin = Cell.topLeft();
    Painter.setPen(QColor(60, 35, 10));
    Painter.setBrush(QColor(145, 90, 40));
    Painter.drawRect(QRect(Origin + QPoint(4, 13), QSize(24, 15)));
    Painter.setBrush(QColor(115, 68, 28));
    Painter.drawRect(QRect(Origin + QPoint(4, 7), QSize(24, 6)));
    Painter.fillRect(QRect(Origin + QPoint(8, 7), QSize(2, 22)), QColor(110, 110, 115));
    Painter.fillRect(QRect(Origin + QPoint(23, 7), QSize(2, 22)), QColor(110, 110, 115));
    Painter.setBrush(QColor(230, 190, 40));
    Painter.drawRect(QRect(Origin + QPoint(14, 12), QSize(4, 5)));
    Painter.setBrush(Qt::NoBrush);
}

// The parts of a figure facing a direction, in cell coordinates: the hair covers the back of the
// head, so a figure facing north shows no face and one facing east or west shows it on one side.
struct TFigureParts
{
    // The defaults are the parts every direction shares; only hair and eyes change with the
    // direction.
    QRect head{10, 3, 12, 12};
    QRect torso{10, 15, 12, 8};
    QRect leftArm{7, 16, 3, 7};
    QRect rightArm{22, 16, 3, 7};
    QRect belt{10, 22, 12, 2};
    QRect leftLeg{11, 24, 4, 7};
    QRect rightLeg{17, 24, 4, 7};
    // Set by figureFacing for every direction, including the default branch.
    QRect hair;
    // Empty for direction 0, so that figure shows no face.
    std::vector<QPoint> eyes;
};

// Direction 0 gets hair over the whole head and no eyes; 1 and 3 get hair on opposite halves with
// one eye on the other side; 2 and any other value get a thin fringe and two eyes.
TFigureParts figureFacing(int Direction)
{
    TFigureParts Parts;
    switch (Direction)
    {
    case 0:
        Parts.hair = QRect(10, 3, 12, 11);
        break;
    case 1:
        Parts.hair = QRect(10, 3, 6, 9);
        Parts.eyes = {QPoint(19, 8)};
        break;
    case 3:
        Parts.hair = QRect(16, 3, 6, 9);
        Parts.eyes = {QPoint(12, 8)};
        break;
    default:
        Parts.hair = QRect(10, 3, 12, 4);
        Parts.eyes = {QPoint(13, 8), QPoint(18, 8)};
        break;
    }
    return Parts;
}

// Light clothes, so that the outfit's colours tint them; the mask of the second layer covers the
// same parts.
void paintFigure(QPainter& Painter, const QRect& Cell, int Direction, bool Mask)
{
    // save and restore bracket the translate, so part rectangles stay in cell coordinates and the
    // painter's pen, brush and origin come back unchanged for the next cell.
    const TFigureParts Parts = figureFacing(Direction);
    Painter.save();
    Painter.translate(Cell.topLeft());
    // Mask parts have no outline, so only pure key colours end up in the mask sprite.
    Painter.setPen(Mask ? Qt::NoPen : QPen(QColor(40, 30, 25)));
    const auto part = [&Painter](const QRect& Rectangle, const QColor& Colour, bool Round)
    {
        Painter.setBrush(Colour);
        // Picks an ellipse or a rectangle for the part; the hair is round only when the figure
        // faces direction 0.
        Round ? Painter.drawEllipse(Rectangle) : Painter.drawRect(Rectangle);
    };
    const QColor Skin = Mask ? QColor(Qt::transparent) : QColor(235, 195, 160);
    // In the mask the hair, clothes, legs and belt are painted in pure yellow, red, green and
    // blue, the same four key colours the id-colour mask bands use.
    const QColor Hair = Mask ? QColor(0xFF, 0xFF, 0x00) : QColor(225, 215, 200);
    const QColor Clothes = Mask ? QColor(0xFF, 0x00, 0x00) : QColor(230, 230, 230);
    const QColor Legs = Mask ? QColor(0x00, 0xFF, 0x00) : QColor(215, 215, 215);
    const QColor Detail = Mask ? QColor(0x00, 0x00, 0xFF) : QColor(200, 200, 205);
    // The head is skin and carries no outfit colour, so the mask leaves it transparent.
    if (!Mask)
    {
        part(Parts.head, Skin, true);
    }
    part(Parts.hair, Hair, Direction == 0);
    part(Parts.leftLeg, Legs, false);
    part(Parts.rightLeg, Legs, false);
    part(Parts.leftArm, Clothes, false);
    part(Parts.rightArm, Clothes, false);
    part(Parts.torso, Clothes, false);
    // Drawn after the torso so it covers the torso's bottom row.
    part(Parts.belt, Detail, false);
    if (!Mask)
    {
        for (const QPoint& Eye : Parts.eyes)
        {
            Painter.fillRect(QRect(Eye, QSize(2, 2)), QColor(20, 20, 60));
        }
    }
    Painter.restore();
}

} // namespace

// Adds appearances with frame groups whose sprites it allocates in sheet order.
class TAppearanceBuilder
{
public:
    // Keeps a reference to the generator: sprite ids come from its allocateSprite, and object and
    // effect append directly to its appearance list.
    explicit TAppearanceBuilder(TAssetGenerator& Generator) : m_Generator(Generator) {}

    // Appends a frame group and allocates Width x Height x Depth x Layers x Phases sprites for it,
    // in sprite list order and one after another from the open sheet of Layout. For example, the
    // citizen's idle group 4 x 3 x 2 x 2 x 1 allocates 48 ids and its moving group 96. The group
    // is written as not opaque, and callers that want an opaque group override this afterwards.
    void addFrameGroup(pb::Appearance* pAppearance, pb::FIXED_FRAME_GROUP Group, quint32 Width,
                       quint32 Height, quint32 Depth, quint32 Layers, quint32 Phases, qint32 Layout,
                       const TAnimationPlan& Animation, EPicture Picture = EPicture::IdColour)
    {
        pb::FrameGroup* pGroup = pAppearance->add_frame_group();
        pGroup->set_fixed_frame_group(Group);
        // The group id is its position in the appearance, so the first group gets 0 and the second
        // 1.
        pGroup->set_id(quint32(pAppearance->frame_group_size() - 1));
        pb::SpriteInfo* pInfo = pGroup->mutable_sprite_info();
        pInfo->set_pattern_width(Width);
        pInfo->set_pattern_height(Height);
        pInfo->set_pattern_depth(Depth);
        pInfo->set_layers(Layers);
        const quint32 Count = Width * Height * Depth * Layers * Phases;
        for (quint32 Index = 0; Index < Count; ++Index)
        {
            // Layer varies fastest in the sprite list: odd entries of a two-layer group are masks.
            const bool Mask = Layers > 1 && Index % Layers == 1;
            // Then the pattern's columns: a figure's four directions.
            const int Direction = int((Index / Layers) % Width);
            pInfo->add_sprite_id(m_Generator.allocateSprite(
                Layout, Mask ? TAssetGenerator::ESpriteKind::OutfitMask : TAssetGenerator::ESpriteKind::Plain,
                Picture, Direction, int(Index / Layers)));
        }
        if (Animation.m_Animated)
        {
            pb::SpriteAnimation* pAnimation = pInfo->mutable_animation();
            pAnimation->set_default_start_phase(0);
            pAnimation->set_synchronized(Animation.m_Synchronized);
            pAnimation->set_random_start_phase(Animation.m_RandomStartPhase);
            pAnimation->set_loop_type(Animation.m_LoopType);
            if (Animation.m_LoopType == pbshared::ANIMATION_LOOP_TYPE_COUNTED)
            {
                pAnimation->set_loop_count(Animation.m_LoopCount);
            }
            // One phase entry per phase, each with the plan's same duration range.
            for (quint32 Phase = 0; Phase < Phases; ++Phase)
            {
                pb::SpritePhase* pPhase = pAnimation->add_sprite_phase();
                pPhase->set_duration_min(Animation.m_MinimumDuration);
                pPhase->set_duration_max(Animation.m_MaximumDuration);
            }
        }
        pInfo->set_is_opaque(false);
    }

    // An object with a single initial frame group of depth 1 and one layer; it is returned so the
    // caller can add flags to it.
    pb::Appearance* object(quint16 ID, quint32 Width, quint32 Height, quint32 Phases, qint32 Layout,
                           const TAnimationPlan& Animation, EPicture Picture = EPicture::IdColour)
    {
        pb::Appearance* pObject = m_Generator.m_pAppearances->add_object();
        pObject->set_id(ID);
        addFrameGroup(pObject, pb::FIXED_FRAME_GROUP_OBJECT_INITIAL, Width, Height, 1, 1, Phases, Layout,
                      Animation, Picture);
        return pObject;
    }

    // Like object but added to the effect list, and always on layout 0, the 32 x 32 cells.
    pb::Appearance* effect(quint16 ID, quint32 Width, quint32 Height, quint32 Phases,
                           const TAnimationPlan& Animation, EPicture Picture = EPicture::IdColour)
    {
        pb::Appearance* pEffect = m_Generator.m_pAppearances->add_effect();
        pEffect->set_id(ID);
        addFrameGroup(pEffect, pb::FIXED_FRAME_GROUP_OBJECT_INITIAL, Width, Height, 1, 1, Phases, 0,
                      Animation, Picture);
        return pEffect;
    }

private:
    TAssetGenerator& m_Generator;
};

// Every appearance and sprite id is built here, so the finished lists are fixed once construction
// ends; images are painted only later, when asked for.
TAssetGenerator::TAssetGenerator(ESpriteStyle Style)
    : m_Style(Style), m_pAppearances(std::make_unique<pb::Appearances>())
{
    buildAppearances();
}

TAssetGenerator::~TAssetGenerator() = default;

// Returns the next free id of the open sheet for Layout and records what that id should show. A
// new sheet opens when the layout has none or its sheet is full: starting at the next free id N
// with capacity C, it reserves N to N + C - 1 and moves the next free id to N + C, even if only
// one cell is ever used. Ids left unused inside a sheet get no record and stay transparent when
// the sheet is painted.
quint32 TAssetGenerator::allocateSprite(qint32 Layout, ESpriteKind Kind, EPicture Picture, int Direction,
                                        int Variant)
{
    // Layout indexes SpritesPerSheet directly, so it must be a layout that table covers.
    const quint32 Capacity = SpritesPerSheet[Layout];
    auto Open = m_OpenSheets.find(Layout);
    if (Open == m_OpenSheets.end() || Open->second.m_Used == Capacity)
    {
        // A sheet reserves its whole id range at once, so sheets of different layouts never overlap.
        TGeneratedSpritesheet Sheet;
        Sheet.m_FirstSpriteID = m_NextFreeSpriteID;
        Sheet.m_LastSpriteID = m_NextFreeSpriteID + Capacity - 1;
        Sheet.m_Layout = Layout;
        Sheet.m_File =
            QStringLiteral("sprites-%1-%2.png.lzma").arg(Sheet.m_FirstSpriteID).arg(Sheet.m_LastSpriteID);
        m_NextFreeSpriteID += Capacity;
        m_Spritesheets.push_back(Sheet);
        TOpenSheet NewSheet;
        // An index rather than a reference stays valid when later push_back calls reallocate
        // m_Spritesheets.
        NewSheet.m_Index = m_Spritesheets.size() - 1;
        // insert_or_assign replaces a full sheet's entry, so a full sheet is never written to
        // again.
        Open = m_OpenSheets.insert_or_assign(Layout, NewSheet).first;
    }
    const quint32 SpriteID = m_Spritesheets[Open->second.m_Index].m_FirstSpriteID + Open->second.m_Used;
    ++Open->second.m_Used;
    TSpriteRecord Record;
    Record.m_Layout = Layout;
    Record.m_Kind = Kind;
    Record.m_Picture = Picture;
    Record.m_Direction = Direction;
    Record.m_Variant = Variant;
    m_Sprites[SpriteID] = Record;
    return SpriteID;
}

// Ids are allocated in the order of the calls below, so inserting a sprite-carrying appearance
// anywhere shifts the id of every later sprite on the same layout and can move later sheets'
// ranges.
void TAssetGenerator::buildAppearances()
{
    TAppearanceBuilder Builder(*this);
    // Objects the test world's market trades as themselves.
    const auto tradeOnMarket =
        [](pb::Appearance* pObject, pbshared::ITEM_CATEGORY Category, const char* pName)
    {
        // The object trades and shows as its own id; objects that need extra market fields or
        // another id set their market by hand below.
        auto* pMarket = pObject->mutable_flags()->mutable_market();
        pMarket->set_category(Category);
        pMarket->set_trade_as_object_id(pObject->id());
        pMarket->set_show_as_object_id(pObject->id());
        pMarket->set_name(pName);
    };

    // Objects.
    {
        // A 4 x 4 pattern gives 16 grass sprites, each different because grass is seeded by its
        // sprite id.
        auto* pGround = Builder.object(object::Ground, 4, 4, 1, 0, still(), EPicture::Grass);
        pGround->mutable_flags()->mutable_bank()->set_waypoints(150);
        // Overrides the not-opaque default that addFrameGroup writes.
        pGround->mutable_frame_group(0)->mutable_sprite_info()->set_is_opaque(true);

        // Market set by hand rather than with tradeOnMarket, because it also needs a minimum
        // level.
        auto* pCoins = Builder.object(object::Coins, 4, 2, 1, 0, still(), EPicture::Coins);
        auto* pCoinsMarket = pCoins->mutable_flags()->mutable_market();
        pCoinsMarket->set_category(pbshared::ITEM_CATEGORY_VALUABLES);
        pCoinsMarket->set_trade_as_object_id(object::Coins);
        pCoinsMarket->set_show_as_object_id(object::Coins);
        pCoinsMarket->set_name("gold coin");
        pCoinsMarket->set_minimum_level(5);

        auto* pVial = Builder.object(object::Vial, 4, 2, 1, 0, still(), EPicture::Vial);
        pVial->mutable_flags()->set_liquidcontainer(true);
        pVial->mutable_flags()->set_multiuse(true);
        pVial->mutable_flags()->set_take(true);
        tradeOnMarket(pVial, pbshared::ITEM_CATEGORY_POTIONS, "vial");

        auto* pPool = Builder.object(object::Pool, 4, 2, 1, 0, still(), EPicture::Water);
        pPool->mutable_flags()->set_liquidpool(true);
        pPool->mutable_flags()->set_bottom(true);

        // Three phases looping at 200 each, so three torch sprites.
        auto* pTorch = Builder.object(object::Torch, 1, 1, 3, 0, looping(200), EPicture::Torch);
        pTorch->mutable_flags()->mutable_light()->set_brightness(7);
        pTorch->mutable_flags()->mutable_light()->set_color(206);
        pTorch->mutable_flags()->set_take(true);
        tradeOnMarket(pTorch, pbshared::ITEM_CATEGORY_TOOLS, "torch");

        auto* pPicture = Builder.object(object::Picture, 3, 1, 1, 0, still(), EPicture::FramedPicture);
        pPicture->mutable_flags()->set_hang(true);
        pPicture->mutable_flags()->set_take(true);

        auto* pHookWall = Builder.object(object::HookWall, 1, 1, 1, 0, still(), EPicture::Wall);
        pHookWall->mutable_flags()->mutable_hook()->set_direction(pbshared::HOOK_TYPE_SOUTH);
        pHookWall->mutable_flags()->set_unsight(true);
        pHookWall->mutable_flags()->set_bottom(true);

        // Layout 3 gives the tree a 64 x 64 cell, and its bounding square and shift match where
        // paintTree draws it.
        auto* pTree = Builder.object(object::Tree, 1, 1, 1, 3, still(), EPicture::Tree);
        pTree->mutable_frame_group(0)->mutable_sprite_info()->set_bounding_square(40);
        pTree->mutable_flags()->mutable_shift()->set_x(8);
        pTree->mutable_flags()->mutable_shift()->set_y(8);
        pTree->mutable_flags()->set_top(true);

        auto* pTable = Builder.object(object::Table, 1, 1, 1, 0, still(), EPicture::Table);
        pTable->mutable_flags()->mutable_height()->set_elevation(8);
        pTable->mutable_flags()->set_clip(true);

        auto* pChest = Builder.object(object::Chest, 1, 1, 1, 0, still(), EPicture::Chest);
        pChest->mutable_flags()->set_forceuse(true);
        pChest->mutable_flags()->mutable_default_action()->set_action(pbshared::PLAYER_ACTION_OPEN);

        auto* pLetter = Builder.object(object::Letter, 1, 1, 1, 0, still(), EPicture::Letter);
        pLetter->mutable_flags()->mutable_write()->set_max_text_length(512);
        pLetter->mutable_flags()->mutable_lenshelp()->set_id(1105);
        pLetter->mutable_flags()->set_wrap(true);

        auto* pBook = Builder.object(object::Book, 1, 1, 1, 0, still(), EPicture::Book);
        pBook->mutable_flags()->mutable_write_once()->set_max_text_length_once(1024);
        pBook->mutable_flags()->mutable_lenshelp()->set_id(1099);
        pBook->mutable_flags()->set_unwrap(false);
        tradeOnMarket(pBook, pbshared::ITEM_CATEGORY_OTHERS, "book");

        // Market set by hand for the profession restrictions and the minimum level.
        auto* pRing = Builder.object(object::Ring, 1, 1, 1, 0, still(), EPicture::Ring);
        pRing->mutable_flags()->mutable_clothes()->set_slot(9);
        auto* pRingMarket = pRing->mutable_flags()->mutable_market();
        pRingMarket->set_category(pbshared::ITEM_CATEGORY_RINGS);
        pRingMarket->set_trade_as_object_id(object::Ring);
        pRingMarket->set_show_as_object_id(object::Ring);
        pRingMarket->set_name("energy ring");
        pRingMarket->add_restrict_to_profession(pbshared::PLAYER_PROFESSION_SORCERER);
        pRingMarket->add_restrict_to_profession(pbshared::PLAYER_PROFESSION_DRUID);
        pRingMarket->set_minimum_level(20);

        // Trades and shows as the coins rather than itself, which tradeOnMarket cannot express.
        auto* pForeign = Builder.object(object::ForeignMarket, 1, 1, 1, 0, still(), EPicture::Shrine);
        auto* pForeignMarket = pForeign->mutable_flags()->mutable_market();
        pForeignMarket->set_category(pbshared::ITEM_CATEGORY_OTHERS);
        pForeignMarket->set_trade_as_object_id(object::Coins);
        pForeignMarket->set_show_as_object_id(object::Coins);
        pForeignMarket->set_name("coin pile");

        // Layout 1, so the lamp sits in a tall 32 x 64 cell.
        auto* pLamp = Builder.object(object::Lamp, 1, 1, 1, 1, still(), EPicture::Lamp);
        pLamp->mutable_flags()->mutable_light()->set_brightness(4);
        pLamp->mutable_flags()->mutable_light()->set_color(215);
        pLamp->mutable_flags()->set_translucent(true);
        pLamp->mutable_flags()->set_lying_object(true);

        // Added directly, without the builder, so it has no frame group and takes no sprite id;
        // applyObjectBehaviours can still add flags to it.
        pb::Appearance* pBare = m_pAppearances->add_object();
        pBare->set_id(object::Bare);

        auto* pChair = Builder.object(object::Chair, 1, 1, 1, 0, still(), EPicture::Chair);
        auto* pChairFlags = pChair->mutable_flags();
        pChairFlags->set_rotate(true);
        pChairFlags->set_dont_hide(true);
        pChairFlags->set_topeffect(true);
        pChairFlags->set_fullbank(true);
        pChairFlags->set_ignore_look(true);
        pChairFlags->set_multiuse(true);

        // Each phase lasts between 100 and 300, played back and forth from a random start phase.
        TAnimationPlan PingPong = looping(100);
        PingPong.m_LoopType = pbshared::ANIMATION_LOOP_TYPE_PINGPONG;
        PingPong.m_MaximumDuration = 300;
        PingPong.m_RandomStartPhase = true;
        tradeOnMarket(Builder.object(object::Crystal, 1, 1, 3, 0, PingPong, EPicture::Crystal),
                      pbshared::ITEM_CATEGORY_VALUABLES, "crystal");

        // A 4 x 2 pattern with 2 synchronized phases takes 16 sprites.
        Builder.object(object::MagicCoins, 4, 2, 2, 0, looping(150, true), EPicture::MagicCoins);

        auto* pEastHookWall = Builder.object(object::EastHookWall, 1, 1, 1, 0, still(), EPicture::Wall);
        pEastHookWall->mutable_flags()->mutable_hook()->set_direction(pbshared::HOOK_TYPE_EAST);
        pEastHookWall->mutable_flags()->set_usable(true);
        pEastHookWall->mutable_flags()->set_no_movement_animation(true);
        pEastHookWall->mutable_flags()->set_animate_always(true);
    }

    // Outfits.
    {
        pb::Appearance* pZero = m_pAppearances->add_outfit();
        pZero->set_id(outfit::DataOutfitZero);
        // A single id-coloured sprite, since no picture is given.
        Builder.addFrameGroup(pZero, pb::FIXED_FRAME_GROUP_OUTFIT_IDLE, 1, 1, 1, 1, 1, 0, still());

        pb::Appearance* pCitizen = m_pAppearances->add_outfit();
        pCitizen->set_id(outfit::Citizen);
        // Two layers make every odd entry an outfit mask; with pattern 4 x 3 x 2 this takes 48
        // sprites idle and 96 moving.
        Builder.addFrameGroup(pCitizen, pb::FIXED_FRAME_GROUP_OUTFIT_IDLE, 4, 3, 2, 2, 1, 0, still(),
                              EPicture::Figure);
        Builder.addFrameGroup(pCitizen, pb::FIXED_FRAME_GROUP_OUTFIT_MOVING, 4, 3, 2, 2, 2, 0, looping(100),
                              EPicture::Figure);
        // One box per direction, only on the idle group at index 0; the moving group gets none.
        for (int Direction = 0; Direction < 4; ++Direction)
        {
            pb::Box* pBox =
                pCitizen->mutable_frame_group(0)->mutable_sprite_info()->add_bounding_box_per_direction();
            pBox->set_x(4);
            pBox->set_y(2);
            pBox->set_width(24);
            pBox->set_height(30);
        }

        pb::Appearance* pPlain = m_pAppearances->add_outfit();
        pPlain->set_id(outfit::Plain);
        Builder.addFrameGroup(pPlain, pb::FIXED_FRAME_GROUP_OUTFIT_IDLE, 4, 1, 1, 1, 1, 0, still(),
                              EPicture::Figure);

        pb::Appearance* pWalker = m_pAppearances->add_outfit();
        pWalker->set_id(outfit::Walker);
        Builder.addFrameGroup(pWalker, pb::FIXED_FRAME_GROUP_OUTFIT_MOVING, 4, 1, 1, 1, 2, 0,
                              looping(100, true), EPicture::Figure);

        pb::Appearance* pHorse = m_pAppearances->add_outfit();
        pHorse->set_id(outfit::Horse);
        // Layout 3, so both horse groups use 64 x 64 cells.
        Builder.addFrameGroup(pHorse, pb::FIXED_FRAME_GROUP_OUTFIT_IDLE, 4, 1, 1, 1, 1, 3, still(),
                              EPicture::Horse);
        Builder.addFrameGroup(pHorse, pb::FIXED_FRAME_GROUP_OUTFIT_MOVING, 4, 1, 1, 1, 2, 3, looping(120),
                              EPicture::Horse);
    }

    // Effects.
    Builder.effect(effect::Sparkle, 1, 1, 4, counted(100, 1), EPicture::Sparkle);
    Builder.effect(effect::Burst, 2, 2, 2, counted(100, 2), EPicture::Burst);
    // Given no picture, so it is painted as a numbered id-coloured cell even in the pictures
    // style.
    Builder.effect(effect::Placeholder, 1, 1, 3, counted(150, 1));
    Builder.effect(effect::TutorialMarkerA, 1, 1, 2, counted(250, 1), EPicture::MarkerArrow);
    Builder.effect(effect::TutorialMarkerB, 1, 1, 2, counted(250, 1), EPicture::MarkerOutline);

    // Missiles: one pattern column and row per flight direction.
    {
        pb::Appearance* pArrow = m_pAppearances->add_missile();
        pArrow->set_id(missile::Arrow);
        // A 3 x 3 pattern gives 9 still sprites for the arrow; the fireball's two phases on layout
        // 2 take 18 wide cells.
        Builder.addFrameGroup(pArrow, pb::FIXED_FRAME_GROUP_OBJECT_INITIAL, 3, 3, 1, 1, 1, 0, still());

        pb::Appearance* pFireball = m_pAppearances->add_missile();
        pFireball->set_id(missile::Fireball);
        Builder.addFrameGroup(pFireball, pb::FIXED_FRAME_GROUP_OBJECT_INITIAL, 3, 3, 1, 1, 2, 2,
                              looping(100));
    }

    // Creatures come last, so that every sprite id allocated before them stays where it was.
    {
        // Paired with outfit::Creatures by index; the static_assert stops the two lists from
        // drifting apart in length.
        constexpr EPicture CreaturePictures[] = {
            EPicture::Rat,      EPicture::Wolf,  EPicture::Spider, EPicture::Snake,  EPicture::Bat,
            EPicture::Skeleton, EPicture::Slime, EPicture::Bear,   EPicture::Dragon, EPicture::Rotworm};
        static_assert(std::size(CreaturePictures) == std::size(outfit::Creatures));
        for (std::size_t Index = 0; Index < std::size(outfit::Creatures); ++Index)
        {
            pb::Appearance* pCreature = m_pAppearances->add_outfit();
            pCreature->set_id(outfit::Creatures[Index]);
            Builder.addFrameGroup(pCreature, pb::FIXED_FRAME_GROUP_OUTFIT_IDLE, 4, 1, 1, 1, 1, 0, still(),
                                  CreaturePictures[Index]);
            Builder.addFrameGroup(pCreature, pb::FIXED_FRAME_GROUP_OUTFIT_MOVING, 4, 1, 1, 1, 2, 0,
                                  looping(100), CreaturePictures[Index]);
        }
    }

    // Objects added later, after every older sprite.
    Builder.object(object::Backpack, 1, 1, 1, 0, still(), EPicture::Backpack);

    // Runs after every object exists, including the backpack added last.
    applyObjectBehaviours();
}

// Adds the movement, use and minimap flags that objectBehaviour gives for each object id; objects
// it returns null for are left as they are.
void TAssetGenerator::applyObjectBehaviours()
{
    for (pb::Appearance& Object : *m_pAppearances->mutable_object())
    {
        const TObjectBehaviour* pBehaviour = objectBehaviour(quint16(Object.id()));
        if (pBehaviour == nullptr)
        {
            continue;
        }
        // Only what holds is written, so that an object keeps the bytes of a flag it never had.
        pb::AppearanceFlags* pFlags = Object.mutable_flags();
        // Only ever writes true: a false behaviour leaves the flag field unset rather than writing
        // false.
        const auto setWhen = [pFlags](bool Holds, void (pb::AppearanceFlags::*pSetter)(bool))
        {
            if (Holds)
            {
                (pFlags->*pSetter)(true);
            }
        };
        setWhen(pBehaviour->unpassable, &pb::AppearanceFlags::set_unpass);
        setWhen(pBehaviour->blocksPaths, &pb::AppearanceFlags::set_avoid);
        setWhen(pBehaviour->takeable, &pb::AppearanceFlags::set_take);
        // What blocks a field stays there: the world moves none of it.
        setWhen(pBehaviour->unpassable && !pBehaviour->takeable, &pb::AppearanceFlags::set_unmove);
        setWhen(pBehaviour->stackable, &pb::AppearanceFlags::set_cumulative);
        setWhen(pBehaviour->container, &pb::AppearanceFlags::set_container);
        setWhen(pBehaviour->usable, &pb::AppearanceFlags::set_usable);
        // NoMinimapColour marks "no colour"; any other value is written as the automap colour.
        if (pBehaviour->minimapColour != NoMinimapColour)
        {
            pFlags->mutable_automap()->set_color(quint32(pBehaviour->minimapColour));
        }
    }
}

const pb::Appearances& TAssetGenerator::appearances() const
{
    return *m_pAppearances;
}

// Serialises the whole appearance list, throwing runtime_error if protobuf reports failure instead
// of returning partial bytes.
QByteArray TAssetGenerator::appearanceData() const
{
    std::string Bytes;
    if (!m_pAppearances->SerializeToString(&Bytes))
    {
        throw std::runtime_error("The appearance data could not be serialised.");
    }
    // Copies the bytes into a QByteArray whose size is taken as int.
    return QByteArray(Bytes.data(), int(Bytes.size()));
}

const std::vector<TGeneratedSpritesheet>& TAssetGenerator::spritesheets() const
{
    return m_Spritesheets;
}

// Paints the sheet afresh from the sprite records on every call; at throws std::out_of_range for
// an index past the sheets. Cells fill rows left to right: on a 32 x 32 sheet with 12 columns,
// offset 13 lands in column 1, row 1, at pixel (32, 32).
QImage TAssetGenerator::spritesheetImage(std::size_t Index) const
{
    const TGeneratedSpritesheet& Sheet = m_Spritesheets.at(Index);
    const QSize Cell = cellSize(Sheet.m_Layout);
    const int Columns = SheetEdge / Cell.width();

    QImage Image(SheetEdge, SheetEdge, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    QFont Font(QStringLiteral("DejaVu Sans"));
    // Sprite numbers are drawn in a 10 pixel font without antialiasing.
    Font.setPixelSize(10);
    Font.setStyleStrategy(QFont::NoAntialias);
    Painter.setFont(Font);

    for (quint32 SpriteID = Sheet.m_FirstSpriteID; SpriteID <= Sheet.m_LastSpriteID; ++SpriteID)
    {
        const auto Record = m_Sprites.find(SpriteID);
        if (Record == m_Sprites.end())
        {
            // An id in the sheet's range that was never allocated stays fully transparent.
            continue;
        }
        const quint32 Offset = SpriteID - Sheet.m_FirstSpriteID;
        const QRect Rectangle(int(Offset % quint32(Columns)) * Cell.width(),
                              int(Offset / quint32(Columns)) * Cell.height(), Cell.width(), Cell.height());
        // In the pictures style, only sprites that have a picture are painted as one; IdColour
        // sprites fall through to the numbered cells below.
        if (m_Style == ESpriteStyle::Pictures && Record->second.m_Picture != EPicture::IdColour)
        {
            paintPicture(Painter, Rectangle, SpriteID, Record->second);
            continue;
        }
        if (Record->second.m_Kind == ESpriteKind::OutfitMask)
        {
            // The exact key colours of the outfit colouring, in four bands from head to feet, and a
            // detail square in the middle.
            const int Band = Rectangle.height() / 4;
            Painter.fillRect(Rectangle.x(), Rectangle.y(), Rectangle.width(), Band, QColor(0xFF, 0xFF, 0x00));
            Painter.fillRect(Rectangle.x(), Rectangle.y() + Band, Rectangle.width(), Band,
                             QColor(0xFF, 0x00, 0x00));
            Painter.fillRect(Rectangle.x(), Rectangle.y() + 2 * Band, Rectangle.width(), 2 * Band,
                             QColor(0x00, 0xFF, 0x00));
            Painter.fillRect(Rectangle.x() + Rectangle.width() / 2 - 4, Rectangle.y() + Band + 2, 8, 8,
                             QColor(0x00, 0x00, 0xFF));
            continue;
        }
        // The hue steps by 47 degrees per id, so neighbouring ids look clearly different; for
        // example id 10 gives 470 % 360 = 110.
        const QColor Fill = QColor::fromHsv(int((SpriteID * 47) % 360), 150, 240);
        Painter.fillRect(Rectangle, Fill);
        Painter.setPen(Qt::black);
        // Shrunk by one pixel so the outline stays inside the cell and does not spill into the
        // next one.
        Painter.drawRect(Rectangle.adjusted(0, 0, -1, -1));
        Painter.drawText(Rectangle, Qt::AlignCenter, QString::number(SpriteID));
    }
    Painter.end();
    return Image;
}

// Dispatches a record to its painter: grass and water take the sprite id as seed, figures take
// their direction and whether they are a mask, and any other picture goes to paintThing with its
// variant and direction. IdColour paints nothing here.
void TAssetGenerator::paintPicture(QPainter& Painter, const QRect& Cell, quint32 SpriteID,
                                   const TSpriteRecord& Record)
{
    switch (Record.m_Picture)
    {
    case EPicture::Grass:
        paintGrass(Painter, Cell, SpriteID);
        break;
    case EPicture::Water:
        paintWater(Painter, Cell, SpriteID);
        break;
    case EPicture::Wall:
        paintWall(Painter, Cell);
        break;
    case EPicture::Tree:
        paintTree(Painter, Cell);
        break;
    case EPicture::Chest:
        paintChest(Painter, Cell);
        break;
    case EPicture::Figure:
        paintFigure(Painter, Cell, Record.m_Direction, Record.m_Kind == ESpriteKind::OutfitMask);
        break;
    case EPicture::IdColour:
        break;
    default:
        paintThing(Painter, Cell, Record.m_Picture, Record.m_Variant, Record.m_Direction);
        break;
    }
}

// Finds the sheet whose id range holds SpriteID, paints that whole sheet and cuts out the single
// cell, so each call costs a full sheet repaint. An id outside every range gives a null QImage.
QImage TAssetGenerator::spriteImage(quint32 SpriteID) const
{
    for (std::size_t Index = 0; Index < m_Spritesheets.size(); ++Index)
    {
        const TGeneratedSpritesheet& Sheet = m_Spritesheets[Index];
        if (SpriteID < Sheet.m_FirstSpriteID || SpriteID > Sheet.m_LastSpriteID)
        {
            continue;
        }
        const QSize Cell = cellSize(Sheet.m_Layout);
        const int Columns = SheetEdge / Cell.width();
        const quint32 Offset = SpriteID - Sheet.m_FirstSpriteID;
        return spritesheetImage(Index).copy(int(Offset % quint32(Columns)) * Cell.width(),
                                            int(Offset / quint32(Columns)) * Cell.height(), Cell.width(),
                                            Cell.height());
    }
    return QImage();
}

// Encodes the freshly painted sheet as PNG in memory and packs it with
// shared::packCompressedBytes; throws if PNG encoding fails.
QByteArray TAssetGenerator::packedSpritesheet(std::size_t Index) const
{
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    if (!spritesheetImage(Index).save(&Buffer, "PNG"))
    {
        throw std::runtime_error("A sprite sheet could not be encoded as PNG.");
    }
    return ::shared::packCompressedBytes(Png);
}

// One sprite entry per sheet in allocation order, followed by a single appearances entry last;
// spritetype carries the sheet layout.
QByteArray TAssetGenerator::catalogContent() const
{
    QJsonArray Catalog;
    for (const TGeneratedSpritesheet& Sheet : m_Spritesheets)
    {
        QJsonObject Entry;
        Entry.insert(QStringLiteral("type"), QStringLiteral("sprite"));
        Entry.insert(QStringLiteral("file"), Sheet.m_File);
        Entry.insert(QStringLiteral("spritetype"), Sheet.m_Layout);
        // Widened to qint64 so ids above the int range keep their exact value in JSON.
        Entry.insert(QStringLiteral("firstspriteid"), qint64(Sheet.m_FirstSpriteID));
        Entry.insert(QStringLiteral("lastspriteid"), qint64(Sheet.m_LastSpriteID));
        Catalog.append(Entry);
    }
    QJsonObject Appearances;
    Appearances.insert(QStringLiteral("type"), QStringLiteral("appearances"));
    Appearances.insert(QStringLiteral("file"), QString::fromLatin1(AppearancesFileName));
    Appearances.insert(QStringLiteral("version"), AppearancesVersion);
    Catalog.append(Appearances);
    return QJsonDocument(Catalog).toJson(QJsonDocument::Indented);
}

// Creates the folder if needed, then writes every sheet, the appearance data and the catalog in
// that order, overwriting existing files, and returns the names written. The first failure throws,
// leaving any files already written in place.
QStringList TAssetGenerator::writeTo(const QString& Folder) const
{
    QDir Directory(Folder);
    if (!Directory.mkpath(QStringLiteral(".")))
    {
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1").arg(Folder).toStdString());
    }
    QStringList Written;
    const auto Write = [&Directory, &Written](const QString& Name, const QByteArray& Bytes)
    {
        QFile File(Directory.filePath(Name));
        // A short write counts as a failure just like a failed open.
        if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Bytes) != Bytes.size())
        {
            throw std::runtime_error(
                QStringLiteral("Cannot write %1: %2").arg(File.fileName(), File.errorString()).toStdString());
        }
        Written.append(Name);
    };
    for (std::size_t Index = 0; Index < m_Spritesheets.size(); ++Index)
    {
        Write(m_Spritesheets[Index].m_File, packedSpritesheet(Index));
    }
    Write(QString::fromLatin1(AppearancesFileName), appearanceData());
    Write(QStringLiteral("catalog-content.json"), catalogContent());
    return Written;
}

} // namespace quelm::assetgenerator
