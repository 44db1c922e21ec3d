/*
 * Tests TClientRunningMarker, a marker file kept under a client base folder. One test checks that
 * isHeldByAnyClient follows the marker objects alive for that folder, including two that overlap.
 * The other checks that construction throws std::runtime_error when the marker's path is a
 * symbolic link or a folder, or when the base folder is missing. The link target must not appear.
 * Each test works in a fresh QTemporaryDir.
 */
#include "client/clientrunningmarker.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace
{

using quelm::client::TClientRunningMarker;

TEST(ClientRunningMarkerTest, IsHeldExactlyWhileAnyClientHoldsIt)
{
    QTemporaryDir base;
    // Before any marker object exists the fresh folder reports no holder.
    EXPECT_FALSE(TClientRunningMarker::isHeldByAnyClient(base.path()));
    auto first = std::make_unique<TClientRunningMarker>(base.path());
    EXPECT_TRUE(QFile::exists(TClientRunningMarker::markerPath(base.path())));
    EXPECT_TRUE(TClientRunningMarker::isHeldByAnyClient(base.path()));

    // A second client opens the existing marker; closing either leaves the other's hold.
    auto second = std::make_unique<TClientRunningMarker>(base.path());
    // The first object is destroyed while the second lives; the hold must survive that.
    first.reset();
    EXPECT_TRUE(TClientRunningMarker::isHeldByAnyClient(base.path()));
    // Only with the last object gone does the folder report no holder.
    second.reset();
    EXPECT_FALSE(TClientRunningMarker::isHeldByAnyClient(base.path()));
}

TEST(ClientRunningMarkerTest, RefusesWhatIsNoPlainMarkerFile)
{
    QTemporaryDir base;
    const QString markerPath = TClientRunningMarker::markerPath(base.path());
    const QString elsewhere = QDir(base.path()).filePath(QStringLiteral("elsewhere"));

    // A link planted under the marker's name must not be followed.
    ASSERT_TRUE(QFile::link(elsewhere, markerPath));
    EXPECT_THROW(TClientRunningMarker{base.path()}, std::runtime_error);
    // The refused construction must not have created the link's target.
    EXPECT_FALSE(QFile::exists(elsewhere));

    // The link is replaced by a folder of the same name, a second kind of entry that is no plain
    // file.
    ASSERT_TRUE(QFile::remove(markerPath));
    ASSERT_TRUE(QDir(base.path()).mkdir(QFileInfo(markerPath).fileName()));
    EXPECT_THROW(TClientRunningMarker{base.path()}, std::runtime_error);

    // A base folder that does not exist must also throw rather than create the folder.
    EXPECT_THROW(TClientRunningMarker{base.filePath(QStringLiteral("missing/folder"))}, std::runtime_error);
}

} // namespace
