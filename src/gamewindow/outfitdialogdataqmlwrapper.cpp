/*
 * Holds the outfit dialog's data for QML: two names, two addon bitmasks, four colour indices and
 * two preview sprites. Each setter stores its value and emits the matching change signal, which
 * QML bindings read back through the properties declared in the header. The names, addon masks and
 * colour indices notify on every write. The previews notify only when the new sprite compares
 * unequal to the current one.
 */
#include "gamewindow/outfitdialogdataqmlwrapper.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"

namespace quelm::gamewindow
{

// Both previews start as default wrappers, so the getters never return an empty pointer and the
// setters can dereference them.
TOutfitDialogDataQmlWrapper::TOutfitDialogDataQmlWrapper()
    : m_pOutfitSprite(std::make_shared<appearances::TAppearanceInstanceSpriteInfoWrapper>()),
      m_pMountOutfitSprite(std::make_shared<appearances::TAppearanceInstanceSpriteInfoWrapper>())
{
    // Runs in the constructor, so it has happened before QML can read either preview through a
    // QVariant.
    appearances::TAppearanceInstanceSpriteInfoWrapper::registerMetaType();
}

TOutfitDialogDataQmlWrapper::~TOutfitDialogDataQmlWrapper() = default;

void TOutfitDialogDataQmlWrapper::setOutfitName(const QString& Name)
{
    m_OutfitName = Name;
    emit outfitNameChanged();
}

void TOutfitDialogDataQmlWrapper::setMountOutfitName(const QString& Name)
{
    m_MountOutfitName = Name;
    emit mountOutfitNameChanged();
}

void TOutfitDialogDataQmlWrapper::setAddonsChecked(quint8 Addons)
{
    m_AddonsChecked = Addons;
    emit addonsCheckedChanged();
}

void TOutfitDialogDataQmlWrapper::setAddonsEnabled(quint8 Addons)
{
    m_AddonsEnabled = Addons;
    emit addonsEnabledChanged();
}

void TOutfitDialogDataQmlWrapper::setAddonBit(quint8 Bit, bool Checked)
{
    // Bit is a mask, not a position. For example, with mask 5, Bit 2 and Checked true give 7,
    // while Bit 4 and Checked false give 1.
    m_AddonsChecked =
        Checked ? static_cast<quint8>(m_AddonsChecked | Bit) : static_cast<quint8>(m_AddonsChecked & ~Bit);
    emit addonsCheckedChanged();
}

void TOutfitDialogDataQmlWrapper::setHeadColorIndex(int Index)
{
    // Example: 300 is stored as 44, and -1 is stored as 255.
    m_HeadColorIndex = static_cast<quint8>(Index & 0xFF);
    emit headColorIndexChanged();
}

void TOutfitDialogDataQmlWrapper::setTorsoColorIndex(int Index)
{
    m_TorsoColorIndex = static_cast<quint8>(Index & 0xFF);
    emit torsoColorIndexChanged();
}

void TOutfitDialogDataQmlWrapper::setLegsColorIndex(int Index)
{
    m_LegsColorIndex = static_cast<quint8>(Index & 0xFF);
    emit legsColorIndexChanged();
}

void TOutfitDialogDataQmlWrapper::setDetailColorIndex(int Index)
{
    m_DetailColorIndex = static_cast<quint8>(Index & 0xFF);
    emit detailColorIndexChanged();
}

QVariant TOutfitDialogDataQmlWrapper::outfitSpriteInfoWrapper() const
{
    return QVariant::fromValue(m_pOutfitSprite);
}

QVariant TOutfitDialogDataQmlWrapper::mountOutfitSpriteInfoWrapper() const
{
    return QVariant::fromValue(m_pMountOutfitSprite);
}

void TOutfitDialogDataQmlWrapper::setOutfitSprite(
    const appearances::TAppearanceInstanceSpriteInfoWrapper& Sprite)
{
    if (*m_pOutfitSprite == Sprite)
    {
        return;
    }
    // The setter makes a new object instead of writing into the old one. A QVariant read earlier
    // keeps its own copy of the old shared_ptr.
    m_pOutfitSprite = std::make_shared<appearances::TAppearanceInstanceSpriteInfoWrapper>(Sprite);
    emit outfitSpriteInfoWrapperChanged();
}

void TOutfitDialogDataQmlWrapper::setMountOutfitSprite(
    const appearances::TAppearanceInstanceSpriteInfoWrapper& Sprite)
{
    if (*m_pMountOutfitSprite == Sprite)
    {
        return;
    }
    m_pMountOutfitSprite = std::make_shared<appearances::TAppearanceInstanceSpriteInfoWrapper>(Sprite);
    emit mountOutfitSpriteInfoWrapperChanged();
}

} // namespace quelm::gamewindow
