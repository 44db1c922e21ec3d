#pragma once

#include <QtCore/QObject>

#include <cstdint>
#include <memory>

namespace systemsurvey
{

class TFPSHistory;
class TFPSHistoryUploader;

// Hands the collected samples to the uploader at the upload rate and starts a new collection.
class TFPSHistoryController : public QObject
{
    Q_OBJECT

public:
    TFPSHistoryController(std::shared_ptr<TFPSHistoryUploader> pUploader,
                          std::shared_ptr<TFPSHistory> History, std::int32_t Renderer,
                          QObject* pParent = nullptr);

public slots:
    void uploadHistoryAndClearIt();

private:
    std::shared_ptr<TFPSHistoryUploader> m_pUploader;
    std::shared_ptr<TFPSHistory> m_pHistory;
    std::int32_t m_Renderer;
};

} // namespace systemsurvey
