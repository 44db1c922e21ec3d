#include "sprites/spritesheetmanager.h"

#include <QMutexLocker>

namespace quelm::sprites
{

TSpritesheetManager::TSpritesheetManager(QObject* pParent)
    : QObject(pParent)
{
    qRegisterMetaType<TSpritesheetID>("TSpritesheetID");
    qRegisterMetaType<TSpritesheetPointer>("TSpritesheetPointer");
    qRegisterMetaType<TCompressedSpritesheetPointer>("TCompressedSpritesheetPointer");
}

void TSpritesheetManager::addCompressedSpritesheet(const TSpritesheetID& ID, const TCompressedSpritesheetPointer& pBytes)
{
    QMutexLocker Lock(&m_Mutex);
    m_CompressedSpritesheets.insert(ID, pBytes);
}

TCompressedSpritesheetPointer TSpritesheetManager::compressedSpritesheet(const TSpritesheetID& ID) const
{
    QMutexLocker Lock(&m_Mutex);
    return m_CompressedSpritesheets.value(ID);
}

int TSpritesheetManager::numberOfCompressedSpritesheets() const
{
    QMutexLocker Lock(&m_Mutex);
    return m_CompressedSpritesheets.size();
}

} // namespace quelm::sprites
