#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace quelm::assets
{

// How many of the catalog's assets have been read.
struct NormalizedProgress
{
    qint32 m_AssetsRead = 0;
    qint32 m_AssetsInCatalog = 0;
};

} // namespace quelm::assets

Q_DECLARE_METATYPE(quelm::assets::NormalizedProgress)
