#include "shared/localfileinfo.h"

#include <QtCore/QFileInfo>

namespace shared
{

TLocalFileInfo::TLocalFileInfo(const QString& filePath, std::int32_t size)
    : m_filePath(filePath), m_size(size)
{
}

TLocalFileInfo::~TLocalFileInfo() = default;

const QString& TLocalFileInfo::filePath() const
{
    return m_filePath;
}

QString TLocalFileInfo::fileName() const
{
    return QFileInfo(m_filePath).fileName();
}

std::int32_t TLocalFileInfo::size() const
{
    return m_size;
}

} // namespace shared
