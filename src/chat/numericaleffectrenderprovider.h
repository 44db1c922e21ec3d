#pragma once

#include "gamemodel/worldmapcoordinate.h"
#include "gamemodel/worldmapcuboid.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace quelm::chat
{
class TFontMetricsHelper;
}

namespace quelm::worldmap
{
class TWorldMapStorage;
}

namespace quelm::effects
{

class TEffectStorage;

// One number over a field, offset from where the field's first number is drawn.
struct TNumericalEffectTextRecord
{
    qint32 dx = 0;
    qint32 dy = 0;
    QString text;
    QColor colour;
};

// Verdana, 8 points, bold; made once per process.
const QFont& numericalEffectFont();

// Turns the numbers rising over fields into the texts the overlay draws each frame: per field
// the numbers side by side, each risen by its progress. Lives in the chat library because it
// measures with the chat's font metrics helper, which comes after the world map in the build.
class TNumericalEffectRenderProvider
{
public:
    using TTextRecords = std::vector<TNumericalEffectTextRecord>;
    using TFieldTexts = std::vector<std::pair<worldmap::TWorldMapCoordinate, TTextRecords>>;

    // A number rises this many pixels over its display time.
    static constexpr double RisePixels = 20.0;
    static constexpr qint32 Gap = 6;
    // Numbers starting further right than this are left out.
    static constexpr qint32 LastStart = 48;

    TNumericalEffectRenderProvider(std::shared_ptr<TEffectStorage> pEffectStorage,
                                   std::shared_ptr<chat::TFontMetricsHelper> pFontMetrics,
                                   std::shared_ptr<worldmap::TWorldMapStorage> pWorldMapStorage);

    QFont font() const;
    std::shared_ptr<chat::TFontMetricsHelper> fontMetrics() const { return m_pFontMetrics; }
    // Fields on floors other than the floor count only when no higher floor of the volume covers
    // them.
    TFieldTexts textRecordsInVolume(const worldmap::TWorldMapCuboid& Volume, qint32 Floor) const;
    TTextRecords textRecordsAt(const worldmap::TWorldMapCoordinate& Coordinate) const;

private:
    std::shared_ptr<TEffectStorage> m_pEffectStorage;
    std::shared_ptr<chat::TFontMetricsHelper> m_pFontMetrics;
    std::shared_ptr<worldmap::TWorldMapStorage> m_pWorldMapStorage;
};

} // namespace quelm::effects
