#include "systemsurvey/fpshistoryuploader.h"

#include "systemsurvey/fpshistorytojsonconverter.h"

#include <stdexcept>

namespace systemsurvey
{

TFPSHistoryUploader::TFPSHistoryUploader(QUrl url, std::shared_ptr<TFPSHistoryToJsonConverter> converter,
                                         std::shared_ptr<shared::TJsonDocumentHttpPostSender> sender,
                                         QObject* parent)
    : shared::TJsonDocumentUploaderBase(std::move(sender), parent), m_url(std::move(url)),
      m_converter(std::move(converter))
{
    if (!m_converter)
    {
        throw std::invalid_argument("TFPSHistoryUploader needs a converter");
    }
}

void TFPSHistoryUploader::uploadHistory(const TFPSHistory& history, int renderer)
{
    upload(m_url, m_converter->toJson(history, renderer));
}

} // namespace systemsurvey
