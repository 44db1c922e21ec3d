#pragma once

#include "shared/jsondocumentuploaderbase.h"

#include <QtCore/QUrl>

#include <memory>

namespace systemsurvey
{

class TFPSHistory;
class TFPSHistoryToJsonConverter;

// Posts the frame-rate history as one JSON document; the outcome arrives through `finished` of
// the base and nobody retries.
class TFPSHistoryUploader : public shared::TJsonDocumentUploaderBase
{
    Q_OBJECT

public:
    TFPSHistoryUploader(QUrl Url, std::shared_ptr<TFPSHistoryToJsonConverter> pConverter,
                        std::shared_ptr<shared::TJsonDocumentHttpPostSender> pSender,
                        QObject* pParent = nullptr);

    virtual void uploadHistory(const TFPSHistory& History, int Renderer);

private:
    QUrl m_Url;
    std::shared_ptr<TFPSHistoryToJsonConverter> m_pConverter;
};

} // namespace systemsurvey
