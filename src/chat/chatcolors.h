#pragma once

#include "chat/chatmessagemode.h"

#include <QColor>

namespace quelm::chat
{

// The colours of chat lines and of texts over the map.
namespace ChatColors
{
inline const QColor Yellow{240, 240, 0};
inline const QColor Cyan{96, 248, 248};
inline const QColor Lavender{160, 160, 255};
inline const QColor Green{0, 240, 0};
inline const QColor Gold{240, 180, 0};
inline const QColor Red{248, 96, 96};
inline const QColor White{240, 240, 240};
inline const QColor Orange{255, 102, 0};
// NPC keywords in speech bubbles and keyword links in chat lines.
inline const QColor KeywordBlue{32, 160, 255};
} // namespace ChatColors

// Both throw std::runtime_error for a mode without a colour in their table.
QColor chatChannelColorForChatmessageMode(EChatmessageMode Mode);
QColor textOverlayColorForChatmessageMode(EChatmessageMode Mode);

} // namespace quelm::chat
