/*
 * Drives the upload side of the frame-rate history. When the slot fires, a non-empty history is
 * given to the uploader together with the renderer value fixed at construction, and the history is
 * then cleared.
 */
#include "systemsurvey/fpshistorycontroller.h"
#include "shared/exceptiontext.h"

#include "systemsurvey/fpshistory.h"
#include "systemsurvey/fpshistoryuploader.h"

#include <QtCore/QDebug>

#include <stdexcept>

namespace systemsurvey
{

TFPSHistoryController::TFPSHistoryController(std::shared_ptr<TFPSHistoryUploader> pUploader,
                                             std::shared_ptr<TFPSHistory> History, std::int32_t Renderer,
                                             QObject* pParent)
    : QObject(pParent), m_pUploader(std::move(pUploader)), m_pHistory(std::move(History)),
      m_Renderer(Renderer)
{
    if (!m_pUploader || !m_pHistory)
    {
        throw std::invalid_argument("TFPSHistoryController needs an uploader and a history");
    }
}

void TFPSHistoryController::uploadHistoryAndClearIt()
{
    // An empty history returns here, so no document without samples is posted.
    if (m_pHistory->count() < 1)
    {
        return;
    }
    // Called from timers and shutdown signals: a failure is logged and must not reach the event loop.
    try
    {
        m_pUploader->uploadHistory(*m_pHistory, m_Renderer);
    }
    catch (...)
    {
        qCritical() << "Uploading the frame-rate history failed:"
                    << qUtf8Printable(::shared::describeCurrentException());
    }
    // The history is cleared even when the upload threw, so the samples of a failed upload are
    // dropped and never resent.
    m_pHistory->clear();
}

} // namespace systemsurvey
