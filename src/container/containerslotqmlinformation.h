#pragma once

#include "container/containerslotdata.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace quelm::container
{

// One inventory or container slot as a QML slot item sees it. setSlotData announces only the
// properties that changed, so the items redraw only what they must.
class TContainerSlotQmlInformation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint slotID READ slotID NOTIFY slotIDChanged)
    Q_PROPERTY(QVariant appearanceInstanceSpriteInfo READ appearanceInstanceSpriteInfo NOTIFY
                   appearanceInstanceSpriteInfoWrapperChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool acceptsDrop READ acceptsDrop NOTIFY acceptsDropChanged)
    Q_PROPERTY(bool isUpdatable READ isUpdatable NOTIFY isUpdatableChanged)
    Q_PROPERTY(QString backgroundImage READ backgroundImage NOTIFY backgroundImageChanged)
    Q_PROPERTY(int tutorialMarkerID READ tutorialMarkerID NOTIFY tutorialMarkerIDChanged)

public:
    TContainerSlotQmlInformation();
    ~TContainerSlotQmlInformation() override;

    uint slotID() const;
    // An invalid QVariant for an empty slot, else a shared pointer to a sprite info wrapper.
    QVariant appearanceInstanceSpriteInfo() const;
    QString text() const;
    bool acceptsDrop() const;
    bool isUpdatable() const;
    QString backgroundImage() const;
    int tutorialMarkerID() const;

    const TContainerSlotData& slotData() const { return m_SlotData; }
    void setSlotData(const TContainerSlotData& SlotData);
    void setBackgroundImage(const QString& BackgroundImage);

    // Registers the pointer type under the name the documents' properties use. Safe to call more
    // than once.
    static void registerMetaType();

signals:
    void slotIDChanged();
    void textChanged();
    void appearanceInstanceSpriteInfoWrapperChanged();
    void acceptsDropChanged();
    void backgroundImageChanged();
    void isUpdatableChanged();
    void tutorialMarkerIDChanged();

private:
    TContainerSlotData m_SlotData;
    QString m_BackgroundImage;
};

} // namespace quelm::container

Q_DECLARE_METATYPE(quelm::container::TContainerSlotQmlInformation*)
