#pragma once

#include <memory>

class QTranslator;

namespace quelm::shared
{
class TQuelmFileSystemHelper;
}

namespace quelm::client
{

// Installs the translation catalogue "client.en" from the executable's folder.
class TTranslationLoader
{
public:
    explicit TTranslationLoader(std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> pFileSystemHelper);
    ~TTranslationLoader();

    TTranslationLoader(const TTranslationLoader&) = delete;
    TTranslationLoader& operator=(const TTranslationLoader&) = delete;

    // Replaces the installed catalogue; false when the catalogue cannot be loaded (texts then
    // show their ids).
    bool loadTranslations();

private:
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> m_pFileSystemHelper;
    std::unique_ptr<QTranslator> m_pTranslator;
};

} // namespace quelm::client
