/*
 * Declares a QML-writable model of one slot button. All four properties share one changed signal,
 * so a change to any one of them notifies bindings on all four.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::imbuing
{

// One slot button of the imbuing dialog.
class TQmlImbuementSlots : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int slotId READ slotId WRITE setSlotId NOTIFY changed)
    Q_PROPERTY(bool isActiveInUi READ isActiveInUi WRITE setIsActiveInUi NOTIFY changed)
    Q_PROPERTY(bool isAvailableForImbuement READ isAvailableForImbuement WRITE setIsAvailableForImbuement
                   NOTIFY changed)
    Q_PROPERTY(QString imageSource READ imageSource WRITE setImageSource NOTIFY changed)

public:
    // The parent defaults to none, in which case the creator decides the lifetime.
    explicit TQmlImbuementSlots(QObject* pParent = nullptr);

    int slotId() const { return m_SlotId; }
    void setSlotId(int SlotId);
    bool isActiveInUi() const { return m_IsActiveInUi; }
    void setIsActiveInUi(bool IsActiveInUi);
    bool isAvailableForImbuement() const { return m_IsAvailableForImbuement; }
    void setIsAvailableForImbuement(bool IsAvailableForImbuement);
    QString imageSource() const { return m_ImageSource; }
    void setImageSource(const QString& ImageSource);

signals:
    void changed();

private:
    // Defined only in the .cpp, which is enough because only the setters defined there use it.
    template <typename TValue> void update(TValue& Stored, const TValue& Value);

    // The defaults until a setter runs are slot 0, not active, not available and an empty image
    // source.
    int m_SlotId = 0;
    bool m_IsActiveInUi = false;
    bool m_IsAvailableForImbuement = false;
    QString m_ImageSource;
};

} // namespace quelm::imbuing
