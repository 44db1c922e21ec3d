#pragma once

// Waiting for the sidebar columns to come to rest: a column works through timers, queued closings
// and its own layout, so a test waits until none of that has anything left to do, however long a
// loaded machine takes to get there, never for a number of frames within a time.
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "support/testhelpers.h"

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>

namespace quelm::test
{

// True when no column has a bounds check due or paused, the room its filler shows is the room its
// widgets leave (it is laid out), and no waiting head has the room to come back (it is not due).
inline bool columnsAreAtRest(const gamewindow::TSidebarManager& Manager)
{
    for (const auto& pSidebar : Manager.sidebars())
    {
        const QQuickItem* pItem = pSidebar->sidebarItem();
        const auto* pAdjust = pItem->findChild<QObject*>(QStringLiteral("adjustOutofWindowBoundsTimer"));
        if ((pAdjust != nullptr && pAdjust->property("running").toBool()) || !pSidebar->checksBounds())
        {
            return false;
        }
        const int Free = pSidebar->freeHeight();
        if (pSidebar->remainingHeight() != std::max(Free, 0))
        {
            return false;
        }
        const auto* pHead = Manager.firstWaiting(pSidebar->sidebarId());
        if (pHead != nullptr && pItem->isVisible() && pItem->height() > 0 && Free >= pHead->minimumHeight)
        {
            return false;
        }
    }
    return true;
}

// Until the columns are at rest twice in a row with the window drawn between, so that what the
// first rest left to the layout has been laid out. False only when they never come to rest.
inline bool waitUntilColumnsAreAtRest(const gamewindow::TSidebarManager& Manager, QQuickWindow* pWindow,
                                      int TimeoutMilliseconds = 120000)
{
    int rests = 0;
    return waitUntil(
        [&]
        {
            QCoreApplication::processEvents();
            if (pWindow != nullptr)
            {
                pWindow->update();
            }
            rests = columnsAreAtRest(Manager) ? rests + 1 : 0;
            return rests >= 3;
        },
        TimeoutMilliseconds);
}

} // namespace quelm::test
