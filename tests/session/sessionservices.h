#pragma once

#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearancesmanager.h"
#include "appearances/generatedappearances.h"
#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "quelmshared/quelmclipboardhelper.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/quelmurltools.h"
#include "shared/clipboardhelper.h"
#include "shared/filesystemhelper.h"
#include "support/fakeclockservice.h"
#include "support/wireobjectkinds.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <utility>

namespace quelm::test
{

// The tutorial resources of a test: recordings and hints given by the test instead of the
// compiled-in resource folder.
class TTestFileSystemHelper : public quelm::shared::TQuelmFileSystemHelper
{
public:
    explicit TTestFileSystemHelper(const QDir& BaseDirectory)
        : TQuelmFileSystemHelper(BaseDirectory, std::make_shared<::shared::TFileSystemHelper>())
    {
    }

    void setTutorialResource(const QString& FileName, const QByteArray& Bytes)
    {
        m_Resources[FileName] = Bytes;
    }
    void setTutorialHints(const QJsonDocument& Hints) { m_Hints = Hints; }

    QByteArray readTutorialResource(const QString& FileName) override
    {
        return m_Resources.contains(FileName) ? m_Resources.value(FileName)
                                              : TQuelmFileSystemHelper::readTutorialResource(FileName);
    }
    // The test's recording and hints when it gave hints, else those of the resource folder.
    std::pair<QByteArray, QJsonDocument> loadTutorialSessiondump() override
    {
        if (m_Hints.isNull())
        {
            return TQuelmFileSystemHelper::loadTutorialSessiondump();
        }
        return {readTutorialResource(QStringLiteral("tutorial-sessiondump.dmp")), m_Hints};
    }

private:
    QMap<QString, QByteArray> m_Resources;
    QJsonDocument m_Hints;
};

// The six long-lived services a game client hands to each session, over the generated appearance
// data and a throw-away base folder, and the fake clock the session runs on.
struct TSessionServices
{
    // With a modulus, config.ini names it as the game server's RSA public key.
    explicit TSessionServices(const QString& RsaModulus = QString())
    {
        QDir(m_BaseFolder.path()).mkpath(QStringLiteral("conf"));
        if (!RsaModulus.isEmpty())
        {
            QFile file(m_BaseFolder.path() + QStringLiteral("/conf/config.ini"));
            if (file.open(QIODevice::WriteOnly))
            {
                file.write("[NETWORK]\ngameserverRsaPublicKeyModulus=" + RsaModulus.toLatin1() + "\n");
            }
        }
        fileSystem = std::make_shared<TTestFileSystemHelper>(QDir(m_BaseFolder.path()));
        clientOptions = std::make_shared<config::TClientOptions>(nullptr, fileSystem);
    }

    static const std::shared_ptr<appearances::TAppearancesManager>& appearancesManager()
    {
        static const auto pManager = generatedAppearancesManager();
        return pManager;
    }
    static const std::shared_ptr<appearances::TAppearanceInstanceFactory>& factory()
    {
        static const auto pFactory =
            std::make_shared<appearances::TAppearanceInstanceFactory>(appearancesManager());
        return pFactory;
    }

    // How the test tooling must write objects for the client's translator to read them back.
    static TWireObjectKinds wireObjectKinds()
    {
        return wireObjectKindsFrom(appearancesManager()->specialAppearancesForProtocolParsing());
    }

    template <typename TSession> std::shared_ptr<TSession> make()
    {
        return std::make_shared<TSession>(fileSystem, appearancesManager(), factory(), clientOptions,
                                          clipboard, urlTools, clock);
    }

    QTemporaryDir m_BaseFolder;
    std::shared_ptr<TTestFileSystemHelper> fileSystem;
    std::shared_ptr<config::TClientOptions> clientOptions;
    std::shared_ptr<quelm::shared::TQuelmUrlTools> urlTools =
        std::make_shared<quelm::shared::TQuelmUrlTools>();
    std::shared_ptr<quelm::shared::TQuelmClipboardHelper> clipboard =
        std::make_shared<quelm::shared::TQuelmClipboardHelper>(std::make_shared<::shared::TClipboardHelper>(),
                                                               urlTools);
    std::shared_ptr<TFakeClockService> clock = std::make_shared<TFakeClockService>();
};

} // namespace quelm::test
