#pragma once

#include <QtGlobal>

#include <memory>

namespace quelm::effects
{
class TEffectStorage;
}

namespace quelm::renderer
{

class INextFrameUpdatable;

// Hands the predicted time of the next frame to every storage with timed state, in a fixed order.
// Storages that a session does not have yet may be empty pointers.
class TNextFrameUpdater
{
public:
    TNextFrameUpdater(std::shared_ptr<INextFrameUpdatable> pWorldMapStorage,
                      std::shared_ptr<effects::TEffectStorage> pEffectStorage,
                      std::shared_ptr<INextFrameUpdatable> pTextStorage,
                      std::shared_ptr<INextFrameUpdatable> pContainerStorage,
                      std::shared_ptr<INextFrameUpdatable> pMarketStorage,
                      std::shared_ptr<INextFrameUpdatable> pNpcTradeStorage,
                      std::shared_ptr<INextFrameUpdatable> pPlayerTradeStorage);
    virtual ~TNextFrameUpdater() = default;

    // World map, effects, texts, containers, market, NPC trade, player trade.
    virtual void update(qint64 Time);

private:
    std::shared_ptr<INextFrameUpdatable> m_pWorldMapStorage;
    std::shared_ptr<effects::TEffectStorage> m_pEffectStorage;
    std::shared_ptr<INextFrameUpdatable> m_pTextStorage;
    std::shared_ptr<INextFrameUpdatable> m_pContainerStorage;
    std::shared_ptr<INextFrameUpdatable> m_pMarketStorage;
    std::shared_ptr<INextFrameUpdatable> m_pNpcTradeStorage;
    std::shared_ptr<INextFrameUpdatable> m_pPlayerTradeStorage;
};

} // namespace quelm::renderer
