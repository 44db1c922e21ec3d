#pragma once

#include "store/storerecords.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quelm::store
{

// One shop category as the views show it, without its offers and sub-categories.
class TQmlStoreCategory : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(int highlightState READ highlightState CONSTANT)
    Q_PROPERTY(QStringList imageIdentifiers READ imageIdentifiers CONSTANT)

public:
    explicit TQmlStoreCategory(const TStoreCategory& Category);

    QString name() const;
    QString description() const;
    // 1 new, 2 sale, 3 timed; anything else reads as 0 (none).
    int highlightState() const;
    QStringList imageIdentifiers() const;

private:
    QString m_Name;
    QString m_Description;
    int m_HighlightState;
    QStringList m_ImageIdentifiers;
};

} // namespace quelm::store
