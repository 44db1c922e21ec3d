#include "shared/onceperturn.h"

#include "shared/exceptiontext.h"

#include <QtCore/QDebug>

#include <utility>

namespace shared
{

TOncePerTurn::TOncePerTurn(std::function<void()> Action, QObject* pParent)
    : QObject(pParent), m_Action(std::move(Action))
{
}

TOncePerTurn::~TOncePerTurn() = default;

void TOncePerTurn::request()
{
    if (m_Requested)
    {
        return;
    }
    m_Requested = true;
    // Queued on this object: a turn that comes after the object went runs nothing. The event loop
    // runs it, which no exception may reach: a failed run is logged and the next request runs again.
    QMetaObject::invokeMethod(
        this,
        [this]
        {
            try
            {
                runIfRequested();
            }
            catch (...)
            {
                qWarning().noquote() << "A run deferred to the next turn failed:"
                                     << describeCurrentException();
            }
        },
        Qt::QueuedConnection);
}

void TOncePerTurn::runIfRequested()
{
    if (!m_Requested)
    {
        return;
    }
    m_Requested = false;
    m_Action();
}

bool TOncePerTurn::isRequested() const
{
    return m_Requested;
}

void TOncePerTurn::cancel()
{
    m_Requested = false;
}

} // namespace shared
