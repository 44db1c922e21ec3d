#pragma once

#include "gamewindow/animateddisplaysprite.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

namespace quelm::appearances
{
class TAppearanceInstance;
class TAppearanceInstanceSpriteInfoWrapper;
} // namespace quelm::appearances

namespace quelm::gamewindow
{

// What the edit text document shows. Every request makes a fresh document, so only the object's
// picture, which animates, announces changes.
class TEditTextUIData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString dialogCaption READ dialogCaption CONSTANT)
    Q_PROPERTY(QString editDescription READ editDescription CONSTANT)
    Q_PROPERTY(QString editText READ editText CONSTANT)
    Q_PROPERTY(bool textIsEditable READ textIsEditable CONSTANT)
    Q_PROPERTY(int maximumEditTextLength READ maximumEditTextLength CONSTANT)
    Q_PROPERTY(bool hasDisplaySprite READ hasDisplaySprite NOTIFY displaySpriteChanged)
    Q_PROPERTY(QVariant displaySprite READ displaySprite NOTIFY displaySpriteChanged)

public:
    explicit TEditTextUIData(QObject* pParent = nullptr);
    ~TEditTextUIData() override;

    void setData(const QString& Caption, const QString& Text, const QString& Description, int MaximumLength,
                 bool Editable, std::shared_ptr<appearances::TAppearanceInstance> pInstance);
    // Drops the object and its picture.
    void clearInstance();
    // Follows the object's animation; announces a new picture only when it differs.
    void updateDisplaySprite(qint64 CurrentTimeMilliseconds);

    QString dialogCaption() const { return m_DialogCaption; }
    QString editDescription() const { return m_EditDescription; }
    QString editText() const { return m_EditText; }
    bool textIsEditable() const { return m_TextIsEditable; }
    int maximumEditTextLength() const { return m_MaximumEditTextLength; }
    bool hasDisplaySprite() const { return m_DisplaySprite.isShown(); }
    QVariant displaySprite() const;

signals:
    void displaySpriteChanged();

private:
    QString m_EditText;
    int m_MaximumEditTextLength = 0;
    bool m_TextIsEditable = false;
    QString m_DialogCaption;
    QString m_EditDescription;
    TAnimatedDisplaySprite m_DisplaySprite;
};

} // namespace quelm::gamewindow
