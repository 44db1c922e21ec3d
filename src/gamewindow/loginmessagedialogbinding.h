#pragma once

#include "authentication/imessagedialogcontroller.h"

#include <memory>

namespace quelm::gamewindow
{

class TMessageDialogController;

// Shows the login's messages in a message dialog; the button ids "ok" and "cancel" become the
// ok and cancel buttons.
class TLoginMessageDialogBinding : public authentication::IMessageDialogController
{
    Q_OBJECT

public:
    explicit TLoginMessageDialogBinding(std::shared_ptr<TMessageDialogController> pController);

    void showMessage(const QString& Caption, const QString& Message, const QStringList& ButtonIds) override;
    void closeDialog() override;

    const std::shared_ptr<TMessageDialogController>& controller() const { return m_pController; }

private:
    std::shared_ptr<TMessageDialogController> m_pController;
};

} // namespace quelm::gamewindow
