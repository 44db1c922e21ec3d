/*
 * Edits the chat's white and black list through a dialog document. showDialog copies the five
 * switches into fields and turns both name lists into entry objects, which it hands to the
 * document as properties. Adding and removing rows edits those lists and hands them over again. Ok
 * writes the switches and the named rows back before closing; cancel closes and emits abort. The
 * controller owns the entry objects and frees them with deleteLater, so the document can still
 * hold them until the event loop runs.
 */
#include "gamewindow/whiteblacklistdialogcontroller.h"

#include "chat/whiteblacklist.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamewindow/whiteblacklistqmlentry.h"

#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

const QUrl WhiteBlacklistDialogUrl(QStringLiteral("qrc:/qml/WhiteBlacklistDialog.qml"));
const char* const BlacklistSource = "blacklistSource";
const char* const WhitelistSource = "whitelistSource";
// The name given to a freshly added row; rows still bearing it, in any letter case, are dropped
// when saving.
const QString NewEntryName = QStringLiteral("new entry");

// The objects get no parent; the caller's list owns them.
QList<QObject*> makeEntries(const chat::TWhiteBlacklist::TEntries& Entries)
{
    QList<QObject*> result;
    for (const chat::TWhiteBlacklist::TEntry& entry : Entries)
    {
        result.append(new TWhiteBlacklistQmlEntry(entry.name, entry.persistent));
    }
    return result;
}

// Reads rows through their name and permanently properties and skips empty names and the
// placeholder, so a row named "New Entry" is not saved.
chat::TWhiteBlacklist::TEntries namedEntries(const QList<QObject*>& Entries)
{
    chat::TWhiteBlacklist::TEntries result;
    for (const QObject* pEntry : Entries)
    {
        const QString name = pEntry->property("name").toString();
        if (name.isEmpty() || name.compare(NewEntryName, Qt::CaseInsensitive) == 0)
        {
            continue;
        }
        result.push_back({name, pEntry->property("permanently").toBool()});
    }
    return result;
}

} // namespace

TWhiteBlacklistDialogController::TWhiteBlacklistDialogController(
    QQmlEngine* pEngine, QQuickItem* pParentItem, std::shared_ptr<chat::TWhiteBlacklist> pWhiteBlacklist)
    : TDialogControllerBase(pEngine, pParentItem), m_pWhiteBlacklist(std::move(pWhiteBlacklist))
{
}

TWhiteBlacklistDialogController::~TWhiteBlacklistDialogController()
{
    qDeleteAll(m_BlacklistEntries);
    qDeleteAll(m_WhitelistEntries);
}

void TWhiteBlacklistDialogController::loadDialogQuickItem()
{
    createDialogDocument(WhiteBlacklistDialogUrl);
}

void TWhiteBlacklistDialogController::handleGameAction(const std::shared_ptr<input::IGameAction>& pGameAction)
{
    if (pGameAction && pGameAction->getType() == input::GameActionOpenWhiteBlacklist)
    {
        showDialog();
    }
}

void TWhiteBlacklistDialogController::showDialog()
{
    // Without a list the dialog is not opened at all.
    if (!m_pWhiteBlacklist)
    {
        return;
    }
    m_BlacklistActive = m_pWhiteBlacklist->blacklistActive();
    m_WhitelistActive = m_pWhiteBlacklist->whitelistActive();
    m_IgnoreYelling = m_pWhiteBlacklist->ignoreYelling();
    m_IgnorePrivateMessages = m_pWhiteBlacklist->ignorePrivateMessages();
    m_AllowVips = m_pWhiteBlacklist->allowVips();
    emit displayDataChanged();
    loadDialogQuickItem();
    // Rows from an earlier opening are released before the lists are rebuilt from the current
    // list.
    deleteEntries(m_BlacklistEntries);
    m_BlacklistEntries = makeEntries(m_pWhiteBlacklist->blacklistEntries());
    // setSource writes only when m_pDialogItem is set, so the lists are handed over after the
    // document has been loaded.
    setSource(BlacklistSource, m_BlacklistEntries);
    deleteEntries(m_WhitelistEntries);
    m_WhitelistEntries = makeEntries(m_pWhiteBlacklist->whitelistEntries());
    setSource(WhitelistSource, m_WhitelistEntries);
    show();
}

void TWhiteBlacklistDialogController::closeDialog()
{
    // The document lets go of the entries before they are deleted.
    if (m_pDialogItem != nullptr)
    {
        m_pDialogItem->setProperty(BlacklistSource, QVariant::fromValue<QObject*>(nullptr));
        m_pDialogItem->setProperty(WhitelistSource, QVariant::fromValue(QList<QObject*>()));
    }
    deleteEntries(m_BlacklistEntries);
    deleteEntries(m_WhitelistEntries);
    TDialogControllerBase::closeDialog();
}

void TWhiteBlacklistDialogController::addNewBlacklistEntry()
{
    addNewEntry(m_BlacklistEntries, BlacklistSource);
}

void TWhiteBlacklistDialogController::addNewWhitelistEntry()
{
    addNewEntry(m_WhitelistEntries, WhitelistSource);
}

void TWhiteBlacklistDialogController::removeEntryAtIndexFromBlacklist(int RowIndex)
{
    removeEntry(m_BlacklistEntries, RowIndex, BlacklistSource);
}

void TWhiteBlacklistDialogController::removeEntryAtIndexFromWhitelist(int RowIndex)
{
    removeEntry(m_WhitelistEntries, RowIndex, WhitelistSource);
}

// Cancel discards the working copy: nothing is written back.
void TWhiteBlacklistDialogController::onCancelClicked()
{
    closeDialog();
    emit abort();
}

void TWhiteBlacklistDialogController::onOkClicked()
{
    // Written back before closeDialog, which empties the lists being read.
    applyChanges();
    closeDialog();
}

void TWhiteBlacklistDialogController::onControllerFinished()
{
    destroyDialogQuickItem();
}

void TWhiteBlacklistDialogController::setSwitch(bool& Field, bool Value)
{
    // Notifies only on a real change; all five switches share the one signal.
    if (Field != Value)
    {
        Field = Value;
        emit displayDataChanged();
    }
}

void TWhiteBlacklistDialogController::applyChanges()
{
    if (!m_pWhiteBlacklist)
    {
        return;
    }
    m_pWhiteBlacklist->setBlacklistActive(m_BlacklistActive);
    m_pWhiteBlacklist->setWhitelistActive(m_WhitelistActive);
    m_pWhiteBlacklist->setIgnoreYelling(m_IgnoreYelling);
    m_pWhiteBlacklist->setIgnorePrivateMessages(m_IgnorePrivateMessages);
    m_pWhiteBlacklist->setAllowVips(m_AllowVips);
    // setEntries takes the whitelist first, then the blacklist.
    m_pWhiteBlacklist->setEntries(namedEntries(m_WhitelistEntries), namedEntries(m_BlacklistEntries));
}

void TWhiteBlacklistDialogController::addNewEntry(QList<QObject*>& Entries, const char* pSourceProperty)
{
    // Leaves only the new row in edit mode. The cast holds because these lists hold only
    // TWhiteBlacklistQmlEntry objects.
    for (QObject* pEntry : Entries)
    {
        static_cast<TWhiteBlacklistQmlEntry*>(pEntry)->setEditmodeEnabled(false);
    }
    auto* pEntry = new TWhiteBlacklistQmlEntry(NewEntryName, false);
    pEntry->setEditmodeEnabled(true);
    Entries.append(pEntry);
    setSource(pSourceProperty, Entries);
}

void TWhiteBlacklistDialogController::removeEntry(QList<QObject*>& Entries, int RowIndex,
                                                  const char* pSourceProperty)
{
    QObject* pRemoved = nullptr;
    // An out-of-range index removes nothing, but the list is still handed to the document again.
    if (RowIndex >= 0 && RowIndex < Entries.size())
    {
        pRemoved = Entries.takeAt(RowIndex);
    }
    setSource(pSourceProperty, Entries);
    // Freed once the document has let go of it.
    if (pRemoved != nullptr)
    {
        pRemoved->deleteLater();
    }
}

void TWhiteBlacklistDialogController::setSource(const char* pSourceProperty, const QList<QObject*>& Entries)
{
    if (m_pDialogItem != nullptr)
    {
        m_pDialogItem->setProperty(pSourceProperty, QVariant::fromValue(Entries));
    }
}

void TWhiteBlacklistDialogController::deleteEntries(QList<QObject*>& Entries)
{
    for (QObject* pEntry : Entries)
    {
        // deleteLater rather than delete, since the document may still refer to the rows.
        pEntry->deleteLater();
    }
    Entries.clear();
}

} // namespace quelm::gamewindow
