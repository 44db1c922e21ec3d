#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace quelm::test
{

// A temporary folder, removed with the object, into which a test writes the files it needs by
// paths relative to the folder.
class TTemporaryFileTree
{
public:
    // The folder itself.
    QString root() const;
    QString path(const QString& RelativePath) const;
    // Writes `bytes` to the relative path, creating the folders on the way; a failed write fails
    // the running test. Returns the absolute path.
    QString put(const QString& RelativePath, const QByteArray& Bytes);
    // The file's bytes, or empty when it cannot be read.
    QByteArray read(const QString& RelativePath) const;
    void makeFolder(const QString& RelativePath);

private:
    QTemporaryDir m_Folder;
};

} // namespace quelm::test
