/*
 * Wraps a sprite info pointer so Qt can carry it in a QVariant. toVariant registers the
 * shared-pointer metatype each time before building the variant, so callers need no separate
 * registration step. Equality is decided by IAppearanceInstanceSpriteInfo::equalPointers.
 */
#include "appearances/appearanceinstancespriteinfowrapper.h"

#include <QtCore/QVariant>

namespace quelm::appearances
{

TAppearanceInstanceSpriteInfoWrapper::TAppearanceInstanceSpriteInfoWrapper(TSpriteInfoPointer pSpriteInfo)
    : m_pSpriteInfo(std::move(pSpriteInfo))
{
}

bool TAppearanceInstanceSpriteInfoWrapper::operator==(const TAppearanceInstanceSpriteInfoWrapper& Other) const
{
    return IAppearanceInstanceSpriteInfo::equalPointers(m_pSpriteInfo, Other.m_pSpriteInfo);
}

QVariant TAppearanceInstanceSpriteInfoWrapper::toVariant(TSpriteInfoPointer pSpriteInfo)
{
    registerMetaType();
    return QVariant::fromValue(
        std::make_shared<TAppearanceInstanceSpriteInfoWrapper>(std::move(pSpriteInfo)));
}

void TAppearanceInstanceSpriteInfoWrapper::registerMetaType()
{
    // The name string spells the type with its full namespace, matching the Q_DECLARE_METATYPE
    // declaration in the header.
    qRegisterMetaType<std::shared_ptr<TAppearanceInstanceSpriteInfoWrapper>>(
        "std::shared_ptr<quelm::appearances::TAppearanceInstanceSpriteInfoWrapper>");
}

} // namespace quelm::appearances
