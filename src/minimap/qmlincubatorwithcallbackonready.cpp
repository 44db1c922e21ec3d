/*
 * Incubates a QML object asynchronously. After passing each status change to the base class, it
 * calls the stored function whenever the new status is Ready and a function has been set.
 */
#include "minimap/qmlincubatorwithcallbackonready.h"

namespace quelm::minimap
{

TQmlIncubatorWithCallbackOnReady::TQmlIncubatorWithCallbackOnReady() : QQmlIncubator(Asynchronous) {}

TQmlIncubatorWithCallbackOnReady::~TQmlIncubatorWithCallbackOnReady() = default;

void TQmlIncubatorWithCallbackOnReady::setOnReady(std::function<void()> OnReady)
{
    m_OnReady = std::move(OnReady);
}

void TQmlIncubatorWithCallbackOnReady::statusChanged(Status NewStatus)
{
    QQmlIncubator::statusChanged(NewStatus);
    if (NewStatus == Ready && m_OnReady)
    {
        m_OnReady();
    }
}

} // namespace quelm::minimap
