#pragma once

#include "store/storerecords.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quelm::store
{

// One good of a bundle offer as the views show it.
class TQmlStoreProduct : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QStringList imageIdentifiers READ imageIdentifiers CONSTANT)

public:
    explicit TQmlStoreProduct(const TStoreProduct& Product);

    QString name() const;
    QString description() const;
    QStringList imageIdentifiers() const;

private:
    TStoreProduct m_Product;
};

} // namespace quelm::store
