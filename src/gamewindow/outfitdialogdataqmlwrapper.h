/*
 * Declares the QML-facing model of the outfit dialog. Names, enabled addons and previews are
 * read-only in QML and are set from C++. The addon checkboxes and the colour indices can also be
 * written from QML. The three addonN properties are views of one bitmask each, and the three of a
 * group share one notify signal, so any bit change refreshes all three bindings. The previews
 * reach QML as QVariants that hold a shared_ptr.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

namespace quelm::appearances
{
class TAppearanceInstanceSpriteInfoWrapper;
}

namespace quelm::gamewindow
{

// What the outfit dialog shows and edits: the names of outfit and mount, the addons worn and
// owned, the four colour indices and the two previews.
class TOutfitDialogDataQmlWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString outfitName READ outfitName NOTIFY outfitNameChanged)
    Q_PROPERTY(QString mountOutfitName READ mountOutfitName NOTIFY mountOutfitNameChanged)
    Q_PROPERTY(bool addon1Checked READ addon1Checked WRITE setAddon1Checked NOTIFY addonsCheckedChanged)
    Q_PROPERTY(bool addon2Checked READ addon2Checked WRITE setAddon2Checked NOTIFY addonsCheckedChanged)
    Q_PROPERTY(bool addon3Checked READ addon3Checked WRITE setAddon3Checked NOTIFY addonsCheckedChanged)
    Q_PROPERTY(bool addon1Enabled READ addon1Enabled NOTIFY addonsEnabledChanged)
    Q_PROPERTY(bool addon2Enabled READ addon2Enabled NOTIFY addonsEnabledChanged)
    Q_PROPERTY(bool addon3Enabled READ addon3Enabled NOTIFY addonsEnabledChanged)
    Q_PROPERTY(int headColorIndex READ headColorIndex WRITE setHeadColorIndex NOTIFY headColorIndexChanged)
    Q_PROPERTY(
        int torsoColorIndex READ torsoColorIndex WRITE setTorsoColorIndex NOTIFY torsoColorIndexChanged)
    Q_PROPERTY(int legsColorIndex READ legsColorIndex WRITE setLegsColorIndex NOTIFY legsColorIndexChanged)
    Q_PROPERTY(
        int detailColorIndex READ detailColorIndex WRITE setDetailColorIndex NOTIFY detailColorIndexChanged)
    Q_PROPERTY(
        QVariant outfitSpriteInfoWrapper READ outfitSpriteInfoWrapper NOTIFY outfitSpriteInfoWrapperChanged)
    Q_PROPERTY(QVariant mountOutfitSpriteInfoWrapper READ mountOutfitSpriteInfoWrapper NOTIFY
                   mountOutfitSpriteInfoWrapperChanged)

public:
    TOutfitDialogDataQmlWrapper();
    ~TOutfitDialogDataQmlWrapper() override;

    // The setters are plain public methods, neither slots nor Q_INVOKABLE, so only C++ can call
    // them. They emit even when the name is unchanged.
    QString outfitName() const { return m_OutfitName; }
    void setOutfitName(const QString& Name);
    QString mountOutfitName() const { return m_MountOutfitName; }
    void setMountOutfitName(const QString& Name);

    // These whole-mask accessors are not Q_PROPERTYs. C++ replaces all bits at once, and QML sees
    // the result through addon1 to addon3.
    quint8 addonsChecked() const { return m_AddonsChecked; }
    void setAddonsChecked(quint8 Addons);
    quint8 addonsEnabled() const { return m_AddonsEnabled; }
    void setAddonsEnabled(quint8 Addons);
    // Bit values 1, 2 and 4 map to addons 1 to 3. Other bits of the mask are stored but no
    // property shows them.
    bool addon1Checked() const { return (m_AddonsChecked & 1) != 0; }
    bool addon2Checked() const { return (m_AddonsChecked & 2) != 0; }
    bool addon3Checked() const { return (m_AddonsChecked & 4) != 0; }
    // These are the WRITE functions of the checked properties, so a QML checkbox toggles just its
    // own bit.
    void setAddon1Checked(bool Checked) { setAddonBit(1, Checked); }
    void setAddon2Checked(bool Checked) { setAddonBit(2, Checked); }
    void setAddon3Checked(bool Checked) { setAddonBit(4, Checked); }
    bool addon1Enabled() const { return (m_AddonsEnabled & 1) != 0; }
    bool addon2Enabled() const { return (m_AddonsEnabled & 2) != 0; }
    bool addon3Enabled() const { return (m_AddonsEnabled & 4) != 0; }

    // Writing keeps the low eight bits and always tells of the change.
    int headColorIndex() const { return m_HeadColorIndex; }
    void setHeadColorIndex(int Index);
    int torsoColorIndex() const { return m_TorsoColorIndex; }
    void setTorsoColorIndex(int Index);
    int legsColorIndex() const { return m_LegsColorIndex; }
    void setLegsColorIndex(int Index);
    int detailColorIndex() const { return m_DetailColorIndex; }
    void setDetailColorIndex(int Index);

    // Each call wraps the current shared_ptr in a new QVariant, so repeated reads share one sprite
    // object until a setter replaces it.
    QVariant outfitSpriteInfoWrapper() const;
    QVariant mountOutfitSpriteInfoWrapper() const;
    // The previews change only when they show another picture.
    void setOutfitSprite(const appearances::TAppearanceInstanceSpriteInfoWrapper& Sprite);
    void setMountOutfitSprite(const appearances::TAppearanceInstanceSpriteInfoWrapper& Sprite);

signals:
    void outfitNameChanged();
    void mountOutfitNameChanged();
    void addonsCheckedChanged();
    void addonsEnabledChanged();
    void headColorIndexChanged();
    void torsoColorIndexChanged();
    void legsColorIndexChanged();
    void detailColorIndexChanged();
    void outfitSpriteInfoWrapperChanged();
    void mountOutfitSpriteInfoWrapperChanged();

private:
    void setAddonBit(quint8 Bit, bool Checked);

    QString m_OutfitName;
    QString m_MountOutfitName;
    // The checked mask is what the player chose. The enabled mask controls which checkboxes QML
    // lets them use, with the same bit layout.
    quint8 m_AddonsChecked = 0;
    quint8 m_AddonsEnabled = 0;
    // Kept as quint8 and widened to int for QML, so a read returns 0 to 255.
    quint8 m_HeadColorIndex = 0;
    quint8 m_TorsoColorIndex = 0;
    quint8 m_LegsColorIndex = 0;
    quint8 m_DetailColorIndex = 0;
    // These pointers are set in the constructor and only replaced after that, never reset.
    std::shared_ptr<appearances::TAppearanceInstanceSpriteInfoWrapper> m_pOutfitSprite;
    std::shared_ptr<appearances::TAppearanceInstanceSpriteInfoWrapper> m_pMountOutfitSprite;
};

} // namespace quelm::gamewindow
