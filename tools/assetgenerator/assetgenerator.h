#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

class QPainter;
class QRect;

namespace quelm::protobuf::appearances
{
class Appearances;
}

namespace quelm::assetgenerator
{

// One sheet file the generator writes: the inclusive sprite id range and the sprite layout.
struct TGeneratedSpritesheet
{
    QString m_File;
    quint32 m_FirstSpriteID = 0;
    quint32 m_LastSpriteID = 0;
    qint32 m_Layout = 0;
};

// How the sprites are painted; ids, layouts, patterns and flags are the same in both styles.
enum class ESpriteStyle
{
    // Every sprite shows its id on a colour of its own, which the tests compare with what is drawn.
    IdColours,
    // What a player recognises while playing in the test world: grass, water, walls, trees, every
    // object the test world places as what it is, figures facing their direction and creatures
    // told apart by shape and colour; missiles keep their id colour.
    Pictures,
};

// Builds a small asset folder in the client's formats: "catalog-content.json", the serialised
// appearance data and LZMA-framed PNG sprite sheets. The second layer of the customizable outfit is
// a colour mask (yellow head, red torso, green legs, blue detail). The output is the same, byte for
// byte, on every run.
class TAssetGenerator
{
public:
    explicit TAssetGenerator(ESpriteStyle Style = ESpriteStyle::IdColours);
    ~TAssetGenerator();

    const protobuf::appearances::Appearances& appearances() const;
    QByteArray appearanceData() const;
    const std::vector<TGeneratedSpritesheet>& spritesheets() const;
    // The painted sheet, 384 x 384, ARGB32.
    QImage spritesheetImage(std::size_t Index) const;
    // One painted sprite, cut out of its sheet; a null image for an id no sheet holds.
    QImage spriteImage(quint32 SpriteID) const;
    // The sheet as PNG bytes packed with the LZMA framing of the asset files.
    QByteArray packedSpritesheet(std::size_t Index) const;
    QByteArray catalogContent() const;
    // Writes every file into the folder (created when missing) and returns their names. Throws
    // std::runtime_error when a file cannot be written.
    QStringList writeTo(const QString& Folder) const;

    // The sprite layout and label kind of every allocated sprite id.
    enum class ESpriteKind
    {
        Plain,
        OutfitMask,
    };
    // What a sprite shows in the picture style.
    enum class EPicture
    {
        IdColour,
        Grass,
        Water,
        Wall,
        Tree,
        Chest,
        Figure,
        Coins,
        MagicCoins,
        Vial,
        Torch,
        FramedPicture,
        Table,
        Letter,
        Book,
        Ring,
        Shrine,
        Lamp,
        Chair,
        Crystal,
        Sparkle,
        Burst,
        MarkerArrow,
        MarkerOutline,
        Rat,
        Wolf,
        Spider,
        Snake,
        Bat,
        Skeleton,
        Slime,
        Bear,
        Dragon,
        Horse,
        Rotworm,
        Backpack,
    };
    struct TSpriteRecord
    {
        qint32 m_Layout = 0;
        ESpriteKind m_Kind = ESpriteKind::Plain;
        EPicture m_Picture = EPicture::IdColour;
        // The way a figure faces: 0 north, 1 east, 2 south, 3 west.
        int m_Direction = 2;
        // The sprite's place in its frame group's pattern and phase order: a stack's size, a
        // liquid, a phase of an animation, a creature's kind.
        int m_Variant = 0;
    };
    const std::map<quint32, TSpriteRecord>& spriteRecords() const { return m_Sprites; }

private:
    struct TOpenSheet
    {
        std::size_t m_Index = 0;
        quint32 m_Used = 0;
    };

    quint32 allocateSprite(qint32 Layout, ESpriteKind Kind, EPicture Picture = EPicture::IdColour,
                           int Direction = 2, int Variant = 0);
    static void paintPicture(QPainter& Painter, const QRect& Cell, quint32 SpriteID,
                             const TSpriteRecord& Record);
    void buildAppearances();
    // Flags every object the test world uses as the world treats it (objectbehaviour.h).
    void applyObjectBehaviours();

    ESpriteStyle m_Style;
    std::unique_ptr<protobuf::appearances::Appearances> m_pAppearances;
    std::vector<TGeneratedSpritesheet> m_Spritesheets;
    std::map<qint32, TOpenSheet> m_OpenSheets;
    std::map<quint32, TSpriteRecord> m_Sprites;
    quint32 m_NextFreeSpriteID = 1;

    friend class TAppearanceBuilder;
};

} // namespace quelm::assetgenerator
