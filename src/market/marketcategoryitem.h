/*
 * One row of the category item list: type id, an instance to draw and market properties,
 * registered so a vector of rows fits in a QVariant.
 */
#pragma once

#include "appearances/appearanceinstance.h"
#include "appearances/appearancemarketproperties.h"

#include <QtCore/QMetaType>

#include <memory>
#include <vector>

namespace quelm::market
{

// One row of the category item list.
struct TMarketCategoryItem
{
    qint32 appearanceTypeId = 0;
    std::shared_ptr<appearances::TAppearanceInstance> appearanceInstance;
    TAppearanceMarketProperties marketProperties;
};

} // namespace quelm::market

Q_DECLARE_METATYPE(std::vector<quelm::market::TMarketCategoryItem>)
