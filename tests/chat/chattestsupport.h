#pragma once

#include "config/clientoptions.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// Readable failure output for compared texts.
inline void PrintTo(const QString& Text, std::ostream* pStream)
{
    *pStream << '"' << Text.toStdString() << '"';
}

namespace quelm::test
{

// Client options that store their file below the given folder.
inline std::shared_ptr<config::TClientOptions> makeChatTestClientOptions(const QTemporaryDir& Base)
{
    return std::make_shared<config::TClientOptions>(
        nullptr, std::make_shared<shared::TQuelmFileSystemHelper>(
                     QDir(Base.path()), std::make_shared<::shared::TFileSystemHelper>()));
}

} // namespace quelm::test
