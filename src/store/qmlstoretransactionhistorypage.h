/*
 * Declares the QML object for one coin history page. It holds a zero-based page index, the page
 * count and the entry objects it owns. Its properties are constant, so a new page means a new
 * object.
 */
#pragma once

#include "store/storerecords.h"

#include <QtCore/QList>
#include <QtCore/QObject>

namespace quelm::store
{

// A forward declaration is enough because the header stores only pointers to entries.
class TQmlTransactionHistoryEntry;

// One page of the coin history as the views show it; it owns its entry objects.
class TQmlStoreTransactionHistoryPage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canLoadNextPage READ canLoadNextPage CONSTANT)
    Q_PROPERTY(bool canLoadPreviousPage READ canLoadPreviousPage CONSTANT)
    Q_PROPERTY(int currentPage READ currentPage CONSTANT)
    Q_PROPERTY(int numberOfPages READ numberOfPages CONSTANT)
    Q_PROPERTY(QList<QObject*> transactionEntries READ transactionEntries CONSTANT)

public:
    // Copies the page numbers and makes one entry object per history entry.
    explicit TQmlStoreTransactionHistoryPage(const TStoreTransactionHistory& History);
    ~TQmlStoreTransactionHistoryPage() override;

    // True while the current index is below the last page index, numberOfPages - 1.
    bool canLoadNextPage() const;
    // True for every page index other than 0.
    bool canLoadPreviousPage() const;
    int currentPage() const;
    int numberOfPages() const;
    // The returned list holds the page's own entry objects, which the destructor deletes.
    QList<QObject*> transactionEntries() const;

private:
    // Zero-based: 0 is the first page, as the paging checks treat it.
    qint32 m_CurrentPage;
    qint32 m_NumberOfPages;
    // Owned and freed in the destructor.
    QList<TQmlTransactionHistoryEntry*> m_Entries;
};

} // namespace quelm::store
