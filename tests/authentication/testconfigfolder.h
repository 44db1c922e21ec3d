/*
 * Builds a temporary base folder whose conf/config.ini sets gameserverRsaPublicKeyModulus under
 * [NETWORK], and hands out client configs that read from that folder.
 */
#pragma once

#include "config/quelmconfig.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace quelm::test
{

// A base folder with a conf/config.ini of the test's own, read through the client's config.
class TTestConfigFolder
{
public:
    // The modulus is written as Latin-1; if the file cannot be opened, nothing is written and the
    // configs see no key.
    explicit TTestConfigFolder(const QString& RsaModulus)
    {
        QDir(m_Base.path()).mkpath(QStringLiteral("conf"));
        QFile file(m_Base.path() + QStringLiteral("/conf/config.ini"));
        if (file.open(QIODevice::WriteOnly))
        {
            file.write("[NETWORK]\ngameserverRsaPublicKeyModulus=" + RsaModulus.toLatin1() + "\n");
        }
    }

    // Each call makes a new config over the base folder. The folder is removed when this object is
    // destroyed, so configs should be read while it lives.
    std::shared_ptr<config::TQuelmConfig> config() const
    {
        return std::make_shared<config::TQuelmConfig>(std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
            QDir(m_Base.path()), std::make_shared<::shared::TFileSystemHelper>()));
    }

private:
    QTemporaryDir m_Base;
};

} // namespace quelm::test
