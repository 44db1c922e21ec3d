#pragma once

#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"
#include "quelmshared/imagestripregistration.h"
#include "quelmshared/resourcesbinaryfiles.h"

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtQml/QQmlEngine>

namespace quelm::test
{

// Lets the engine load the client's compiled documents with its native items, its interface
// pictures from the resource file beside the client, and its image strips, as the client's own
// engine does. The resource file is registered once per process: a second registration of the same
// file would map it again for nothing.
inline void registerTheClientsDocuments(QQmlEngine& Engine)
{
    client::registerCompiledQmlUnits();
    client::registerQmlComponentsDirectory();
    client::TGameApplication::registerNativeQmlTypes();
    static const bool PicturesRegistered = []
    {
        quelm::shared::registerResourcesBinaryFiles({QStringLiteral("graphics")},
                                                    QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)));
        return true;
    }();
    Q_UNUSED(PicturesRegistered);
    quelm::shared::registerImagestripImageProviders(Engine);
}

} // namespace quelm::test
