/*
 * Joins a converter to the base class's upload. uploadHistory converts the history with the given
 * renderer and posts the result to the URL fixed at construction. A missing converter makes the
 * constructor throw, so uploadHistory never dereferences a null converter.
 */
#include "systemsurvey/fpshistoryuploader.h"

#include "systemsurvey/fpshistorytojsonconverter.h"

#include <stdexcept>

namespace systemsurvey
{

TFPSHistoryUploader::TFPSHistoryUploader(QUrl Url, std::shared_ptr<TFPSHistoryToJsonConverter> pConverter,
                                         std::shared_ptr<shared::TJsonDocumentHttpPostSender> pSender,
                                         QObject* pParent)
    : shared::TJsonDocumentUploaderBase(std::move(pSender), pParent), m_Url(std::move(Url)),
      m_pConverter(std::move(pConverter))
{
    if (!m_pConverter)
    {
        throw std::invalid_argument("TFPSHistoryUploader needs a converter");
    }
}

void TFPSHistoryUploader::uploadHistory(const TFPSHistory& History, int Renderer)
{
    upload(m_Url, m_pConverter->toJson(History, Renderer));
}

} // namespace systemsurvey
