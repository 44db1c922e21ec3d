// The pictures of the interface's controls as the client loads them from its resource file: each
// says what its control does, so no two controls of one row share a picture, none of them is a
// letter, and a pressed or disabled control looks different from its resting state.
#include "game/spelltable.h"
#include "graphicspainter/graphicspainter.h"
#include "quelmshared/resourcesbinaryfiles.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>

#include <map>
#include <vector>

namespace
{

struct TRow
{
    const char* name;
    QStringList pictures;
};

// The rows of controls a player scans at once, each picture in its resting state.
const TRow Rows[] = {
    {"button bar",
     {"images/button-battlelist-up.png", "images/button-viplist-up.png", "images/button-skills-up.png",
      "images/button-questlog-up.png", "images/button-unjustpoints-up.png", "images/button-preywidget-up.png",
      "images/button-options-up.png", "images/button-logout-up.png", "images/button-storeicon-up.png"}},
    {"combat controls",
     {"images/button-combat-offensive-up.png", "images/button-combat-balanced-up.png",
      "images/button-combat-defensive-up.png", "images/button-follow-up.png", "images/button-stand-up.png",
      "images/button-combat-pvp-small-up.png", "images/button-expert-up.png",
      "images/button-combat-dovemode-up.png", "images/button-combat-whitehandmode-up.png",
      "images/button-combat-yellowhandmode-up.png", "images/button-combat-redfistmode-up.png"}},
    {"inventory slots",
     {"images/inventory-head.png", "images/inventory-neck.png", "images/inventory-back.png",
      "images/inventory-torso.png", "images/inventory-right-hand.png", "images/inventory-left-hand.png",
      "images/inventory-legs.png", "images/inventory-feet.png", "images/inventory-finger.png",
      "images/inventory-hip.png", "images/inventory-store-inbox.png"}},
    {"battle list filters",
     {"images/skin/classic/battlelist-players-up.png", "images/skin/classic/battlelist-npc-up.png",
      "images/skin/classic/battlelist-monster-up.png", "images/skin/classic/battlelist-skull-up.png",
      "images/skin/classic/battlelist-party-up.png"}},
    {"chat buttons",
     {"images/console-buttonsay-up.png", "images/console-buttonyell-up.png",
      "images/console-buttonwhisper-up.png", "images/console-buttonmessages-up.png",
      "images/console-buttonnew-up.png", "images/console-buttonignore-up.png",
      "images/console-buttonclose-up.png"}},
    {"widget headers",
     {"images/skin/classic/icon-battlelist.png", "images/skin/classic/icon-vip-widget.png",
      "images/skin/classic/icon-skills-widget.png", "images/skin/classic/icon-unjustified-points-widget.png",
      "images/skin/classic/icon-trade.png", "images/skin/classic/icon-prey-widget.png"}},
    {"minimap zoom", {"images/automap-button-zoomout-up.png", "images/automap-button-zoomin-up.png"}},
    // A widget's header: its icon beside the buttons that close, shrink and grow it.
    {"widget header",
     {"images/skin/classic/icon-unjustified-points-widget.png",
      "images/skin/classic/exit-button-small-up.png", "images/skin/classic/min-button-small-up.png",
      "images/skin/classic/max-button-small-up.png"}},
};

class InterfacePictures : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        quelm::shared::registerResourcesBinaryFiles({QStringLiteral("graphics")},
                                                    QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)));
    }

    static QImage picture(const QString& Path)
    {
        return QImage(QStringLiteral(":/") + Path).convertToFormat(QImage::Format_ARGB32);
    }

    // The manifest entries the pictures are painted from, by path.
    static std::map<QString, QJsonObject> manifest()
    {
        QFile File(QStringLiteral(QUELM_GRAPHICS_MANIFEST));
        EXPECT_TRUE(File.open(QIODevice::ReadOnly));
        std::map<QString, QJsonObject> Entries;
        for (const QJsonValue& Value :
             QJsonDocument::fromJson(File.readAll()).object().value("images").toArray())
        {
            Entries[Value.toObject().value("path").toString()] = Value.toObject();
        }
        return Entries;
    }
};

// Pixels that differ clearly between two pictures of one size.
int differingPixels(const QImage& A, const QImage& B)
{
    int Differing = 0;
    for (int Y = 0; Y < A.height(); ++Y)
    {
        for (int X = 0; X < A.width(); ++X)
        {
            const QRgb P = A.pixel(X, Y);
            const QRgb Q = B.pixel(X, Y);
            Differing += std::abs(qRed(P) - qRed(Q)) + std::abs(qGreen(P) - qGreen(Q)) +
                                     std::abs(qBlue(P) - qBlue(Q)) + std::abs(qAlpha(P) - qAlpha(Q)) >
                                 60
                             ? 1
                             : 0;
        }
    }
    return Differing;
}

TEST_F(InterfacePictures, NoTwoControlsOfARowShareAPicture)
{
    for (const TRow& Row : Rows)
    {
        SCOPED_TRACE(Row.name);
        for (int A = 0; A < Row.pictures.size(); ++A)
        {
            const QImage First = picture(Row.pictures.at(A));
            ASSERT_FALSE(First.isNull()) << Row.pictures.at(A).toStdString();
            for (int B = A + 1; B < Row.pictures.size(); ++B)
            {
                const QImage Second = picture(Row.pictures.at(B));
                ASSERT_EQ(First.size(), Second.size()) << Row.pictures.at(B).toStdString();
                // A tenth of the picture at least: a recoloured letter or a moved dot is not enough.
                EXPECT_GT(differingPixels(First, Second), First.width() * First.height() / 10)
                    << Row.pictures.at(A).toStdString() << " and " << Row.pictures.at(B).toStdString();
            }
        }
    }
}

TEST_F(InterfacePictures, ControlsShowAPictureAndNoLetter)
{
    const auto Entries = manifest();
    for (const TRow& Row : Rows)
    {
        SCOPED_TRACE(Row.name);
        for (const QString& Path : Row.pictures)
        {
            const auto Found = Entries.find(Path);
            ASSERT_NE(Found, Entries.end()) << Path.toStdString();
            // A glyph, or a sign the painter draws as large as the picture.
            static const QStringList Signs{"plus", "minus", "cross", "menu", "cap",
                                           "cart", "left",  "right", "up",   "down"};
            EXPECT_TRUE(!Found->second.value("glyph").toString().isEmpty() ||
                        Signs.contains(Found->second.value("direction").toString()))
                << Path.toStdString();
        }
    }
    // Anywhere in the interface: a picture that is one Latin letter tells a player nothing.
    const QRegularExpression OneLetter(QStringLiteral("^[A-Za-z]$"));
    for (const auto& [Path, Entry] : Entries)
    {
        EXPECT_FALSE(OneLetter.match(Entry.value("text").toString()).hasMatch()) << Path.toStdString();
        EXPECT_FALSE(OneLetter.match(Entry.value("glyph").toString()).hasMatch()) << Path.toStdString();
    }
}

// Rows of pictures cut from strips: the cooldown bar's spell groups, the player's states and flags,
// the minimap marker symbols and VIP icons a dialog offers by picture alone, the premium reminders,
// and the flags over a creature, which may show side by side whatever strip they come from. Each
// cell shows a picture of its own, not a badge told apart by its hue and number of dots.
TEST_F(InterfacePictures, StripCellsShowPicturesOfTheirOwn)
{
    struct TStrip
    {
        const char* path;
        int cells;
    };
    const struct
    {
        const char* name;
        std::vector<TStrip> strips;
    } StripRows[] = {
        {"spell groups", {{"images/spells/spellgroup-icons.png", 4}}},
        {"player states", {{"images/creatures/player-state-flags.png", 17}}},
        {"player's killer and guild-war flags",
         {{"images/creatures/player-state-playerkiller-flags.png", 6},
          {"images/creatures/player-state-guildwar-flag.png", 1}}},
        {"minimap markers", {{"images/minimap/markers.png", 20}}},
        {"VIP icons", {{"images/creatures/vip-icons.png", 11}}},
        {"premium reminders", {{"images/premium/premium-icons.png", 16}}},
        {"creature flags",
         {{"images/creatures/hud/flags/speech.png", 8},
          {"images/creatures/hud/flags/riskiness.png", 1},
          {"images/creatures/hud/flags/summon.png", 2},
          {"images/creatures/hud/flags/playerkiller.png", 6},
          {"images/creatures/hud/flags/party.png", 10},
          {"images/creatures/hud/flags/guild.png", 5}}},
    };
    const auto Entries = manifest();
    for (const auto& Row : StripRows)
    {
        SCOPED_TRACE(Row.name);
        QList<QImage> Cells;
        QStringList Names;
        for (const TStrip& Strip : Row.strips)
        {
            const QString Path = QString::fromLatin1(Strip.path);
            ASSERT_EQ(Entries.count(Path), 1u) << Strip.path;
            // One glyph per cell: a string of them, or a list with one string per cell.
            const QJsonValue Glyph = Entries.at(Path).value("glyph");
            EXPECT_GE(Glyph.isArray() ? Glyph.toArray().size() : Glyph.toString().size(), Strip.cells)
                << Strip.path;
            const QImage Image = picture(Path);
            const int Side = Image.height();
            ASSERT_GE(Image.width(), Strip.cells * Side) << Strip.path;
            for (int Cell = 0; Cell < Strip.cells; ++Cell)
            {
                Cells.append(Image.copy(Cell * Side, 0, Side, Side));
                Names.append(QStringLiteral("%1 #%2").arg(Path).arg(Cell));
            }
        }
        for (int A = 0; A < Cells.size(); ++A)
        {
            for (int B = A + 1; B < Cells.size(); ++B)
            {
                ASSERT_EQ(Cells[A].size(), Cells[B].size());
                EXPECT_GT(differingPixels(Cells[A], Cells[B]), Cells[A].width() * Cells[A].height() / 10)
                    << Names[A].toStdString() << " and " << Names[B].toStdString();
            }
        }
    }
}

// Every spell of the table shows a picture in the spell list and on the cooldown bar: its icon's
// cell names a glyph, so it is no badge of dots.
TEST_F(InterfacePictures, EverySpellHasAPicture)
{
    const QString Path = QStringLiteral("images/spells/spell-icons.png");
    const auto Entries = manifest();
    ASSERT_EQ(Entries.count(Path), 1u);
    const QJsonArray Glyphs = Entries.at(Path).value("glyph").toArray();
    const auto& Spells = quelm::game::getSpellTable();
    ASSERT_FALSE(Spells.empty());
    for (const auto& [Id, Spell] : Spells)
    {
        EXPECT_FALSE(Glyphs.at(Spell.icon).toString().isEmpty())
            << Spell.words.toStdString() << " (icon " << int(Spell.icon) << ")";
    }
}

// The cells a cell of a strip covers with colour.
int coveredPixels(const QImage& Cell)
{
    int Covered = 0;
    for (int Y = 0; Y < Cell.height(); ++Y)
    {
        for (int X = 0; X < Cell.width(); ++X)
        {
            Covered += qAlpha(Cell.pixel(X, Y)) > 40 ? 1 : 0;
        }
    }
    return Covered;
}

// The store button's glint: ten frames as wide as the strip's cells, centred on the 64 x 20 button.
// None reaches past the button (the sidebar's edge is near), and none hides the button's label.
TEST_F(InterfacePictures, StoreButtonGlintStaysOnTheButtonAndLeavesItsLabelReadable)
{
    constexpr int CellWidth = 106;
    const QImage Strip = picture(QStringLiteral("animations/button-store-animation.png"));
    ASSERT_EQ(Strip.width(), 10 * CellWidth);
    const QRect Button((CellWidth - 64) / 2, (Strip.height() - 20) / 2, 64, 20);
    const QRect Label = Button.adjusted(14, 5, -14, -5);
    QImage Previous;
    for (int Frame = 0; Frame < 10; ++Frame)
    {
        SCOPED_TRACE(Frame);
        const QImage Cell = Strip.copy(Frame * CellWidth, 0, CellWidth, Strip.height());
        int Outside = 0;
        int Hiding = 0;
        for (int Y = 0; Y < Cell.height(); ++Y)
        {
            for (int X = 0; X < Cell.width(); ++X)
            {
                const int Alpha = qAlpha(Cell.pixel(X, Y));
                Outside += !Button.contains(X, Y) && Alpha > 0 ? 1 : 0;
                Hiding += Label.contains(X, Y) && Alpha > 128 ? 1 : 0;
            }
        }
        EXPECT_EQ(Outside, 0);
        EXPECT_EQ(Hiding, 0);
        EXPECT_GT(coveredPixels(Cell), 0);
        // Each frame moves the glint on.
        if (!Previous.isNull())
        {
            EXPECT_GT(differingPixels(Previous, Cell), 0);
        }
        Previous = Cell;
    }
}

// The wide animation frames of the purchase confirmation show pictures that change from frame to
// frame, not a pill that covers the button's label or the dialog's header.
TEST_F(InterfacePictures, PurchaseAnimationFramesShowPicturesNotAPill)
{
    const struct
    {
        const char* path;
        int cellWidth;
        int frames;
    } Animations[] = {
        {"animations/animation-purchasecomplete-idle.png", 108, 6},
        {"animations/animation-purchasecomplete-pressed.png", 108, 13},
        {"animations/animation-dragonheader.png", 192, 7},
    };
    for (const auto& Animation : Animations)
    {
        SCOPED_TRACE(Animation.path);
        const QImage Strip = picture(QString::fromLatin1(Animation.path));
        ASSERT_GE(Strip.width(), Animation.frames * Animation.cellWidth);
        QList<QImage> Frames;
        for (int Frame = 0; Frame < Animation.frames; ++Frame)
        {
            const QImage Cell =
                Strip.copy(Frame * Animation.cellWidth, 0, Animation.cellWidth, Strip.height());
            // A picture leaves most of a wide frame clear.
            EXPECT_GT(coveredPixels(Cell), 0) << Frame;
            EXPECT_LT(coveredPixels(Cell), Cell.width() * Cell.height() * 2 / 3) << Frame;
            Frames.append(Cell);
        }
        int Changes = 0;
        for (int Frame = 1; Frame < Frames.size(); ++Frame)
        {
            Changes += differingPixels(Frames[Frame - 1], Frames[Frame]) > 0 ? 1 : 0;
        }
        EXPECT_GE(Changes, Animation.frames / 2);
    }
}

// The state of a control shows: pressed moves the picture, disabled and empty-slot hints are grey.
TEST_F(InterfacePictures, PressedAndDisabledStatesDifferFromTheRestingPicture)
{
    const struct
    {
        const char* resting;
        const char* other;
    } Pairs[] = {
        {"images/button-battlelist-up.png", "images/button-battlelist-down.png"},
        {"images/button-expert-up.png", "images/button-expert-disabled.png"},
        {"images/prey-bonus-reroll.png", "images/prey-bonus-reroll-disabled.png"},
        {"images/icon-star-active.png", "images/icon-star-inactive.png"},
    };
    for (const auto& Pair : Pairs)
    {
        SCOPED_TRACE(Pair.other);
        const QImage Resting = picture(QString::fromLatin1(Pair.resting));
        const QImage Other = picture(QString::fromLatin1(Pair.other));
        ASSERT_FALSE(Resting.isNull());
        ASSERT_EQ(Resting.size(), Other.size());
        EXPECT_GT(differingPixels(Resting, Other), Resting.width() * Resting.height() / 20);
    }
    // A disabled picture carries no colour.
    const QImage Disabled = picture(QStringLiteral("images/prey-bonus-reroll-disabled.png"));
    int Coloured = 0;
    for (int Y = 0; Y < Disabled.height(); ++Y)
    {
        for (int X = 0; X < Disabled.width(); ++X)
        {
            Coloured += QColor::fromRgba(Disabled.pixel(X, Y)).hsvSaturation() > 60 ? 1 : 0;
        }
    }
    EXPECT_EQ(Coloured, 0);
}

// The pictures of the tutorial's six hints teach their lessons: each carries its heading and lines
// from the catalogue over a picture of its own (the mouse and keys, the town, each vocation's
// emblem and weapon), so no two look alike and none is a bare landscape.
TEST_F(InterfacePictures, TutorialHintPicturesDifferAndEachCarriesItsLesson)
{
    const QStringList Hints = {"images/tutorialhints/hint_01_alternativecontrols.png",
                               "images/tutorialhints/hint_02_welcometosunmoor.png",
                               "images/tutorialhints/hint_03_vocationknight.png",
                               "images/tutorialhints/hint_04_vocationpaladin.png",
                               "images/tutorialhints/hint_05_vocationsorcerer.png",
                               "images/tutorialhints/hint_06_vocationdruid.png"};
    for (int A = 0; A < Hints.size(); ++A)
    {
        const QImage First = picture(Hints.at(A));
        ASSERT_EQ(First.size(), QSize(400, 240)) << Hints.at(A).toStdString();
        for (int B = A + 1; B < Hints.size(); ++B)
        {
            EXPECT_GT(differingPixels(First, picture(Hints.at(B))), First.width() * First.height() / 4)
                << Hints.at(A).toStdString() << " and " << Hints.at(B).toStdString();
        }
    }

    using quelm::tools::TGraphicsPainter;
    QFile CatalogueFile(QStringLiteral(QUELM_CATALOGUE_SOURCE));
    ASSERT_TRUE(CatalogueFile.open(QIODevice::ReadOnly));
    const TGraphicsPainter::TCatalogue Catalogue = TGraphicsPainter::readCatalogue(CatalogueFile.readAll());
    const QString GlyphFamily = QFontDatabase::applicationFontFamilies(
                                    QFontDatabase::addApplicationFont(QStringLiteral(QUELM_GLYPH_FONT)))
                                    .value(0);
    ASSERT_FALSE(GlyphFamily.isEmpty());
    const auto Entries = manifest();
    // The entry painted alone, with the catalogue given.
    const auto paint = [&](const QJsonObject& Entry, const TGraphicsPainter::TCatalogue& Words)
    {
        QTemporaryDir Folder;
        const QJsonObject Manifest{{"images", QJsonArray{Entry}}};
        TGraphicsPainter::paintManifest(QJsonDocument(Manifest).toJson(), QDir(Folder.path()), GlyphFamily,
                                        Words);
        return QImage(Folder.filePath(Entry.value("path").toString())).convertToFormat(QImage::Format_ARGB32);
    };
    for (const QString& Path : Hints)
    {
        SCOPED_TRACE(Path.toStdString());
        ASSERT_EQ(Entries.count(Path), 1u);
        const QJsonObject& Entry = Entries.at(Path);
        const QString Heading = Entry.value("caption").toString();
        const QString Lesson = Entry.value("lesson").toString();
        EXPECT_FALSE(Catalogue.value(Heading).trimmed().isEmpty()) << Heading.toStdString();
        EXPECT_GE(Catalogue.value(Lesson).split(QRegularExpression(QStringLiteral("\\s+"))).size(), 8)
            << Lesson.toStdString();
        // What the client shows is that painting, and without its words the picture loses much.
        const QImage Painted = paint(Entry, Catalogue);
        const QImage Shipped = picture(Path);
        EXPECT_LT(differingPixels(Painted, Shipped), Shipped.width() * Shipped.height() / 100);
        TGraphicsPainter::TCatalogue Wordless = Catalogue;
        Wordless[Heading] = QStringLiteral(".");
        Wordless[Lesson] = QStringLiteral(".");
        EXPECT_GT(differingPixels(Painted, paint(Entry, Wordless)), Shipped.width() * Shipped.height() / 30);
    }
}

// A picture that names a text the catalogue lacks is refused when the pictures are painted, so a
// hint never ships without its words.
TEST_F(InterfacePictures, APictureWithoutItsWordsIsRefused)
{
    QTemporaryDir Folder;
    const QByteArray Manifest =
        R"({"images": [{"path": "hint.png", "kind": "hint", "width": 400, "height": 240,
        "glyph": "x", "caption": "no_such_heading", "lesson": "no_such_lesson",
        "colors": {"fill": "#202020", "light": "#808080", "dark": "#000000", "accent": "#f0f0f0"}}]})";
    EXPECT_THROW(quelm::tools::TGraphicsPainter::paintManifest(Manifest, QDir(Folder.path()), QString(), {}),
                 std::runtime_error);
}

} // namespace
