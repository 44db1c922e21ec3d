#include "client/translationloader.h"

#include "quelmshared/quelmfilesystemhelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

namespace quelm::client
{

TTranslationLoader::TTranslationLoader(
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> FileSystemHelper)
    : m_FileSystemHelper(std::move(FileSystemHelper))
{
}

TTranslationLoader::~TTranslationLoader()
{
    if (m_Translator && QCoreApplication::instance() != nullptr)
    {
        QCoreApplication::removeTranslator(m_Translator.get());
    }
}

bool TTranslationLoader::loadTranslations()
{
    if (m_Translator)
    {
        QCoreApplication::removeTranslator(m_Translator.get());
        m_Translator.reset();
    }
    m_Translator = std::make_unique<QTranslator>();
    // Empty, not null, delimiters and suffix: the catalogue is exactly "client.en", never a
    // file found by trimming the name or adding ".qm".
    const QString none(QLatin1String(""));
    if (!m_Translator->load(m_FileSystemHelper->getTranslationFileName(),
                            m_FileSystemHelper->getTranslationDirectory().path(), none, none))
    {
        return false;
    }
    return QCoreApplication::installTranslator(m_Translator.get());
}

} // namespace quelm::client
