/*
 * Serialises a history into the JSON document the receiver expects. Each sample becomes one object
 * with its three rates rounded to integers and its formatted time stamp. The array is wrapped with
 * the data type, the hardware id and the renderer. roundedFps keeps every rate a valid int.
 */
#include "systemsurvey/fpshistorytojsonconverter.h"

#include "shared/datetimeformat.h"
#include "shared/hardwareid.h"
#include "systemsurvey/fpshistory.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <cmath>
#include <limits>

namespace systemsurvey
{

QJsonDocument TFPSHistoryToJsonConverter::toJson(const TFPSHistory& History, int Renderer) const
{
    QJsonArray samples;
    for (const TFPSSample& sample : History.samples())
    {
        QJsonObject entry;
        entry.insert(QStringLiteral("maxFPS"), roundedFps(sample.maxFps));
        entry.insert(QStringLiteral("minFPS"), roundedFps(sample.minFps));
        entry.insert(QStringLiteral("averageFPS"), roundedFps(sample.averageFps));
        entry.insert(QStringLiteral("timeStamp"), shared::formatDateTime(sample.timeStamp));
        samples.append(entry);
    }
    QJsonObject document;
    document.insert(QStringLiteral("dataType"), 1);
    document.insert(QStringLiteral("clientID"), shared::hardwareId());
    document.insert(QStringLiteral("FPSHistory"), samples);
    document.insert(QStringLiteral("renderer"), Renderer);
    return QJsonDocument(document);
}

int TFPSHistoryToJsonConverter::roundedFps(double Fps)
{
    // Adding 0.5 and then truncating rounds a positive rate to the nearest integer: 59.6 becomes
    // 60.1 and then 60, while 59.4 becomes 59.9 and then 59.
    const double shifted = Fps + 0.5;
    // NaN survives the addition and fails every comparison, so it has to be caught before the
    // clamps.
    if (std::isnan(shifted))
    {
        return 0;
    }
    // Converting a double outside the int range is undefined, so clamp before truncating.
    if (shifted >= static_cast<double>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    if (shifted <= static_cast<double>(std::numeric_limits<int>::min()))
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(shifted);
}

} // namespace systemsurvey
