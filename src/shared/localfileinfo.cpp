/*
 * Stores a path and a size as the caller gives them, and derives the file name from the path on
 * each call.
 */
#include "shared/localfileinfo.h"

#include <QtCore/QFileInfo>

namespace shared
{

TLocalFileInfo::TLocalFileInfo(const QString& FilePath, std::int32_t Size)
    : m_FilePath(FilePath), m_Size(Size)
{
}

TLocalFileInfo::~TLocalFileInfo() = default;

const QString& TLocalFileInfo::filePath() const
{
    return m_FilePath;
}

QString TLocalFileInfo::fileName() const
{
    // Taken from the path string alone, with no file access; "/a/b.txt" gives "b.txt".
    return QFileInfo(m_FilePath).fileName();
}

std::int32_t TLocalFileInfo::size() const
{
    return m_Size;
}

} // namespace shared
