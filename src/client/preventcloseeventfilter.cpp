/*
 * Swallows close events while armed, reporting each by a signal.
 */
#include "client/preventcloseeventfilter.h"

#include <QtCore/QEvent>

namespace quelm::client
{

TPreventCloseEventFilter::TPreventCloseEventFilter(QObject* pParent) : QObject(pParent) {}

bool TPreventCloseEventFilter::eventFilter(QObject* /*Watched*/, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Close && m_Armed)
    {
        emit preventedClose();
        // True ends the event here, so the watched object never closes.
        return true;
    }
    return false;
}

} // namespace quelm::client
