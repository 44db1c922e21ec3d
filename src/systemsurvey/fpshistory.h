#pragma once

#include "systemsurvey/fpssample.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <memory>
#include <vector>

namespace shared
{
class IClockService;
}

namespace systemsurvey
{

class TFPSCounter;

// Samples of a frame counter taken at a fixed rate, oldest first, kept until they are uploaded.
class TFPSHistory : public QObject
{
    Q_OBJECT

public:
    TFPSHistory(std::shared_ptr<TFPSCounter> pFpsCounter, std::shared_ptr<shared::IClockService> pClock,
                QObject* pParent = nullptr);

    virtual void addSample(const QDateTime& TimeStamp);
    virtual void clear();
    virtual int count() const;
    virtual const std::vector<TFPSSample>& samples() const;
    virtual std::shared_ptr<TFPSCounter> fpsCounter() const;

public slots:
    void sampleCurrentFPSInformationAndClearFPSCounter();

private:
    std::vector<TFPSSample> m_Samples;
    std::shared_ptr<TFPSCounter> m_pFpsCounter;
    std::shared_ptr<shared::IClockService> m_pClock;
};

} // namespace systemsurvey
