#pragma once

#include "gamemodel/worldmapsubfieldcoordinate.h"

#include <QColor>
#include <QString>

#include <cstdint>

namespace quelm::chat
{

// One text the speech-bubble overlay shows. Kind 4 texts are anchored to a map pixel; the NPC
// bubble's text is rich text built from escaped server text, every other text is plain.
struct TTextOverlayRecord
{
    static constexpr int32_t StatusLineKind = 0;
    static constexpr int32_t GameWindowMessageKind = 1;
    static constexpr int32_t BeneathMiddleWorldmapMessageKind = 2;
    static constexpr int32_t PrivateGameWindowMessageKind = 3;
    static constexpr int32_t MapAnchoredKind = 4;

    int32_t kind = StatusLineKind;
    bool visible = false;
    QString text;
    QColor color;
    worldmap::TWorldMapSubfieldCoordinate position;
    // For a speech bubble or a speaker's message: how many of the text's first lines name the
    // speaker. They stay, each on one row, when the text is too tall for all of its other lines and
    // the oldest of those give way.
    int32_t headerLineCount = 0;

    bool operator==(const TTextOverlayRecord& Other) const
    {
        return kind == Other.kind && visible == Other.visible && text == Other.text && color == Other.color &&
               position == Other.position && headerLineCount == Other.headerLineCount;
    }
    bool operator!=(const TTextOverlayRecord& Other) const { return !(*this == Other); }
};

} // namespace quelm::chat
