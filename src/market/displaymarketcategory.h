#pragma once

#include "market/marketcategory.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::market
{

// One entry of the market dialog's category list.
class TDisplayMarketCategory : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(int categoryIdentifier READ categoryIdentifier CONSTANT)

public:
    explicit TDisplayMarketCategory(EMarketCategory Category);

    QString text() const;
    int categoryIdentifier() const;
    // The weapon group without ammunition.
    Q_INVOKABLE bool isHandWeaponCategory() const;

    // The categories every market dialog lists, in their order (premium scrolls are not listed);
    // built on first use and kept until the program ends.
    static const QList<QObject*>& sharedCategoryList();

private:
    EMarketCategory m_Category;
};

} // namespace quelm::market
