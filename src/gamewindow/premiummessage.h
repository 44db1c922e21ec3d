#pragma once

#include "game/premiumtrigger.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>

namespace quelm::gamewindow
{

// One advertisement of a premium feature in the premium panel.
class TPremiumMessage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT)

public:
    explicit TPremiumMessage(game::EPremiumTrigger Trigger);
    ~TPremiumMessage() override;

    virtual game::EPremiumTrigger trigger() const;
    virtual QString message() const;
    virtual QString imageUrl() const;

signals:
    // The text shown changed; a feature's advertisement never does.
    void messageChanged();

private:
    game::EPremiumTrigger m_Trigger;
    QString m_Message;
    QString m_ImageUrl;
};

// Tells a premium player how many days remain.
class TPremiumMessageRenewPremium : public TPremiumMessage
{
    Q_OBJECT

public:
    TPremiumMessageRenewPremium();

    QString message() const override;
    // Tells the document only when the days, and with them the text, change.
    void setRemainingDays(std::uint16_t RemainingDays);

private:
    std::uint16_t m_RemainingDays = 0;
};

} // namespace quelm::gamewindow
