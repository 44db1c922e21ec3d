#pragma once

#include "authentication/ienteredtextdialogcontroller.h"

#include <memory>

namespace quelm::gamewindow
{

class TGenericEnterTextDialogController;

// The login's text prompts (the two-factor token) in the generic text entry dialog.
class TLoginTextEntryBinding : public authentication::IEnteredTextDialogController
{
    Q_OBJECT

public:
    explicit TLoginTextEntryBinding(std::shared_ptr<TGenericEnterTextDialogController> pController);

    void showDialog(const QString& PresetText) override;
    void closeDialog() override;
    QString enteredText() const override;

    const std::shared_ptr<TGenericEnterTextDialogController>& controller() const { return m_pController; }

private:
    std::shared_ptr<TGenericEnterTextDialogController> m_pController;
};

} // namespace quelm::gamewindow
