#pragma once

#include <QtCore/QJsonDocument>
#include <QtCore/QString>

namespace systemsurvey
{

class TFPSHistory;

// Builds the frame-rate history document: {"dataType": 1, "clientID": <hardware id>,
// "FPSHistory": [...], "renderer": ...}.
class TFPSHistoryToJsonConverter
{
public:
    virtual ~TFPSHistoryToJsonConverter() = default;

    virtual QJsonDocument toJson(const TFPSHistory& History, int Renderer) const;

    // A rate as the receiver expects it: + 0.5, truncated; values a 32-bit integer cannot hold are
    // clamped and NaN gives 0.
    static int roundedFps(double Fps);
};

} // namespace systemsurvey
