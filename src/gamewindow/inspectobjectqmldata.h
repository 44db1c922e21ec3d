#pragma once

#include "gamewindow/animateddisplaysprite.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace quelm::gamewindow
{

struct TInspectObjectData;

// One inspected object or equipment slot as the inspection dialogs show it: its animated picture,
// name (the object's own objectName), property table, imbuement icons, slot background and its
// text for the clipboard.
class TInspectObjectQMLData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString objectInformation READ objectInformation CONSTANT)
    Q_PROPERTY(QVariant displaySprite READ displaySprite NOTIFY displaySpriteChanged)
    Q_PROPERTY(QString textOnSprite READ textOnSprite CONSTANT)
    Q_PROPERTY(QStringList imbumentIcons READ imbumentIcons CONSTANT)
    Q_PROPERTY(QString backgroundImageUrl READ backgroundImageUrl CONSTANT)
    Q_PROPERTY(QString clipboardReadyText READ clipboardReadyText CONSTANT)

public:
    explicit TInspectObjectQMLData(int BackgroundSlot = 0);
    ~TInspectObjectQMLData() override;

    void fillFromEntry(const TInspectObjectData& Entry);
    // Advances the picture's animation; the picture changes only when another sprite shows.
    void updateSprite(qint64 CurrentTimeMilliseconds);

    QString objectInformation() const { return m_ObjectInformation; }
    QVariant displaySprite() const { return m_DisplaySprite.toVariant(); }
    QString textOnSprite() const { return m_TextOnSprite; }
    QStringList imbumentIcons() const { return m_ImbumentIcons; }
    QString backgroundImageUrl() const;
    QString clipboardReadyText() const { return m_ClipboardReadyText; }

    // The rich-text table of the details: labels and values are escaped, each placed once.
    static QString informationTable(const std::vector<std::pair<QString, QString>>& Details);

signals:
    void displaySpriteChanged();

private:
    QString m_ObjectInformation;
    TAnimatedDisplaySprite m_DisplaySprite;
    QString m_TextOnSprite;
    QStringList m_ImbumentIcons;
    int m_BackgroundSlot;
    QString m_ClipboardReadyText;
};

} // namespace quelm::gamewindow
