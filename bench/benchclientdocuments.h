#pragma once

#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"
#include "quelmshared/imagestripregistration.h"
#include "quelmshared/resourcesbinaryfiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtCore/QTranslator>
#include <QtQml/QQmlEngine>

namespace quelm::test
{

// Lets the engine load the client's compiled documents with its native items, its interface
// pictures from the resource file beside the client, its texts from the catalogue beside it and its
// image strips, as the client's own engine does. The resource file and the catalogue are registered
// once per process: a second registration of the same file would map it again for nothing. Without
// the catalogue every text with a number would warn of its missing argument, and the warnings would
// be measured in place of the client's work.
inline void registerTheClientsDocuments(QQmlEngine& Engine)
{
    client::registerCompiledQmlUnits();
    client::registerQmlComponentsDirectory();
    client::TGameApplication::registerNativeQmlTypes();
    static const bool PicturesRegistered = []
    {
        client::TGameApplication::substituteMissingFonts();
        quelm::shared::registerResourcesBinaryFiles({QStringLiteral("graphics")},
                                                    QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)));
        static QTranslator Catalogue;
        if (Catalogue.load(QStringLiteral(QUELM_CLIENT_BIN_DIR "/client.en")))
        {
            QCoreApplication::installTranslator(&Catalogue);
        }
        return true;
    }();
    Q_UNUSED(PicturesRegistered);
    quelm::shared::registerImagestripImageProviders(Engine);
}

} // namespace quelm::test
