#include "support/temporaryfiletree.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace quelm::test
{

QString TTemporaryFileTree::root() const
{
    return m_folder.path();
}

QString TTemporaryFileTree::path(const QString& relativePath) const
{
    return m_folder.filePath(relativePath);
}

QString TTemporaryFileTree::put(const QString& relativePath, const QByteArray& bytes)
{
    const QString filePath = path(relativePath);
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QFile file(filePath);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << filePath.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size()) << filePath.toStdString();
    return filePath;
}

QByteArray TTemporaryFileTree::read(const QString& relativePath) const
{
    QFile file(path(relativePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TTemporaryFileTree::makeFolder(const QString& relativePath)
{
    QDir().mkpath(path(relativePath));
}

} // namespace quelm::test
