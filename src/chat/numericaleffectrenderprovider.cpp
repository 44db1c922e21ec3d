/*
 * Turns the numbers rising over fields into draw records. For each field in a volume that has
 * numbers and is visible from the volume's top floor, the field's numbers are laid out left to
 * right, each measured with the font metrics helper and raised in proportion to its progress. The
 * effect storage supplies the numbers and their coordinates. The world map storage, when present,
 * decides whether fields below the current floor can be seen. A shared bold Verdana font is
 * offered for drawing them.
 */
#include "chat/numericaleffectrenderprovider.h"

#include "chat/fontmetricshelper.h"
#include "effects/effectstorage.h"
#include "worldmap/drawrecords.h"
#include "worldmap/worldmapstorage.h"

namespace quelm::effects
{

const QFont& numericalEffectFont()
{
    // A function-local static, so the font is built on first use only, and C++ guarantees that
    // this happens once even with concurrent callers.
    static const QFont Font = []
    {
        QFont Made(QStringLiteral("Verdana"), 8);
        Made.setBold(true);
        return Made;
    }();
    return Font;
}

TNumericalEffectRenderProvider::TNumericalEffectRenderProvider(
    std::shared_ptr<TEffectStorage> pEffectStorage, std::shared_ptr<chat::TFontMetricsHelper> pFontMetrics,
    std::shared_ptr<worldmap::TWorldMapStorage> pWorldMapStorage)
    : m_pEffectStorage(std::move(pEffectStorage)), m_pFontMetrics(std::move(pFontMetrics)),
      m_pWorldMapStorage(std::move(pWorldMapStorage))
{
}

QFont TNumericalEffectRenderProvider::font() const
{
    return m_pFontMetrics->font();
}

TNumericalEffectRenderProvider::TFieldTexts
TNumericalEffectRenderProvider::textRecordsInVolume(const worldmap::TWorldMapCuboid& Volume,
                                                    qint32 Floor) const
{
    TFieldTexts Texts;
    // Floors run from the volume's origin z through origin z plus extent z minus 1; an origin z of
    // 5 with extent z 3 asks for floors 5, 6 and 7.
    const qint32 TopFloor = Volume.origin().z;
    for (const worldmap::TWorldMapCoordinate& Coordinate :
         m_pEffectStorage->coordinatesWithNumericalEffects(TopFloor, TopFloor + Volume.extent().z - 1))
    {
        // Fields on Floor are always kept. Others are kept when there is no world map storage or
        // when the field is uncovered down to TopFloor.
        if (Coordinate.z != Floor && m_pWorldMapStorage &&
            !worldmap::isFieldUncoveredDownTo(*m_pWorldMapStorage, Coordinate, TopFloor))
        {
            continue;
        }
        Texts.emplace_back(Coordinate, textRecordsAt(Coordinate));
    }
    return Texts;
}

TNumericalEffectRenderProvider::TTextRecords
TNumericalEffectRenderProvider::textRecordsAt(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    TTextRecords Records;
    qint32 NextDx = 0;
    for (auto Effect = m_pEffectStorage->numericalEffectsBegin(Coordinate),
              End = m_pEffectStorage->numericalEffectsEnd(Coordinate);
         Effect != End; ++Effect)
    {
        // The check comes before a number is added, so a number starting at 48 or less is kept
        // even when it reaches past 48.
        if (NextDx > LastStart)
        {
            break;
        }
        TNumericalEffectTextRecord Record;
        Record.dx = NextDx;
        // Negative values go up the screen. Adding 0.5 before truncating rounds, so a progress of
        // 0.5 gives 10.5 and thus -10.
        Record.dy = -qint32((*Effect)->progress() * RisePixels + 0.5);
        Record.text = QString::number((*Effect)->value(), 10);
        Record.colour = (*Effect)->color();
        const QRect Tight = m_pFontMetrics->tightBoundingRect(Record.text);
        // Right minus left is one less than the tight width. With widths of 17, numbers start at
        // 0, 0+16+6 = 22, 44 and 66, and the one at 66 is left out.
        NextDx = Record.dx + (Tight.right() - Tight.left()) + Gap;
        Records.push_back(std::move(Record));
    }
    return Records;
}

} // namespace quelm::effects
