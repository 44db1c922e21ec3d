/*
 * Tests how the protocol message handler turns server automap flag messages into markers in a
 * shared storage. It stamps them with the fake clock's time and cuts their descriptions to the
 * marker text length. It replaces only markers the server set and stops adding fields at the
 * server count cap. The last test saves through the disk IO class, loads the file again as a new
 * start would, and checks the size limit and the player's markers.
 */
#include "minimap/minimapdiskioasync.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapprotocolmessagehandler.h"

#include "minimaptestfolder.h"
#include "support/fakeclockservice.h"
#include "support/temporaryfiletree.h"
#include "support/warningcollector.h"

#include <QtCore/QFileInfo>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

using quelm::minimap::MaximumMarkerCountForServerMarkers;
using quelm::minimap::MaximumMarkerFileSize;
using quelm::minimap::MaximumServerMarkerDescriptionLength;
using quelm::minimap::MinimapMarkerFileContent;
using quelm::minimap::TMinimapMarker;
using quelm::minimap::TMinimapMarkerStorage;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

// Builds a flag message with icon 2 and the given position and description.
quelm::protobuf::protocol::GameserverMessageAutomapFlag flag(const TWorldMapCoordinate& Coordinate,
                                                             const std::string& Description)
{
    quelm::protobuf::protocol::GameserverMessageAutomapFlag Message;
    Message.mutable_position()->set_x(quint32(Coordinate.x));
    Message.mutable_position()->set_y(quint32(Coordinate.y));
    Message.mutable_position()->set_z(quint32(Coordinate.z));
    Message.set_icon(2);
    Message.set_description(Description);
    return Message;
}

// The n-th field of a row of fields far from the player's markers.
TWorldMapCoordinate serverField(int Index)
{
    // A thousand fields per row; index 1234 gives (40234, 40001, 7).
    return TWorldMapCoordinate(40000 + Index % 1000, 40000 + Index / 1000, 7);
}

// The euro sign: three bytes in UTF-8, the most a single UTF-16 unit takes.
const std::string Euro = "\xE2\x82\xAC";

std::string repeated(const std::string& Text, int Count)
{
    // Repeats the text Count times; the tests pass the three-byte euro sign.
    std::string Result;
    for (int Index = 0; Index < Count; ++Index)
    {
        Result += Text;
    }
    return Result;
}

} // namespace

TEST(MinimapProtocolMessageHandlerTest, ServerMarkerTakesItsArrivalTimeAndReplacesOnlyAServersMarker)
{
    const QDateTime Epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const QDateTime EarlierArrival = QDateTime(QDate(2025, 12, 31), QTime(8, 0), Qt::UTC);
    struct TCase
    {
        const char* pName;
        // The marker already on the field, if any.
        std::optional<TMinimapMarker> existing;
        bool replaced;
    };
    const TWorldMapCoordinate Field(100, 200, 7);
    // What the next start of the client reads from the marker file.
    const auto ReadBack = [](const TMinimapMarker& Marker)
    {
        // Saves the marker to file content and reads it back, so a case sees how its timestamp
        // survives the file.
        quelm::minimap::TMinimapMarkers Markers;
        Markers[Marker.coordinate] = std::make_shared<TMinimapMarker>(Marker);
        return *quelm::minimap::markersFromMarkerFileContent(
                    *quelm::minimap::markerFileContentFromMarkers(Markers))
                    ->at(Marker.coordinate);
    };
    // A marker timed at an arrival counts as the server's and is replaced; one with an epoch or
    // invalid time counts as the player's and is kept.
    const std::vector<TCase> Cases = {
        {"an empty field", std::nullopt, true},
        {"the server's own earlier marker", TMinimapMarker(Field, 1, "server", EarlierArrival), true},
        {"the server's marker read back from the file",
         ReadBack(TMinimapMarker(Field, 1, "server", EarlierArrival)), true},
        {"the player's marker from the dialog", TMinimapMarker(Field, 1, "mine", Epoch), false},
        {"the player's marker read back from the file", ReadBack(TMinimapMarker(Field, 1, "mine", Epoch)),
         false},
        {"a marker without a time", TMinimapMarker(Field, 1, "mine", QDateTime()), false},
    };
    for (const TCase& Case : Cases)
    {
        auto pMarkers = std::make_shared<TMinimapMarkerStorage>();
        auto pClock = std::make_shared<quelm::test::TFakeClockService>();
        quelm::minimap::TMinimapProtocolMessageHandler Handler(pMarkers, pClock);
        if (Case.existing)
        {
            pMarkers->setMarker(*Case.existing);
        }

        auto Message = flag(Field, "Tr\xC3\xA4nke");
        // Icon 300 must become symbol 44, its low byte.
        Message.set_icon(300);
        Handler.handleAutomapFlagMessage(Message);

        const auto pMarker = pMarkers->marker(Field);
        ASSERT_TRUE(pMarker) << Case.pName;
        if (Case.replaced)
        {
            EXPECT_EQ(pMarker->symbol, 44) << Case.pName;
            EXPECT_EQ(pMarker->text, QString::fromUtf8("Tr\xC3\xA4nke")) << Case.pName;
            // A replaced marker takes the fake clock's current time as its arrival.
            EXPECT_EQ(pMarker->lastModified, pClock->getCurrentDateTime()) << Case.pName;
        }
        else
        {
            EXPECT_EQ(pMarker->symbol, 1) << Case.pName;
            EXPECT_EQ(pMarker->text, "mine") << Case.pName;
        }
    }

    // A message without a position places its marker on (0, 0, 0).
    auto pMarkers = std::make_shared<TMinimapMarkerStorage>();
    quelm::minimap::TMinimapProtocolMessageHandler Handler(
        pMarkers, std::make_shared<quelm::test::TFakeClockService>());
    // An empty message still makes a marker, on (0, 0, 0).
    Handler.handleAutomapFlagMessage(quelm::protobuf::protocol::GameserverMessageAutomapFlag());
    EXPECT_TRUE(pMarkers->marker(TWorldMapCoordinate(0, 0, 0)));
}

TEST(MinimapProtocolMessageHandlerTest, ServerDescriptionIsCutToTheMarkerDialogsLengthOnACharacterBoundary)
{
    // U+1F5FA, one character in two UTF-16 units.
    const std::string Map = "\xF0\x9F\x97\xBA";
    struct TCase
    {
        const char* pName;
        std::string description;
        QString expected;
    };
    // Lengths count UTF-16 units: 150 euro signs give 100 units, 99 'a' plus a two-unit pair would
    // be 101 so the pair goes, and 98 plus the pair is exactly 100 so it stays.
    const std::vector<TCase> Cases = {
        {"at the length", std::string(100, 'a'), QString(100, 'a')},
        {"one over", std::string(101, 'a'), QString(100, 'a')},
        {"the protocol's longest", std::string(65535, 'a'), QString(100, 'a')},
        {"three-byte characters", repeated(Euro, 150), QString(100, QChar(0x20AC))},
        {"a pair across the cut", std::string(99, 'a') + Map + "b", QString(99, 'a')},
        {"a pair before the cut", std::string(98, 'a') + Map + "b",
         QString(98, 'a') + QString::fromUtf8(Map.c_str())},
    };
    for (const TCase& Case : Cases)
    {
        auto pMarkers = std::make_shared<TMinimapMarkerStorage>();
        quelm::minimap::TMinimapProtocolMessageHandler Handler(
            pMarkers, std::make_shared<quelm::test::TFakeClockService>());
        Handler.handleAutomapFlagMessage(flag(TWorldMapCoordinate(1, 2, 7), Case.description));
        const auto pMarker = pMarkers->marker(TWorldMapCoordinate(1, 2, 7));
        ASSERT_TRUE(pMarker) << Case.pName;
        EXPECT_EQ(pMarker->text, Case.expected) << Case.pName;
    }
}

TEST(MinimapProtocolMessageHandlerTest, AtTheCountCapServerMarkersReplaceButAddNoField)
{
    auto pMarkers = std::make_shared<TMinimapMarkerStorage>();
    quelm::minimap::TMinimapProtocolMessageHandler Handler(
        pMarkers, std::make_shared<quelm::test::TFakeClockService>());
    for (int Index = 0; Index < MaximumMarkerCountForServerMarkers; ++Index)
    {
        Handler.handleAutomapFlagMessage(flag(serverField(Index), "server"));
    }
    ASSERT_EQ(pMarkers->markerCount(), std::size_t(MaximumMarkerCountForServerMarkers));
    quelm::test::TWarningCollector Warnings;

    // Five new fields past the cap are all refused.
    for (int Index = MaximumMarkerCountForServerMarkers; Index < MaximumMarkerCountForServerMarkers + 5;
         ++Index)
    {
        Handler.handleAutomapFlagMessage(flag(serverField(Index), "one too many"));
    }
    // A field already stored may still be replaced at the cap.
    Handler.handleAutomapFlagMessage(flag(serverField(0), "replaced"));

    EXPECT_FALSE(pMarkers->marker(serverField(MaximumMarkerCountForServerMarkers)));
    ASSERT_TRUE(pMarkers->marker(serverField(0)));
    EXPECT_EQ(pMarkers->marker(serverField(0))->text, "replaced");
    EXPECT_EQ(pMarkers->markerCount(), std::size_t(MaximumMarkerCountForServerMarkers));
    // Reported once, not once per refused marker.
    EXPECT_EQ(Warnings.s_warnings.size(), 1);
    // The player's own marker is his to set.
    pMarkers->setMarker(TMinimapMarker(TWorldMapCoordinate(32000, 32000, 7), 3, "home", QDateTime()));
    EXPECT_TRUE(pMarkers->marker(TWorldMapCoordinate(32000, 32000, 7)));
}

TEST(MinimapProtocolMessageHandlerTest, FileWrittenAtTheServerCapsLoadsAgainWithThePlayersMarkers)
{
    quelm::test::TTemporaryFileTree Files;
    quelm::minimap::TMinimapDiskIOAsync DiskIO(quelm::test::minimapTestFolders(Files.root()));
    auto pMarkers = std::make_shared<TMinimapMarkerStorage>();
    QObject::connect(pMarkers.get(), &TMinimapMarkerStorage::startSavingMinimapMarkerFileContentToDisk,
                     [&DiskIO](const std::shared_ptr<MinimapMarkerFileContent>& pContent)
                     { DiskIO.synchronouslySaveMinimapMarkerFileContentToDiskIfPossible(*pContent); });
    quelm::minimap::TMinimapProtocolMessageHandler Handler(
        pMarkers, std::make_shared<quelm::test::TFakeClockService>());
    // As many euro signs as the longest server description may keep, so the player's text takes as
    // many bytes as that length allows.
    const QString Home = QString(MaximumServerMarkerDescriptionLength, QChar(0x20AC));
    pMarkers->setMarker(TMinimapMarker(TWorldMapCoordinate(32000, 32000, 7), 3, Home, QDateTime()));

    // A busy server: 300 descriptions as long as the protocol allows, then more markers than the cap,
    // every one of them as many bytes as a description of its length can take.
    const std::string Longest = repeated(Euro, 65535 / 3);
    // One character over the length, so the handler must cut every one of these.
    const std::string OverTheLength = repeated(Euro, MaximumServerMarkerDescriptionLength + 1);
    for (int Index = 0; Index < MaximumMarkerCountForServerMarkers + 10; ++Index)
    {
        Handler.handleAutomapFlagMessage(flag(serverField(Index), Index < 300 ? Longest : OverTheLength));
    }
    // Set after the cap is reached; the player's markers are not held to it.
    pMarkers->setMarker(TMinimapMarker(TWorldMapCoordinate(32001, 32000, 7), 4, "later", QDateTime()));
    pMarkers->saveToDisk();

    const QFileInfo File(quelm::test::minimapTestFolders(Files.root())->getMinimapMarkersFilePath());
    ASSERT_TRUE(File.exists());
    EXPECT_LE(File.size(), MaximumMarkerFileSize);
    quelm::minimap::TMinimapDiskIOAsync NextStart(quelm::test::minimapTestFolders(Files.root()));
    const auto pContent = NextStart.synchronouslyLoadMinimapMarkerFileContentFromDiskIfPossible();
    ASSERT_TRUE(pContent);
    const auto pLoaded = quelm::minimap::markersFromMarkerFileContent(*pContent);
    ASSERT_EQ(pLoaded->count(TWorldMapCoordinate(32000, 32000, 7)), 1u);
    EXPECT_EQ(pLoaded->at(TWorldMapCoordinate(32000, 32000, 7))->text, Home);
    ASSERT_EQ(pLoaded->count(TWorldMapCoordinate(32001, 32000, 7)), 1u);
    // With the home marker already stored, cap − 1 server markers fit, so home, those and "later"
    // make cap + 1.
    EXPECT_EQ(pLoaded->size(), std::size_t(MaximumMarkerCountForServerMarkers) + 1);
}
