#include "systemsurvey/fpshistorycontroller.h"

#include "systemsurvey/fpshistory.h"
#include "systemsurvey/fpshistoryuploader.h"

#include <QtCore/QDebug>

#include <stdexcept>

namespace systemsurvey
{

TFPSHistoryController::TFPSHistoryController(std::shared_ptr<TFPSHistoryUploader> uploader,
                                             std::shared_ptr<TFPSHistory> history, std::int32_t renderer,
                                             QObject* parent)
    : QObject(parent), m_uploader(std::move(uploader)), m_history(std::move(history)), m_renderer(renderer)
{
    if (!m_uploader || !m_history)
    {
        throw std::invalid_argument("TFPSHistoryController needs an uploader and a history");
    }
}

void TFPSHistoryController::uploadHistoryAndClearIt()
{
    if (m_history->count() < 1)
    {
        return;
    }
    // Called from timers and shutdown signals: a failure is logged and must not reach the event loop.
    try
    {
        m_uploader->uploadHistory(*m_history, m_renderer);
    }
    catch (const std::exception& error)
    {
        qCritical() << "Uploading the frame-rate history failed:" << error.what();
    }
    m_history->clear();
}

} // namespace systemsurvey
