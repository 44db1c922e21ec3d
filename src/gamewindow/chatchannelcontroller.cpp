/*
 * Presents one chat channel as a QML list model of rendered HTML lines. The lines follow the
 * channel's entry id range: range changes are stored and applied later through m_PendingLines, and
 * each time the oldest lines are dropped and new ones rendered at the end. Line sizes are measured
 * lazily with QTextDocument and cached on the line until the width or font changes. A text
 * selection across rows is kept as an anchor row and a cursor row, with per-line start, end and
 * anchor offsets that drag updates rewrite. The tutorial marker's position in its line is resolved
 * once per marker and handed to delegates as a QObject.
 */
#include "gamewindow/chatchannelcontroller.h"

#include "chat/chatchannel.h"
#include "chat/chattextmarkup.h"
#include "config/clientoptions.h"
#include "config/messagesoptions.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/chattutorialmarkerrenderinfo.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>

#include <algorithm>
#include <cmath>

namespace quelm::gamewindow
{

namespace
{

// This font is the default until setChatFont replaces it. Passing an equal font later causes no
// re-measuring.
QFont defaultChatFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    font.setWeight(75);
    font.setItalic(false);
    return font;
}

// Size measuring and marker lookup share these settings, so both see the same layout. The width
// sets the wrapping, the zero margin keeps the size to the text alone, and the default font covers
// HTML that names no font.
void layOutLine(QTextDocument& Document, const QString& Html, int Width, const QFont& Font)
{
    Document.setTextWidth(Width);
    Document.setDefaultFont(Font);
    Document.setDocumentMargin(0);
    Document.setUseDesignMetrics(false);
    Document.setHtml(Html);
}

} // namespace

TChatChannelController::TChatChannelController(std::shared_ptr<config::TClientOptions> pClientOptions,
                                               QObject* pParent)
    : QAbstractListModel(pParent), m_pClientOptions(std::move(pClientOptions)), m_ChatFont(defaultChatFont())
{
    // With null options, timestamps and levels keep their defaults and no option signals are
    // connected. onMessagesOptionsChanged must not run in that case, since it dereferences the
    // options.
    if (m_pClientOptions)
    {
        // The stored format starts opposite to the options, so that the first reading applies them.
        const config::TMessagesOptions* pMessages = m_pClientOptions->messagesOptions();
        m_ShowTimestamp = !pMessages->showTimestampsInConsole();
        m_ShowLevel = !pMessages->showLevelsInConsole();
        // Example: if the options show timestamps, m_ShowTimestamp starts false, and this call
        // sees a difference and sets it true.
        onMessagesOptionsChanged();
        connect(m_pClientOptions.get(), &config::TClientOptions::messagesOptionsChanged, this,
                &TChatChannelController::onMessagesOptionsChanged);
        // The option pages write single fields, which only the messages options announce.
        connect(pMessages, &config::TMessagesOptions::changed, this,
                &TChatChannelController::onMessagesOptionsChanged);
    }
}

TChatChannelController::~TChatChannelController()
{
    if (m_pChannel)
    {
        // This keeps a channel that outlives the controller from calling into it during
        // destruction.
        m_pChannel->disconnect(this);
    }
    // Delete does nothing on null, so having no marker is fine.
    delete m_pTutorialMarkerRenderInfo.data();
}

int TChatChannelController::rowCount(const QModelIndex& Parent) const
{
    // The list is flat: only the invalid root index has rows.
    return Parent.isValid() ? 0 : m_Lines.size();
}

QVariant TChatChannelController::data(const QModelIndex& Index, int Role) const
{
    if (!Index.isValid() || Index.row() < 0 || Index.row() >= m_Lines.size())
    {
        return {};
    }
    const TChatEntryRenderInfo& line = m_Lines.at(Index.row());
    switch (Role)
    {
    case SizeHintRole:
        // The size is measured on first read and served from the line's cache afterwards.
        return sizeOfLine(Index.row());
    case ChatTextRole:
        return line.html;
    case SelectionStartIndexRole:
        return line.selectionStart;
    case SelectionEndIndexRole:
        return line.selectionEnd;
    case TutorialMarkerRole:
        return tutorialMarkerOfRow(Index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> TChatChannelController::roleNames() const
{
    return {{SizeHintRole, "sizeHint"},
            {ChatTextRole, "chatText"},
            {SelectionStartIndexRole, "selectionStartIndex"},
            {SelectionEndIndexRole, "selectionEndIndex"},
            {TutorialMarkerRole, "tutorialMarker"}};
}

// The same channel again only scrolls to the end and keeps the lines and selection. A null channel
// leaves the model empty.
void TChatChannelController::setChatChannel(const std::shared_ptr<chat::TChatChannel>& pChannel)
{
    if (pChannel && pChannel == m_pChannel)
    {
        emit scrollViewToEnd();
        return;
    }
    reset();
    if (!pChannel)
    {
        return;
    }
    m_pChannel = pChannel;
    // The first fill runs at once instead of being deferred, so the view has rows as soon as the
    // channel is set.
    followIdRange(pChannel->firstEntryID(), pChannel->afterLastEntryID());
    using chat::TChatChannel;
    connect(pChannel.get(), &TChatChannel::idRangeChanged, this, &TChatChannelController::onIdRangeChanged);
    connect(pChannel.get(), &TChatChannel::serverLogSubscriptionChanged, this,
            &TChatChannelController::chatChannelPropertyChanged);
    connect(pChannel.get(), &TChatChannel::isClosedChanged, this,
            &TChatChannelController::chatChannelPropertyChanged);
    connect(pChannel.get(), &TChatChannel::tutorialMarkerChanged, this,
            &TChatChannelController::onTutorialMarkerChanged);
    emit chatChannelPropertyChanged();
}

void TChatChannelController::reset()
{
    // Dropping a pending range keeps a range of the old channel from being applied to the next
    // one.
    m_PendingLines.cancel();
    if (m_pChannel)
    {
        m_pChannel->disconnect(this);
        m_pChannel.reset();
        emit chatChannelPropertyChanged();
    }
    clearLines();
    // This also drops the resolved marker object.
    onTutorialMarkerChanged();
}

bool TChatChannelController::hasTextSelection() const
{
    if (m_Lines.isEmpty())
    {
        return false;
    }
    // A selection across several rows counts even when its offsets match.
    if (m_FirstSelectedRow != m_LastSelectedRow)
    {
        return true;
    }
    const TChatEntryRenderInfo& first = m_Lines.at(m_FirstSelectedRow);
    return first.selectionStart != first.selectionEnd;
}

QString TChatChannelController::wholeText() const
{
    QString text;
    for (const TChatEntryRenderInfo& line : m_Lines)
    {
        // Each line ends with a newline, the last one included.
        text += chat::htmlToPlainText(line.html);
        text += QLatin1Char('\n');
    }
    return text;
}

QString TChatChannelController::selectedLinesText() const
{
    if (m_Lines.isEmpty())
    {
        return {};
    }
    QString text;
    // Rows are joined by single newlines with none at the end. Example: row 2 with selection 3 to
    // 7 contributes plain characters 3 to 6.
    for (int row = m_FirstSelectedRow; row <= m_LastSelectedRow && row < m_Lines.size(); ++row)
    {
        const TChatEntryRenderInfo& line = m_Lines.at(row);
        if (row != m_FirstSelectedRow)
        {
            text += QLatin1Char('\n');
        }
        text += chat::htmlToPlainText(line.html).mid(line.selectionStart,
                                                     line.selectionEnd - line.selectionStart);
    }
    return text;
}

bool TChatChannelController::canSubscribeToServerLog() const
{
    // Only channels that can be closed offer the server-log subscription.
    return m_pChannel && chat::isClosable(*m_pChannel->identifier());
}

bool TChatChannelController::isSubscribedToServerLog() const
{
    return m_pChannel && m_pChannel->isSubscribedToServerLog();
}

bool TChatChannelController::writesToLocalChat() const
{
    if (!m_pChannel)
    {
        // With no channel, writing goes to local chat. A closed channel also counts.
        return true;
    }
    const int32_t kind = m_pChannel->identifier()->kind();
    return kind == chat::TChatChannelIdentifierBase::LocalChatKind ||
           kind == chat::TChatChannelIdentifierBase::ServerLogKind ||
           kind == chat::TChatChannelIdentifierBase::LootKind || m_pChannel->isClosed();
}

bool TChatChannelController::canBeClosed() const
{
    return canSubscribeToServerLog();
}

void TChatChannelController::setLineSelection(int Row, int Start, int End)
{
    // No bounds check is made, so callers pass a valid row. The order is normalised: (9, 4) is
    // stored as 4 to 9.
    TChatEntryRenderInfo& line = m_Lines[Row];
    line.selectionStart = std::min(Start, End);
    line.selectionEnd = std::max(Start, End);
}

void TChatChannelController::clearSelectionRange()
{
    // Both ends are clamped to the current lines, since lines may have been dropped since the
    // selection was made.
    const int first = std::max(0, m_FirstSelectedRow);
    const int last = std::min(m_LastSelectedRow, int(m_Lines.size()) - 1);
    for (int row = first; row <= last; ++row)
    {
        setLineSelection(row, 0, 0);
    }
    if (first <= last)
    {
        emit dataChanged(index(first), index(last), {SelectionStartIndexRole, SelectionEndIndexRole});
    }
}

void TChatChannelController::startNewSelection(int EntryIndex, int CursorPosition)
{
    if (m_Lines.isEmpty() || EntryIndex < 0 || EntryIndex >= m_Lines.size())
    {
        return;
    }
    clearSelectionRange();
    // The new selection collapses to one caret on this row, with the anchor offset kept on the
    // line.
    m_FirstSelectedRow = m_LastSelectedRow = m_CursorRow = m_AnchorRow = EntryIndex;
    TChatEntryRenderInfo& line = m_Lines[EntryIndex];
    line.selectionStart = line.selectionEnd = line.anchor = CursorPosition;
    emit dataChanged(index(EntryIndex), index(EntryIndex), {SelectionStartIndexRole, SelectionEndIndexRole});
}

void TChatChannelController::updateSelection(int EntryIndex, int CursorPosition)
{
    // The guard on m_AnchorRow protects the read of the anchor line below.
    if (m_Lines.isEmpty() || EntryIndex < 0 || EntryIndex >= m_Lines.size() || m_AnchorRow >= m_Lines.size())
    {
        return;
    }
    const int anchorRow = m_AnchorRow;
    const int anchorPosition = m_Lines.at(anchorRow).anchor;
    const int previousCursorRow = std::clamp(m_CursorRow, 0, int(m_Lines.size()) - 1);
    // The span also covers the previous cursor row, so rows that the last drag selected but the
    // new one does not get cleared. Example: anchor at row 2 offset 5, old cursor row 6, new
    // cursor row 4 offset 3: row 2 gets 5 to the end, row 3 the whole line, row 4 gets 0 to 3, and
    // rows 5 and 6 are cleared.
    const int touchedFirst = std::min({previousCursorRow, EntryIndex, anchorRow});
    const int touchedLast = std::max({previousCursorRow, EntryIndex, anchorRow});
    for (int row = touchedFirst; row <= touchedLast; ++row)
    {
        TChatEntryRenderInfo& line = m_Lines[row];
        if (row == anchorRow)
        {
            if (EntryIndex == anchorRow)
            {
                setLineSelection(row, anchorPosition, CursorPosition);
            }
            else if (EntryIndex > anchorRow)
            {
                setLineSelection(row, anchorPosition, line.length);
            }
            else
            {
                setLineSelection(row, 0, anchorPosition);
            }
        }
        else if (row == EntryIndex)
        {
            if (EntryIndex > anchorRow)
            {
                setLineSelection(row, 0, CursorPosition);
                // A non-anchor row's anchor is set to its edge nearest the anchor. If
                // removeFirstLines drops the anchor line, row 0 becomes the anchor row and this
                // edge keeps the selection anchored.
                line.anchor = 0;
            }
            else
            {
                setLineSelection(row, CursorPosition, line.length);
                line.anchor = line.length;
            }
        }
        else if ((row > anchorRow && row < EntryIndex) || (row < anchorRow && row > EntryIndex))
        {
            setLineSelection(row, 0, line.length);
            line.anchor = row > anchorRow ? 0 : line.length;
        }
        else
        {
            setLineSelection(row, 0, 0);
        }
    }
    m_FirstSelectedRow = std::min(anchorRow, EntryIndex);
    m_LastSelectedRow = std::max(anchorRow, EntryIndex);
    m_CursorRow = EntryIndex;
    emit dataChanged(index(touchedFirst), index(touchedLast),
                     {SelectionStartIndexRole, SelectionEndIndexRole});
}

void TChatChannelController::selectAll()
{
    // Pending lines are applied first, so the selection also covers lines that arrived in this
    // turn.
    applyPendingLines();
    if (!m_pChannel || m_pChannel->entryCount() == 0 || m_Lines.isEmpty())
    {
        return;
    }
    startNewSelection(0, 0);
    // The cursor goes to the end of the last line, which selects every line in full.
    updateSelection(m_Lines.size() - 1, m_Lines.last().length);
}

void TChatChannelController::selectTextPassage(int EntryIndex, int PassageStart, int PassageEnd)
{
    startNewSelection(EntryIndex, PassageStart);
    updateSelection(EntryIndex, PassageEnd);
}

void TChatChannelController::copySelectionToClipboard()
{
    // With no selection, the text is empty.
    emit publishGameAction(std::make_shared<input::TGameActionCopyTextToClipboard>(
        input::GameActionCopyTextToClipboard, selectedLinesText()));
}

void TChatChannelController::setChatWidth(int NewWidth)
{
    if (NewWidth != m_ChatWidth)
    {
        m_ChatWidth = NewWidth;
        // Width changes the wrapping, so every cached height becomes stale.
        invalidateSizes();
    }
}

void TChatChannelController::setChatFont(const QFont& NewFont)
{
    if (NewFont != m_ChatFont)
    {
        m_ChatFont = NewFont;
        invalidateSizes();
    }
}

void TChatChannelController::setAutoScrollToEnd(bool AutoScroll)
{
    // This only matters when lines are added to or dropped from a non-empty model. The first fill
    // and clearing always scroll.
    m_AutoScrollToEnd = AutoScroll;
}

void TChatChannelController::setSubscribeToServerLog(bool Subscribe)
{
    if (m_pChannel)
    {
        // Only a request is emitted. The displayed state changes when the channel signals
        // serverLogSubscriptionChanged.
        emit requestSubscribeToServerLog(Subscribe, m_pChannel->identifier());
    }
}

void TChatChannelController::closeChannel()
{
    if (m_pChannel)
    {
        emit requestCloseChannel(m_pChannel->identifier());
    }
}

void TChatChannelController::onChannelClicked(int EntryId, int MouseButtonRaw, int KeyboardModifiersRaw)
{
    // EntryId is checked as a row index into m_Lines, not as an entry id.
    if (!m_pChannel || EntryId < 0 || EntryId >= m_Lines.size())
    {
        return;
    }
    const TChatEntryRenderInfo line = m_Lines.at(EntryId);
    chat::TChatEntry entry;
    try
    {
        // The entry may already be gone from the channel, and then the click is ignored.
        entry = m_pChannel->entry(line.entryID);
    }
    catch (const std::out_of_range&)
    {
        return;
    }
    emit chatChannelClicked(line, entry, hasTextSelection(), static_cast<Qt::MouseButton>(MouseButtonRaw),
                            Qt::KeyboardModifiers(KeyboardModifiersRaw));
}

void TChatChannelController::onMessagesOptionsChanged()
{
    const config::TMessagesOptions* pMessages = m_pClientOptions->messagesOptions();
    onEntryFormatChanged(pMessages->showTimestampsInConsole(), pMessages->showLevelsInConsole());
}

void TChatChannelController::onEntryFormatChanged(bool ShowTimestamp, bool ShowLevel)
{
    if (ShowTimestamp == m_ShowTimestamp && ShowLevel == m_ShowLevel)
    {
        return;
    }
    // Every line is rendered again from its entry, which must still be in the channel.
    applyPendingLines();
    m_ShowTimestamp = ShowTimestamp;
    m_ShowLevel = ShowLevel;
    // With no lines, only the stored format changes.
    if (m_Lines.isEmpty())
    {
        return;
    }
    for (TChatEntryRenderInfo& line : m_Lines)
    {
        line = renderLine(line.entryID);
    }
    // One notification covers all lines, since text and size change together.
    emit dataChanged(index(0), index(m_Lines.size() - 1), {ChatTextRole, SizeHintRole});
}

void TChatChannelController::onIdRangeChanged(quelm::chat::TChatEntryID FirstId,
                                              quelm::chat::TChatEntryID AfterLastId)
{
    // This guards against a signal that arrives after reset.
    if (!m_pChannel)
    {
        return;
    }
    // The latest range is the channel's state: earlier ones of the same turn need no rows of their own.
    m_PendingFirstId = FirstId;
    m_PendingAfterLastId = AfterLastId;
    m_PendingLines.request();
}

void TChatChannelController::applyPendingLines()
{
    m_PendingLines.runIfRequested();
}

void TChatChannelController::followIdRange(chat::TChatEntryID FirstId, chat::TChatEntryID AfterLastId)
{
    // An empty range, such as a cleared channel, removes every line.
    if (FirstId >= AfterLastId)
    {
        clearLines();
        return;
    }
    if (m_Lines.isEmpty())
    {
        appendLines(FirstId, AfterLastId);
        emit scrollViewToEnd();
        return;
    }
    int dropped = 0;
    while (dropped < m_Lines.size() && m_Lines.at(dropped).entryID < FirstId)
    {
        ++dropped;
    }
    removeFirstLines(dropped);
    // When every line was dropped, appending restarts at FirstId.
    const chat::TChatEntryID next = m_Lines.isEmpty() ? FirstId : m_Lines.last().entryID + 1;
    appendLines(next, AfterLastId);
    if (m_AutoScrollToEnd && (dropped > 0 || next < AfterLastId))
    {
        emit scrollViewToEnd();
    }
}

TChatEntryRenderInfo TChatChannelController::renderLine(chat::TChatEntryID EntryID) const
{
    // m_pChannel must be set. entry() can throw std::out_of_range for an id no longer held.
    return renderChatEntry(m_pChannel->entry(EntryID), EntryID, m_ShowTimestamp, m_ShowLevel);
}

void TChatChannelController::appendLines(chat::TChatEntryID FirstId, chat::TChatEntryID AfterLastId)
{
    if (FirstId >= AfterLastId)
    {
        return;
    }
    const int row = m_Lines.size();
    // One insert notification covers the whole batch of AfterLastId − FirstId rows.
    beginInsertRows(QModelIndex(), row, row + int(AfterLastId - FirstId) - 1);
    m_Lines.reserve(row + int(AfterLastId - FirstId));
    for (chat::TChatEntryID id = FirstId; id < AfterLastId; ++id)
    {
        m_Lines.append(renderLine(id));
    }
    endInsertRows();
}

void TChatChannelController::removeFirstLines(int Count)
{
    if (Count <= 0)
    {
        return;
    }
    beginRemoveRows(QModelIndex(), 0, Count - 1);
    m_Lines.erase(m_Lines.begin(), m_Lines.begin() + Count);
    endRemoveRows();
    // The selection stays on the lines it was made on, which moved up.
    m_FirstSelectedRow = std::max(0, m_FirstSelectedRow - Count);
    m_LastSelectedRow = std::max(0, m_LastSelectedRow - Count);
    m_CursorRow = std::max(0, m_CursorRow - Count);
    m_AnchorRow = std::max(0, m_AnchorRow - Count);
}

void TChatChannelController::clearLines()
{
    // The selection rows go back to 0 even when there were no lines, so later reads index row 0
    // only after a fill.
    m_FirstSelectedRow = m_LastSelectedRow = m_CursorRow = m_AnchorRow = 0;
    if (!m_Lines.isEmpty())
    {
        beginRemoveRows(QModelIndex(), 0, m_Lines.size() - 1);
        m_Lines.clear();
        endRemoveRows();
        emit scrollViewToEnd();
    }
}

void TChatChannelController::invalidateSizes()
{
    if (m_Lines.isEmpty())
    {
        return;
    }
    for (TChatEntryRenderInfo& line : m_Lines)
    {
        // -1 marks a line as unmeasured, and sizeOfLine measures it on the next size read.
        line.sizeWidth = line.sizeHeight = -1;
    }
    emit dataChanged(index(0), index(m_Lines.size() - 1), {SizeHintRole});
}

QSize TChatChannelController::sizeOfLine(int Row) const
{
    // The method is const but fills the line's cached size, so m_Lines is written here.
    TChatEntryRenderInfo& line = m_Lines[Row];
    if (line.sizeWidth < 0 || line.sizeHeight < 0)
    {
        QTextDocument document;
        layOutLine(document, line.html, m_ChatWidth, m_ChatFont);
        const QSizeF size = document.size();
        // The size is rounded to the nearest pixel: 120.4 by 13.6 gives 120 by 14.
        line.sizeWidth = int(size.width() + 0.5);
        line.sizeHeight = int(size.height() + 0.5);
    }
    return {line.sizeWidth, line.sizeHeight};
}

QVariant TChatChannelController::tutorialMarkerOfRow(int Row) const
{
    if (!m_pChannel)
    {
        return {};
    }
    const std::shared_ptr<chat::TChatTutorialMarker> pMarker = m_pChannel->tutorialMarker();
    // Only the row whose entry id matches the channel's marker carries it.
    if (!pMarker || pMarker->entryID != m_Lines.at(Row).entryID)
    {
        return {};
    }
    if (!m_TutorialMarkerResolved)
    {
        // The flag is set before the search, so a keyword that is not found is not searched again
        // until the marker changes.
        m_TutorialMarkerResolved = true;
        QTextDocument document;
        layOutLine(document, m_Lines.at(Row).html, m_ChatWidth, m_ChatFont);
        const QTextBlock block = document.firstBlock();
        // Only the first block is searched, for the first anchor whose href equals the keyword.
        // range.start is a character offset, so width and font changes do not invalidate it.
        for (const QTextLayout::FormatRange& range : block.textFormats())
        {
            if (range.format.isAnchor() && range.format.anchorHref() == pMarker->keyword)
            {
                m_pTutorialMarkerRenderInfo = new TChatTutorialMarkerRenderInfo(
                    pMarker->markerID, range.start, int(pMarker->keyword.size()));
                break;
            }
        }
    }
    if (!m_pTutorialMarkerRenderInfo)
    {
        return {};
    }
    return QVariant::fromValue<QObject*>(m_pTutorialMarkerRenderInfo.data());
}

void TChatChannelController::onTutorialMarkerChanged()
{
    if (m_pTutorialMarkerRenderInfo)
    {
        // Delegates may still hold the old object until they re-read the role.
        m_pTutorialMarkerRenderInfo->deleteLater();
        m_pTutorialMarkerRenderInfo = nullptr;
    }
    m_TutorialMarkerResolved = false;
    if (!m_Lines.isEmpty())
    {
        // Every row is notified, since the row that held the old marker is not known.
        emit dataChanged(index(0), index(m_Lines.size() - 1), {TutorialMarkerRole});
    }
}

} // namespace quelm::gamewindow
