#include "client/translationloader.h"

#include "quelmshared/quelmfilesystemhelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

namespace quelm::client
{

TTranslationLoader::TTranslationLoader(
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> pFileSystemHelper)
    : m_pFileSystemHelper(std::move(pFileSystemHelper))
{
}

TTranslationLoader::~TTranslationLoader()
{
    if (m_pTranslator && QCoreApplication::instance() != nullptr)
    {
        QCoreApplication::removeTranslator(m_pTranslator.get());
    }
}

bool TTranslationLoader::loadTranslations()
{
    if (m_pTranslator)
    {
        QCoreApplication::removeTranslator(m_pTranslator.get());
        m_pTranslator.reset();
    }
    m_pTranslator = std::make_unique<QTranslator>();
    // Empty, not null, delimiters and suffix: the catalogue is exactly "client.en", never a
    // file found by trimming the name or adding ".qm".
    const QString none(QLatin1String(""));
    if (!m_pTranslator->load(m_pFileSystemHelper->getTranslationFileName(),
                             m_pFileSystemHelper->getTranslationDirectory().path(), none, none))
    {
        return false;
    }
    return QCoreApplication::installTranslator(m_pTranslator.get());
}

} // namespace quelm::client
