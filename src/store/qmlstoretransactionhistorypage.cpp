/*
 * Builds the views' object for one page of the coin history. It copies the page number and page
 * count and makes one owned TQmlTransactionHistoryEntry per history entry. The paging flags are
 * computed from the two numbers when read.
 */
#include "store/qmlstoretransactionhistorypage.h"

#include "store/qmltransactionhistoryentry.h"

namespace quelm::store
{

TQmlStoreTransactionHistoryPage::TQmlStoreTransactionHistoryPage(const TStoreTransactionHistory& History)
    : m_CurrentPage(History.currentPage), m_NumberOfPages(History.numberOfPages)
{
    // One entry object is made per record and deleted in the destructor, so the page owns all of
    // them.
    m_Entries.reserve(static_cast<int>(History.entries.size()));
    for (const TStoreTransactionHistoryEntry& Entry : History.entries)
    {
        m_Entries.append(new TQmlTransactionHistoryEntry(Entry));
    }
}

TQmlStoreTransactionHistoryPage::~TQmlStoreTransactionHistoryPage()
{
    qDeleteAll(m_Entries);
}

// Page 0 of 1 gives 0 < 0, so no next page; a page count of 0 gives 0 < -1, so no next page
// either.
bool TQmlStoreTransactionHistoryPage::canLoadNextPage() const
{
    // Widened, so the smallest page count cannot wrap around.
    return static_cast<qint64>(m_CurrentPage) < static_cast<qint64>(m_NumberOfPages) - 1;
}

bool TQmlStoreTransactionHistoryPage::canLoadPreviousPage() const
{
    // Every non-zero page number reports a previous page.
    return m_CurrentPage != 0;
}

int TQmlStoreTransactionHistoryPage::currentPage() const
{
    return m_CurrentPage;
}

int TQmlStoreTransactionHistoryPage::numberOfPages() const
{
    return m_NumberOfPages;
}

QList<QObject*> TQmlStoreTransactionHistoryPage::transactionEntries() const
{
    QList<QObject*> Entries;
    Entries.reserve(m_Entries.size());
    for (TQmlTransactionHistoryEntry* pEntry : m_Entries)
    {
        Entries.append(pEntry);
    }
    return Entries;
}

} // namespace quelm::store
