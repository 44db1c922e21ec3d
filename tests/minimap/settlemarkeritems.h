#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

namespace quelm::test
{

// Lets the incubation of marker items and their deferred deletes finish.
inline void settleMarkerItems()
{
    for (int pass = 0; pass < 5; ++pass)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace quelm::test
