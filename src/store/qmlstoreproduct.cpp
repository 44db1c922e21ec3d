/*
 * Exposes one product's name, description and image identifiers to the views as constant
 * properties.
 */
#include "store/qmlstoreproduct.h"

#include "store/storetexts.h"

namespace quelm::store
{

TQmlStoreProduct::TQmlStoreProduct(const TStoreProduct& Product) : m_Product(Product) {}

QString TQmlStoreProduct::name() const
{
    return m_Product.name;
}

QString TQmlStoreProduct::description() const
{
    return m_Product.description;
}

QStringList TQmlStoreProduct::imageIdentifiers() const
{
    // The list is rebuilt from the record on every read.
    return storeImageIdentifierList(m_Product.imageIdentifiers);
}

} // namespace quelm::store
