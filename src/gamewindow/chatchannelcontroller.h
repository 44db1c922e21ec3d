#pragma once

#include "chat/chatentry.h"
#include "gamemodel/chatchannelidentifierbase.h"
#include "gamewindow/chatentryrenderinfo.h"
#include "shared/onceperturn.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QFont>

#include <memory>

namespace quelm::chat
{
class TChatChannel;
}

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TChatTutorialMarkerRenderInfo;

// The lines of the chat pane's current channel: one pre-rendered rich-text row per entry, with the
// mouse selection across rows, the line format of the message options and the layout size at the
// pane's width and font.
class TChatChannelController : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool canSubscribeToServerLog READ canSubscribeToServerLog NOTIFY chatChannelPropertyChanged)
    Q_PROPERTY(bool isSubscribedToServerLog READ isSubscribedToServerLog NOTIFY chatChannelPropertyChanged)
    Q_PROPERTY(bool writesToLocalChat READ writesToLocalChat NOTIFY chatChannelPropertyChanged)
    Q_PROPERTY(bool canBeClosed READ canBeClosed NOTIFY chatChannelPropertyChanged)

public:
    static constexpr int SizeHintRole = Qt::SizeHintRole;
    static constexpr int ChatTextRole = Qt::UserRole + 1;
    static constexpr int SelectionStartIndexRole = Qt::UserRole + 2;
    static constexpr int SelectionEndIndexRole = Qt::UserRole + 3;
    static constexpr int TutorialMarkerRole = Qt::UserRole + 4;

    explicit TChatChannelController(std::shared_ptr<config::TClientOptions> pClientOptions,
                                    QObject* pParent = nullptr);
    ~TChatChannelController() override;

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setChatChannel(const std::shared_ptr<chat::TChatChannel>& pChannel);
    const std::shared_ptr<chat::TChatChannel>& chatChannel() const { return m_pChannel; }
    void reset();
    bool hasTextSelection() const;
    QString wholeText() const;
    QString selectedLinesText() const;
    const TChatEntryRenderInfo& line(int Row) const { return m_Lines.at(Row); }
    // Brings the lines up to the channel now, rather than at the next turn of the event loop.
    void applyPendingLines();

    bool canSubscribeToServerLog() const;
    bool isSubscribedToServerLog() const;
    bool writesToLocalChat() const;
    bool canBeClosed() const;

    Q_INVOKABLE void startNewSelection(int EntryIndex, int CursorPosition);
    Q_INVOKABLE void updateSelection(int EntryIndex, int CursorPosition);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void selectTextPassage(int EntryIndex, int PassageStart, int PassageEnd);
    Q_INVOKABLE void copySelectionToClipboard();
    Q_INVOKABLE void setChatWidth(int NewWidth);
    Q_INVOKABLE void setChatFont(const QFont& NewFont);
    Q_INVOKABLE void setAutoScrollToEnd(bool AutoScroll);
    Q_INVOKABLE void setSubscribeToServerLog(bool Subscribe);
    Q_INVOKABLE void closeChannel();
    Q_INVOKABLE void onChannelClicked(int EntryId, int MouseButtonRaw, int KeyboardModifiersRaw);

signals:
    void contentHeightChanged();
    void scrollViewToEnd();
    void chatChannelPropertyChanged();
    void requestCloseChannel(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pChannelToClose);
    void requestSubscribeToServerLog(
        bool Subscribe, const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pChannelToClose);
    void chatChannelClicked(const quelm::gamewindow::TChatEntryRenderInfo& EntryRenderInfo,
                            const quelm::chat::TChatEntry& EntryRaw, bool ChatHasSelection,
                            Qt::MouseButton MouseButton, Qt::KeyboardModifiers KeyboardModifiers);
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onMessagesOptionsChanged();
    void onEntryFormatChanged(bool ShowTimestamp, bool ShowLevel);
    void onIdRangeChanged(quelm::chat::TChatEntryID FirstId, quelm::chat::TChatEntryID AfterLastId);

private:
    TChatEntryRenderInfo renderLine(chat::TChatEntryID EntryID) const;
    void followIdRange(chat::TChatEntryID FirstId, chat::TChatEntryID AfterLastId);
    void appendLines(chat::TChatEntryID FirstId, chat::TChatEntryID AfterLastId);
    void removeFirstLines(int Count);
    void clearLines();
    void clearSelectionRange();
    void setLineSelection(int Row, int Start, int End);
    void invalidateSizes();
    QSize sizeOfLine(int Row) const;
    QVariant tutorialMarkerOfRow(int Row) const;
    void onTutorialMarkerChanged();

    // The size is a cache filled by data(), which is const.
    mutable QList<TChatEntryRenderInfo> m_Lines;
    std::shared_ptr<chat::TChatChannel> m_pChannel;
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    bool m_ShowTimestamp = false;
    bool m_ShowLevel = false;
    int m_FirstSelectedRow = 0;
    int m_LastSelectedRow = 0;
    int m_CursorRow = 0;
    int m_AnchorRow = 0;
    int m_ChatWidth = 0;
    QFont m_ChatFont;
    bool m_AutoScrollToEnd = true;
    // A flood brings many lines within one frame; the view takes them as one change at the next turn
    // of the event loop, since every row change makes the list lay out and create rich-text lines.
    chat::TChatEntryID m_PendingFirstId = 0;
    chat::TChatEntryID m_PendingAfterLastId = 0;
    ::shared::TOncePerTurn m_PendingLines{[this]
                                          {
                                              if (m_pChannel)
                                              {
                                                  followIdRange(m_PendingFirstId, m_PendingAfterLastId);
                                              }
                                          }};
    // The one marker object handed to the document; replaced (and the old one released) whenever
    // the channel's marker changes.
    mutable QPointer<TChatTutorialMarkerRenderInfo> m_pTutorialMarkerRenderInfo;
    mutable bool m_TutorialMarkerResolved = false;
};

} // namespace quelm::gamewindow
