#include "client/preventcloseeventfilter.h"

#include <QtCore/QEvent>

namespace quelm::client
{

TPreventCloseEventFilter::TPreventCloseEventFilter(QObject* Parent) : QObject(Parent) {}

bool TPreventCloseEventFilter::eventFilter(QObject* /*Watched*/, QEvent* Event)
{
    if (Event->type() == QEvent::Close && m_Armed)
    {
        emit preventedClose();
        return true;
    }
    return false;
}

} // namespace quelm::client
