/*
 * Declares the chat pane's tab list model, whose rows are shared TChatChannelTabRenderInfo
 * objects, with the current row, the counts of tabs hidden behind each scroll button and two flags
 * that decide whether newly opened or reopened channels take the current tab. The chat controller
 * hands it a storage and reads the current identifier; the view reads the rows by role and reports
 * clicks, moves and hidden counts.
 */
#pragma once

#include "gamemodel/chatchannelidentifierbase.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

#include <cstdint>
#include <memory>

namespace quelm::chat
{
class TChatChannelStorage;
class TChatEntry;
} // namespace quelm::chat

namespace quelm::gamewindow
{

class TChatChannelTabRenderInfo;

// The tab bar of the chat pane: one row per open channel of the session's chat storage, in the
// order of opening, with the current tab and the highlight of every tab and of the two scroll
// buttons.
class TChatChannelTabController : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int currentRowId READ currentRowId NOTIFY currentRowIdChanged)
    Q_PROPERTY(uint leftButtonHighlight READ leftButtonHighlight NOTIFY leftButtonHighlightChanged)
    Q_PROPERTY(uint rightButtonHighlight READ rightButtonHighlight NOTIFY rightButtonHighlightChanged)

public:
    using TIdentifier = std::shared_ptr<chat::TChatChannelIdentifierBase>;

    // Exposed to the view as "channelName" and "tabHighlight" by roleNames.
    static constexpr int ChannelNameRole = Qt::UserRole + 1;
    static constexpr int TabHighlightRole = Qt::UserRole + 2;

    explicit TChatChannelTabController(QObject* pParent = nullptr);
    ~TChatChannelTabController() override;

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setStorage(const std::shared_ptr<chat::TChatChannelStorage>& pStorage);
    void reset();
    TIdentifier currentIdentifier() const;
    chat::TChatChannelIdentifierList identifiers() const;
    // While false, new channels open as tabs at the end but the current tab stays where it is.
    void setSelectNewTabs(bool SelectNewTabs) { m_SelectNewTabs = SelectNewTabs; }
    // While set, a channel opened again does not become current (as it does when the player asks
    // for it): entering the world again opens every channel of the session a second time.
    void setKeepCurrentTabOnReopen(bool Keep) { m_KeepCurrentTabOnReopen = Keep; }
    // One of the TChatChannelTabRenderInfo highlight values; an out-of-range row gives
    // HighlightIdle.
    int32_t highlightOfRow(int Row) const;
    // Hands out the shared tab object itself, or null for a row outside the list.
    std::shared_ptr<TChatChannelTabRenderInfo> tabOfRow(int Row) const
    {
        return Row >= 0 && Row < m_Tabs.size() ? m_Tabs.at(Row) : nullptr;
    }

    // -1 while no tab is current.
    int currentRowId() const { return m_CurrentRowId; }
    // The strongest highlight among the tabs hidden on that side, as computed by buttonHighlight.
    uint leftButtonHighlight() const;
    uint rightButtonHighlight() const;

    Q_INVOKABLE void onChannelTabClicked(int RowId, int MouseButtonRaw, int KeyboardModifiersRaw);
    // Called by the view with how many tabs lie outside the visible strip on each side.
    Q_INVOKABLE void setNumberOfHiddenTabs(uint HiddenLeft, uint HiddenRight);
    // The moved tab becomes the current one.
    Q_INVOKABLE void moveTab(int SourceIndex, int TargetIndex);

signals:
    void currentRowIdChanged();
    void leftButtonHighlightChanged();
    void rightButtonHighlightChanged();
    // Carries null when no tab is current; the chat controller switches the line model's channel
    // on it.
    void
    currentChatChannelChanged(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier);
    void chatChannelTabClicked(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier,
                               Qt::MouseButton MouseButton, Qt::KeyboardModifiers KeyboardModifiers);

public slots:
    void onAddNewChatChannelTab(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier);
    void onMakeChannelWithRowIdCurrent(int RowId);
    void onMakeNextChannelCurrent();
    void onMakePreviousChannelCurrent();
    void onMakeChannelWithChatChannelIdentifierCurrent(
        const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier);
    void onChatChannelRemoved(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier);
    void
    onEntryAddedToChatChannel(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier);
    void onTabHighlightChanged(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier);

private:
    void makeRowCurrent(int Row);
    void clearRows();
    void setRows(const chat::TChatChannelIdentifierList& Identifiers);
    void appendRow(const TIdentifier& pIdentifier);
    int rowOf(const TIdentifier& pIdentifier) const;
    uint buttonHighlight(int FirstRow, int AfterLastRow) const;

    // Row order is tab order; each tab object is owned through its shared pointer.
    QList<std::shared_ptr<TChatChannelTabRenderInfo>> m_Tabs;
    std::shared_ptr<chat::TChatChannelStorage> m_pStorage;
    // Index into m_Tabs, or -1 when no tab is current.
    int m_CurrentRowId = -1;
    // Number of tabs from the front that are hidden behind the left button, never more than the
    // row count.
    uint m_HiddenLeft = 0;
    // Number of tabs at the back that are hidden behind the right button.
    uint m_HiddenRight = 0;
    bool m_SelectNewTabs = false;
    bool m_KeepCurrentTabOnReopen = false;
};

} // namespace quelm::gamewindow
