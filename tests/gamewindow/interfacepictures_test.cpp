// The pictures of the interface's controls as the client loads them from its resource file: each
// says what its control does, so no two controls of one row share a picture, none of them is a
// letter, and a pressed or disabled control looks different from its resting state.
#include "quelmshared/resourcesbinaryfiles.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>

#include <map>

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
            EXPECT_FALSE(Found->second.value("glyph").toString().isEmpty()) << Path.toStdString();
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

// Pictures cut from one strip: the cooldown bar's spell groups (attack, healing, support, special)
// and the player's states (poisoned, burning, ..., hungry). Each shows a picture of its own, not a
// badge told apart by its hue and number of dots.
TEST_F(InterfacePictures, StripCellsShowPicturesOfTheirOwn)
{
    const struct
    {
        const char* path;
        int cells;
    } Strips[] = {
        {"images/spells/spellgroup-icons.png", 4},
        {"images/creatures/player-state-flags.png", 17},
    };
    const auto Entries = manifest();
    for (const auto& Strip : Strips)
    {
        SCOPED_TRACE(Strip.path);
        const QString Path = QString::fromLatin1(Strip.path);
        ASSERT_EQ(Entries.count(Path), 1u);
        EXPECT_GE(Entries.at(Path).value("glyph").toString().size(), Strip.cells);
        const QImage Image = picture(Path);
        const int Side = Image.height();
        ASSERT_GE(Image.width(), Strip.cells * Side);
        for (int A = 0; A < Strip.cells; ++A)
        {
            for (int B = A + 1; B < Strip.cells; ++B)
            {
                EXPECT_GT(
                    differingPixels(Image.copy(A * Side, 0, Side, Side), Image.copy(B * Side, 0, Side, Side)),
                    Side * Side / 10)
                    << A << " and " << B;
            }
        }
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

} // namespace
