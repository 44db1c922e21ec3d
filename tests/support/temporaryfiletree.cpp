/*
 * Implements TTemporaryFileTree on top of a QTemporaryDir, resolving each relative path against
 * that folder. put and read both go through path. put reports failures as gtest expectations
 * instead of returning an error.
 */
#include "support/temporaryfiletree.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace quelm::test
{

QString TTemporaryFileTree::root() const
{
    return m_Folder.path();
}

QString TTemporaryFileTree::path(const QString& RelativePath) const
{
    return m_Folder.filePath(RelativePath);
}

QString TTemporaryFileTree::put(const QString& RelativePath, const QByteArray& Bytes)
{
    const QString filePath = path(RelativePath);
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QFile file(filePath);
    // EXPECT rather than ASSERT, so a failed open still goes on to the write and returns the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << filePath.toStdString();
    EXPECT_EQ(file.write(Bytes), Bytes.size()) << filePath.toStdString();
    return filePath;
}

QByteArray TTemporaryFileTree::read(const QString& RelativePath) const
{
    QFile file(path(RelativePath));
    // A missing or unreadable file yields an empty array, which looks the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TTemporaryFileTree::makeFolder(const QString& RelativePath)
{
    QDir().mkpath(path(RelativePath));
}

} // namespace quelm::test
