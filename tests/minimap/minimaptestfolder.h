#pragma once

#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QtCore/QDir>

#include <memory>

namespace quelm::test
{

// The client folders on a test's temporary folder, so that the minimap files land in its
// "minimap" folder.
inline std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> minimapTestFolders(const QString& Root)
{
    return std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
        QDir(Root), std::make_shared<::shared::TFileSystemHelper>());
}

} // namespace quelm::test
