#pragma once

namespace shared
{

// The longest line the chat input takes. Documents read it through the style
// (QuelmStyle.chatInputMaxLength), native code from here, so that what a player may type, what the
// client sends and what a speech bubble shows of a line agree.
constexpr int ChatInputMaximumLength = 255;

} // namespace shared
