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
    TFPSHistoryController(std::shared_ptr<TFPSHistoryUploader> uploader, std::shared_ptr<TFPSHistory> history,
                          std::int32_t renderer, QObject* parent = nullptr);

public slots:
    void uploadHistoryAndClearIt();

private:
    std::shared_ptr<TFPSHistoryUploader> m_uploader;
    std::shared_ptr<TFPSHistory> m_history;
    std::int32_t m_renderer;
};

} // namespace systemsurvey
