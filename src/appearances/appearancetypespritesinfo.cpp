#include "appearances/appearancetypespritesinfo.h"

#include "appearances/spritesheetappearanceinstancespriteinfo.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

namespace quelm::appearances
{

namespace
{

// Patterns beyond this count (sizes read from the asset file) are not shared, so that a damaged
// file cannot make the data reserve a slot for every one of them.
constexpr quint64 MostSharedPatterns = 4096;

} // namespace

// One list of sprite infos per pattern, made by the first caller that asks for it. Whatever thread
// makes an instance may fill a slot, hence a once-flag per slot rather than one lock.
class TAppearanceTypeSpritesInfo::TSharedSpriteInfos
{
public:
    struct TSlot
    {
        std::once_flag m_Made;
        // Set once m_Infos is made: the common case, a list made long ago, skips call_once's
        // set-up on every instance made.
        std::atomic<bool> m_Ready{false};
        std::vector<TSpriteInfoPointer> m_Infos;
    };

    explicit TSharedSpriteInfos(std::size_t Count) : m_Count(Count) {}
    TSharedSpriteInfos(const TSharedSpriteInfos&) = delete;
    TSharedSpriteInfos& operator=(const TSharedSpriteInfos&) = delete;
    ~TSharedSpriteInfos() { delete[] m_pSlots.load(std::memory_order_acquire); }

    // The slots are made by the first instance of the type: most types of a load never get one.
    TSlot& slot(std::size_t Index)
    {
        TSlot* pSlots = m_pSlots.load(std::memory_order_acquire);
        if (pSlots == nullptr)
        {
            auto* pMade = new TSlot[m_Count];
            if (m_pSlots.compare_exchange_strong(pSlots, pMade, std::memory_order_acq_rel,
                                                 std::memory_order_acquire))
            {
                pSlots = pMade;
            }
            else
            {
                delete[] pMade;
            }
        }
        return pSlots[Index];
    }

private:
    std::size_t m_Count;
    std::atomic<TSlot*> m_pSlots{nullptr};
};

const TAppearanceTypeSpritesInfo& TAppearanceTypeSpritesInfo::defaultFrameGroupData()
{
    static const TAppearanceTypeSpritesInfo Default = []
    {
        TAppearanceTypeSpritesInfo Data;
        Data.setPattern(1, 1, 1, 1);
        Data.setSprites({sprites::TSpriteFromSpritesheetInfo::defaultSprite()});
        Data.setBoundingBoxes({QRect(0, 0, 32, 32)});
        return Data;
    }();
    return Default;
}

const TAppearanceTypeSpritesInfo::TData& TAppearanceTypeSpritesInfo::emptyData()
{
    static const TData Empty;
    return Empty;
}

TAppearanceTypeSpritesInfo::TData& TAppearanceTypeSpritesInfo::changeableData()
{
    m_pSharedSpriteInfos.reset();
    if (!m_pData)
    {
        m_pData = std::make_shared<TData>();
    }
    else if (m_pData.use_count() > 1)
    {
        m_pData = std::make_shared<TData>(*m_pData);
    }
    return *m_pData;
}

TAppearanceTypeSpritesInfo::TSpritePointer TAppearanceTypeSpritesInfo::spritePointer(std::size_t Index) const
{
    return TSpritePointer(m_pData, &m_pData->m_Sprites[Index]);
}

std::vector<TAppearanceTypeSpritesInfo::TSpritePointer> TAppearanceTypeSpritesInfo::sprites() const
{
    std::vector<TSpritePointer> Sprites;
    Sprites.reserve(numberOfSprites());
    for (std::size_t Index = 0; Index < numberOfSprites(); ++Index)
    {
        Sprites.push_back(spritePointer(Index));
    }
    return Sprites;
}

void TAppearanceTypeSpritesInfo::setSprites(const std::vector<TSpritePointer>& Sprites)
{
    std::vector<sprites::TSpriteFromSpritesheetInfo> Records;
    Records.reserve(Sprites.size());
    for (const auto& pSprite : Sprites)
    {
        Records.push_back(pSprite ? *pSprite : *sprites::TSpriteFromSpritesheetInfo::defaultSprite());
    }
    setSpriteRecords(std::move(Records));
}

void TAppearanceTypeSpritesInfo::setSpriteRecords(std::vector<sprites::TSpriteFromSpritesheetInfo> Sprites)
{
    changeableData().m_Sprites = std::move(Sprites);
}

std::vector<QRect> TAppearanceTypeSpritesInfo::boundingBoxes() const
{
    std::vector<QRect> Boxes;
    Boxes.reserve(data().m_NumberOfBoundingBoxes);
    for (std::size_t Index = 0; Index < data().m_NumberOfBoundingBoxes; ++Index)
    {
        Boxes.push_back(boundingBoxOfPattern(quint32(Index)));
    }
    return Boxes;
}

void TAppearanceTypeSpritesInfo::setBoundingBoxes(const std::vector<QRect>& Boxes)
{
    setBoundingBoxes(Boxes.data(), Boxes.size());
}

void TAppearanceTypeSpritesInfo::setBoundingBoxes(const QRect* pBoxes, std::size_t Count)
{
    TData& Data = changeableData();
    const std::size_t Near = std::min(Count, Data.m_NearBoundingBoxes.size());
    std::copy(pBoxes, pBoxes + Near, Data.m_NearBoundingBoxes.begin());
    Data.m_FarBoundingBoxes.assign(pBoxes + Near, pBoxes + Count);
    Data.m_NumberOfBoundingBoxes = Count;
}

void TAppearanceTypeSpritesInfo::setOpaque(bool Opaque)
{
    changeableData().m_Opaque = Opaque;
}

quint64 TAppearanceTypeSpritesInfo::spritesPerPhase() const
{
    // Saturates instead of wrapping: the sizes come from the asset file.
    const TData& Data = data();
    quint64 Product = 1;
    for (const quint32 Factor :
         {Data.m_PatternWidth, Data.m_PatternHeight, Data.m_PatternDepth, Data.m_Layers})
    {
        if (Factor == 0)
        {
            return 0;
        }
        if (Product > std::numeric_limits<quint64>::max() / Factor)
        {
            return std::numeric_limits<quint64>::max();
        }
        Product *= Factor;
    }
    return Product;
}

quint32 TAppearanceTypeSpritesInfo::numberOfPhases() const
{
    const quint64 PerPhase = spritesPerPhase();
    return PerPhase == 0 ? 0 : quint32(numberOfSprites() / PerPhase);
}

bool TAppearanceTypeSpritesInfo::isConsistent() const
{
    const quint64 PerPhase = spritesPerPhase();
    const std::size_t Count = numberOfSprites();
    return PerPhase != 0 && Count >= PerPhase && Count % PerPhase == 0;
}

quint64 TAppearanceTypeSpritesInfo::spriteIndex(quint32 X, quint32 Y, quint32 Z, quint32 Layer,
                                                quint32 Phase) const
{
    // A position outside the pattern (a direction beyond a one-column placeholder, a mounted
    // picture of a group without mount row) is wrapped into it instead of reaching into the
    // sprites of another position or phase.
    const TData& Data = data();
    const auto wrap = [](quint32 Value, quint32 Size) { return Size == 0 ? 0 : Value % Size; };
    X = wrap(X, Data.m_PatternWidth);
    Y = wrap(Y, Data.m_PatternHeight);
    Z = wrap(Z, Data.m_PatternDepth);
    Layer = wrap(Layer, Data.m_Layers);
    // 64-bit arithmetic: the pattern sizes come from the asset file and must not wrap around.
    return ((((quint64(Phase) * Data.m_PatternDepth + Z) * Data.m_PatternHeight + Y) * Data.m_PatternWidth +
             X) *
            Data.m_Layers) +
           Layer;
}

std::vector<TAppearanceTypeSpritesInfo::TSpritePointer>
TAppearanceTypeSpritesInfo::spritesOfPattern(quint32 X, quint32 Y, quint32 Z, quint32 Layer) const
{
    std::vector<TSpritePointer> Result;
    const quint32 Phases = numberOfPhases();
    Result.reserve(Phases);
    for (quint32 Phase = 0; Phase < Phases; ++Phase)
    {
        const quint64 Index = spriteIndex(X, Y, Z, Layer, Phase);
        Result.push_back(Index < numberOfSprites() ? spritePointer(std::size_t(Index))
                                                   : sprites::TSpriteFromSpritesheetInfo::defaultSprite());
    }
    return Result;
}

TAppearanceTypeSpritesInfo::TSpritePointer TAppearanceTypeSpritesInfo::spriteOfPattern(quint32 X, quint32 Y,
                                                                                       quint32 Z,
                                                                                       quint32 Layer,
                                                                                       quint32 Phase) const
{
    const quint64 Index = spriteIndex(X, Y, Z, Layer, Phase);
    return Index < numberOfSprites() ? spritePointer(std::size_t(Index)) : TSpritePointer();
}

QRect TAppearanceTypeSpritesInfo::boundingBoxOfPattern(quint32 X) const
{
    const TData& Data = data();
    if (X < Data.m_NumberOfBoundingBoxes)
    {
        return X < Data.m_NearBoundingBoxes.size()
                   ? Data.m_NearBoundingBoxes[X]
                   : Data.m_FarBoundingBoxes[X - Data.m_NearBoundingBoxes.size()];
    }
    if (Data.m_Sprites.empty())
    {
        return QRect(0, 0, 32, 32);
    }
    return QRect(0, 0, Data.m_Sprites.front().width(), Data.m_Sprites.front().height());
}

std::vector<TSpriteInfoPointer> TAppearanceTypeSpritesInfo::makeSpriteInfosOfPattern(quint32 X, quint32 Y,
                                                                                     quint32 Z) const
{
    std::vector<TSpriteInfoPointer> Infos;
    const QRect Box = boundingBoxOfPattern(X);
    const quint32 Phases = numberOfPhases();
    Infos.reserve(Phases);
    for (quint32 Phase = 0; Phase < Phases; ++Phase)
    {
        const quint64 Index = spriteIndex(X, Y, Z, 0, Phase);
        Infos.push_back(std::make_shared<TSpritesheetAppearanceInstanceSpriteInfo>(
            Index < numberOfSprites() ? spritePointer(std::size_t(Index))
                                      : sprites::TSpriteFromSpritesheetInfo::defaultSprite(),
            Box));
    }
    return Infos;
}

std::shared_ptr<const std::vector<TSpriteInfoPointer>>
TAppearanceTypeSpritesInfo::spriteInfosOfPattern(quint32 X, quint32 Y, quint32 Z) const
{
    if (const std::vector<TSpriteInfoPointer>* pShared = sharedSpriteInfosOfPattern(X, Y, Z))
    {
        // Shares the ownership of all slots: the list stays valid however long the caller keeps it.
        return std::shared_ptr<const std::vector<TSpriteInfoPointer>>(m_pSharedSpriteInfos, pShared);
    }
    return std::make_shared<const std::vector<TSpriteInfoPointer>>(makeSpriteInfosOfPattern(X, Y, Z));
}

const std::vector<TSpriteInfoPointer>*
TAppearanceTypeSpritesInfo::sharedSpriteInfosOfPattern(quint32 X, quint32 Y, quint32 Z) const
{
    // Only positions inside the pattern have a slot; the others (wrapped by spriteIndex, but with
    // the box of their own column) are made each time.
    if (!m_pSharedSpriteInfos || X >= patternWidth() || Y >= patternHeight() || Z >= patternDepth())
    {
        return nullptr;
    }
    const std::size_t Index = (std::size_t(Z) * patternHeight() + Y) * patternWidth() + X;
    TSharedSpriteInfos::TSlot& Slot = m_pSharedSpriteInfos->slot(Index);
    if (!Slot.m_Ready.load(std::memory_order_acquire))
    {
        std::call_once(Slot.m_Made, [&] { Slot.m_Infos = makeSpriteInfosOfPattern(X, Y, Z); });
        Slot.m_Ready.store(true, std::memory_order_release);
    }
    return &Slot.m_Infos;
}

void TAppearanceTypeSpritesInfo::shareSpriteInfos()
{
    const quint64 Patterns = quint64(patternWidth()) * patternHeight() * patternDepth();
    m_pSharedSpriteInfos = (Patterns != 0 && Patterns <= MostSharedPatterns)
                               ? std::make_shared<TSharedSpriteInfos>(std::size_t(Patterns))
                               : nullptr;
}

void TAppearanceTypeSpritesInfo::setPattern(quint32 Width, quint32 Height, quint32 Depth, quint32 Layers)
{
    TData& Data = changeableData();
    Data.m_PatternWidth = Width;
    Data.m_PatternHeight = Height;
    Data.m_PatternDepth = Depth;
    Data.m_Layers = Layers;
}

void TAppearanceTypeSpritesInfo::setAnimation(const animation::TAnimationStaticData& Animation)
{
    TData& Data = changeableData();
    Data.m_Animation = Animation;
    Data.m_Animated = true;
}

} // namespace quelm::appearances
