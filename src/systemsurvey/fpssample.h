#pragma once

#include <QtCore/QDateTime>

namespace systemsurvey
{

// One sample of the frame-rate history: the rates of the frames since the previous sample.
struct TFPSSample
{
    double maxFps = 0.0;
    double minFps = 0.0;
    double averageFps = 0.0;
    QDateTime timeStamp;
};

} // namespace systemsurvey
