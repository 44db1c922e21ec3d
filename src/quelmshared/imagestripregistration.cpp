/*
 * Registers one QML image provider per entry of a fixed table of resource strips, replacing any
 * provider already under that name, and records the cell count of the spell-icon strip for
 * numberOfSpellIcons. Only each file's header is read here, for its size; the pixels are loaded by
 * the provider on its first request. numberOfSpellIcons reports 0 until registration has run, and
 * then the count from the most recent run.
 */
#include "quelmshared/imagestripregistration.h"

#include "quelmshared/imagestripimageprovider.h"

#include <QtCore/QDebug>
#include <QtGui/QImageReader>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <array>
#include <atomic>

namespace quelm::shared
{

namespace
{

// Cell width 0: square cells as high as the strip.
struct TImagestripRegistration
{
    const char* providerName;
    const char* stripPath;
    int cellWidth;
};

// Each entry gives the provider name used in image URLs, a resource path and a cell width. A width
// of 0 gives square cells as high as the strip; the fixed widths are the frame widths of the
// animation strips. The array size must equal the number of entries listed.
constexpr std::array<TImagestripRegistration, 20> registrations = {{
    {"creaturestateflags-speech", ":/images/creatures/hud/flags/speech.png", 0},
    {"creaturestateflags-riskiness", ":/images/creatures/hud/flags/riskiness.png", 0},
    {"creaturestateflags-summon", ":/images/creatures/hud/flags/summon.png", 0},
    {"creaturestateflags-playerkiller", ":/images/creatures/hud/flags/playerkiller.png", 0},
    {"creaturestateflags-party", ":/images/creatures/hud/flags/party.png", 0},
    {"creaturestateflags-guild", ":/images/creatures/hud/flags/guild.png", 0},
    {"playerstate-flags", ":/images/creatures/player-state-flags.png", 0},
    {"playerstate-playerkiller-flags", ":/images/creatures/player-state-playerkiller-flags.png", 0},
    {"playerstate-guildwar-flag", ":/images/creatures/player-state-guildwar-flag.png", 0},
    {"minimap-markers", ":/images/minimap/markers.png", 0},
    {"vip-icons", ":/images/creatures/vip-icons.png", 0},
    {"spellgroup-icons", ":/images/spells/spellgroup-icons.png", 0},
    {"premium-icons", ":/images/premium/premium-icons.png", 0},
    {"imbuement-icons", ":/images/imbuing/imbuement-icons.png", 0},
    {"tutorial-mouse-hint-icons", ":/images/tutorialhints/tutorial-mouse-hint-icons.png", 0},
    {"spell-icons", ":/images/spells/spell-icons.png", 0},
    {"store-button-animation", ":/animations/button-store-animation.png", 106},
    {"purchasecomplete-idle-animation", ":/animations/animation-purchasecomplete-idle.png", 108},
    {"purchasecomplete-pressed-animation", ":/animations/animation-purchasecomplete-pressed.png", 108},
    {"dragonheader-animation", ":/animations/animation-dragonheader.png", 192},
}};

// Atomic because registration writes it while numberOfSpellIcons may read it from elsewhere.
std::atomic<int> spellIconCount{0};

} // namespace

void registerImagestripImageProviders(QQmlEngine& Engine)
{
    for (const TImagestripRegistration& registration : registrations)
    {
        const QString name = QLatin1String(registration.providerName);
        const QString path = QLatin1String(registration.stripPath);
        // Only the header now; the pixels when the strip is first shown.
        const QSize stripSize = QImageReader(path).size();
        // An invalid size means the header could not be read. The provider is still registered:
        // its cell height is clamped to 0, and a square strip gets a cell width of 0, so its
        // requests fall outside the strip and return an empty image.
        if (!stripSize.isValid())
        {
            qWarning().noquote() << "Image strip" << registration.stripPath << "is missing; provider" << name
                                 << "serves empty cells";
        }
        auto* provider = new TImagestripImageProvider(path, stripSize, registration.cellWidth);
        if (name == QLatin1String("spell-icons"))
        {
            // The width is clamped because an invalid size has width -1. For example, a 320 by 32
            // strip with cell width 0 gets 32-pixel cells and 10 icons; a missing strip counts 0.
            spellIconCount = numberOfStripCells(std::max(0, stripSize.width()), provider->cellSize().width());
        }
        // The engine owns its providers and keeps one per name.
        Engine.removeImageProvider(name);
        // The engine takes ownership of the provider. Removing the name first lets a repeated call
        // replace the earlier provider.
        Engine.addImageProvider(name, provider);
    }
}

int numberOfSpellIcons()
{
    return spellIconCount;
}

int numberOfStripCells(int StripWidth, int CellWidth)
{
    // The remainder is dropped: a 1100-pixel strip of 106-pixel frames holds 10 cells.
    return CellWidth > 0 ? StripWidth / CellWidth : 0;
}

} // namespace quelm::shared
