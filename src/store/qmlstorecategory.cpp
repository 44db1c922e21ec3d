/*
 * Copies a shop category's name, description, highlight state and image identifiers once, at
 * construction, into constant properties for the views.
 */
#include "store/qmlstorecategory.h"

#include "store/storetexts.h"

namespace quelm::store
{

TQmlStoreCategory::TQmlStoreCategory(const TStoreCategory& Category)
    : m_Name(Category.name), m_Description(Category.description),
      m_HighlightState(storeHighlightStateOrNone(Category.highlightState)),
      m_ImageIdentifiers(storeImageIdentifierList(Category.imageIdentifiers))
{
}

QString TQmlStoreCategory::name() const
{
    return m_Name;
}

QString TQmlStoreCategory::description() const
{
    return m_Description;
}

int TQmlStoreCategory::highlightState() const
{
    return m_HighlightState;
}

QStringList TQmlStoreCategory::imageIdentifiers() const
{
    return m_ImageIdentifiers;
}

} // namespace quelm::store
