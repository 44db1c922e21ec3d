#pragma once

#include <memory>
#include <vector>

namespace quelm::input
{
class TEventFilterManager;
}

namespace quelm::gamewindow
{

class TDialogControllerBase;

// The shown dialogs, bottom first: only the top one is visible, and while any is shown the game's
// keyboard handling and the chat input give up the keyboard.
class TDialogStackController
{
public:
    explicit TDialogStackController(std::shared_ptr<input::TEventFilterManager> pEventFilterManager);

    void pushDialog(TDialogControllerBase* pDialog);
    void removeDialog(TDialogControllerBase* pDialog);
    void reevaluate();

    const std::vector<TDialogControllerBase*>& dialogs() const { return m_Dialogs; }

private:
    std::vector<TDialogControllerBase*> m_Dialogs;
    std::shared_ptr<input::TEventFilterManager> m_pEventFilterManager;
};

} // namespace quelm::gamewindow
