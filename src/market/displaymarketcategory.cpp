/*
 * Wraps a market category value for the dialog, giving its translated name and numeric identifier
 * as constant properties. Also builds the one shared list of category objects every dialog shows.
 */
#include "market/displaymarketcategory.h"

#include "market/markettexts.h"

namespace quelm::market
{

TDisplayMarketCategory::TDisplayMarketCategory(EMarketCategory Category) : m_Category(Category) {}

QString TDisplayMarketCategory::text() const
{
    return translateCategoryIdentifier(m_Category);
}

int TDisplayMarketCategory::categoryIdentifier() const
{
    return static_cast<int>(m_Category);
}

bool TDisplayMarketCategory::isHandWeaponCategory() const
{
    const int Value = categoryIdentifier();
    // Identifiers 17 through 21 inclusive, plus 99; 16 or 22 give false.
    return (Value >= 17 && Value <= 21) || Value == 99;
}

const QList<QObject*>& TDisplayMarketCategory::sharedCategoryList()
{
    // Built once by the static initialiser. The objects have no parent and are never deleted, so
    // the pointers stay valid for the program's life. Display order follows the literal sequence,
    // with 23 between 13 and 14.
    static const QList<QObject*> List = []
    {
        QList<QObject*> Result;
        for (qint32 Value :
             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 23, 14, 15, 16, 17, 18, 19, 20, 21, 99})
        {
            Result.append(new TDisplayMarketCategory(static_cast<EMarketCategory>(Value)));
        }
        return Result;
    }();
    return List;
}

} // namespace quelm::market
