#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace shared
{

// One listed file: its absolute path and size (the low 32 bits of the file size).
class TLocalFileInfo
{
public:
    TLocalFileInfo(const QString& FilePath, std::int32_t Size);
    virtual ~TLocalFileInfo();
    TLocalFileInfo(const TLocalFileInfo&) = default;
    TLocalFileInfo& operator=(const TLocalFileInfo&) = default;

    const QString& filePath() const;
    // The last path component.
    QString fileName() const;
    std::int32_t size() const;

private:
    QString m_FilePath;
    std::int32_t m_Size;
};

} // namespace shared
