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
    TFPSHistoryUploader(QUrl url, std::shared_ptr<TFPSHistoryToJsonConverter> converter,
                        std::shared_ptr<shared::TJsonDocumentHttpPostSender> sender,
                        QObject* parent = nullptr);

    virtual void uploadHistory(const TFPSHistory& history, int renderer);

private:
    QUrl m_url;
    std::shared_ptr<TFPSHistoryToJsonConverter> m_converter;
};

} // namespace systemsurvey
