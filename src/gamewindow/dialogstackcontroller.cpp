#include "gamewindow/dialogstackcontroller.h"

#include "gamewindow/dialogcontrollerbase.h"
#include "input/eventfiltermanager.h"

#include <algorithm>

namespace quelm::gamewindow
{

TDialogStackController::TDialogStackController(
    std::shared_ptr<input::TEventFilterManager> pEventFilterManager)
    : m_pEventFilterManager(std::move(pEventFilterManager))
{
}

void TDialogStackController::pushDialog(TDialogControllerBase* pDialog)
{
    m_Dialogs.erase(std::remove(m_Dialogs.begin(), m_Dialogs.end(), pDialog), m_Dialogs.end());
    m_Dialogs.push_back(pDialog);
    reevaluate();
}

void TDialogStackController::removeDialog(TDialogControllerBase* pDialog)
{
    m_Dialogs.erase(std::remove(m_Dialogs.begin(), m_Dialogs.end(), pDialog), m_Dialogs.end());
}

void TDialogStackController::reevaluate()
{
    if (m_pEventFilterManager)
    {
        // Announced on every change, also when the count stays above zero: a dialog below the top
        // that went away must not give the focus back to the chat input.
        m_pEventFilterManager->onDialogStackChanged(static_cast<int>(m_Dialogs.size()));
    }
    // Indexing the live list: a document reacting to its visibility may close a dialog meanwhile.
    for (std::size_t Index = 0; Index < m_Dialogs.size(); ++Index)
    {
        m_Dialogs[Index]->setQuickItemsVisible(Index + 1 == m_Dialogs.size());
    }
}

} // namespace quelm::gamewindow
