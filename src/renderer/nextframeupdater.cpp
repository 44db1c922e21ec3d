/*
 * Advances every timed storage to the same frame time in one fixed order. The world map goes
 * first, then the effect storage through its own update call, then the text, container, market,
 * NPC trade and player trade storages. Each pointer is checked, so a null storage is skipped and
 * the rest still advance.
 */
#include "renderer/nextframeupdater.h"

#include "effects/effectstorage.h"
#include "renderer/inextframeupdatable.h"

namespace quelm::renderer
{

TNextFrameUpdater::TNextFrameUpdater(std::shared_ptr<INextFrameUpdatable> pWorldMapStorage,
                                     std::shared_ptr<effects::TEffectStorage> pEffectStorage,
                                     std::shared_ptr<INextFrameUpdatable> pTextStorage,
                                     std::shared_ptr<INextFrameUpdatable> pContainerStorage,
                                     std::shared_ptr<INextFrameUpdatable> pMarketStorage,
                                     std::shared_ptr<INextFrameUpdatable> pNpcTradeStorage,
                                     std::shared_ptr<INextFrameUpdatable> pPlayerTradeStorage)
    : m_pWorldMapStorage(std::move(pWorldMapStorage)), m_pEffectStorage(std::move(pEffectStorage)),
      m_pTextStorage(std::move(pTextStorage)), m_pContainerStorage(std::move(pContainerStorage)),
      m_pMarketStorage(std::move(pMarketStorage)), m_pNpcTradeStorage(std::move(pNpcTradeStorage)),
      m_pPlayerTradeStorage(std::move(pPlayerTradeStorage))
{
}

void TNextFrameUpdater::update(qint64 Time)
{
    if (m_pWorldMapStorage)
    {
        m_pWorldMapStorage->advanceToNextFrame(Time);
    }
    if (m_pEffectStorage)
    {
        m_pEffectStorage->update(Time);
    }
    // The braced list copies the five shared pointers into a temporary list for this loop, and its
    // order is the update order.
    for (const auto& pStorage :
         {m_pTextStorage, m_pContainerStorage, m_pMarketStorage, m_pNpcTradeStorage, m_pPlayerTradeStorage})
    {
        if (pStorage)
        {
            pStorage->advanceToNextFrame(Time);
        }
    }
}

} // namespace quelm::renderer
