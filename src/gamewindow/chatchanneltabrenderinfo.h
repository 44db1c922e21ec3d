#pragma once

#include "gamemodel/chatchannelidentifierbase.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <cstdint>
#include <memory>

namespace quelm::gamewindow
{

// One tab of the chat's tab bar: its channel and its highlight, with the one-second flash after a
// new line.
class TChatChannelTabRenderInfo : public QObject
{
    Q_OBJECT

public:
    static constexpr int32_t HighlightIdle = 0;
    static constexpr int32_t HighlightCurrent = 1;
    static constexpr int32_t HighlightFlashing = 2;
    static constexpr int32_t HighlightUnread = 3;

    explicit TChatChannelTabRenderInfo(std::shared_ptr<chat::TChatChannelIdentifierBase> pIdentifier);

    const std::shared_ptr<chat::TChatChannelIdentifierBase>& identifier() const { return m_pIdentifier; }
    int32_t highlight() const { return m_Highlight; }
    // The current tab never flashes; an unread tab stays unread until it has been current.
    void setHighlight(int32_t Requested);
    const QTimer& flashTimer() const { return m_FlashTimer; }

signals:
    void tabHighlightChanged(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifiere);

private slots:
    void onFlashTimerTimeout();

private:
    std::shared_ptr<chat::TChatChannelIdentifierBase> m_pIdentifier;
    int32_t m_Highlight = HighlightIdle;
    QTimer m_FlashTimer;
};

} // namespace quelm::gamewindow
