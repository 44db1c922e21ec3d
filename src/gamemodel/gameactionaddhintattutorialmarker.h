/*
 * An action that attaches a text hint to a tutorial marker named by its id, with an anchor for the
 * text and a choice of border.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionAddHintAtTutorialMarker : public TGameActionSimple
{
public:
    TGameActionAddHintAtTutorialMarker(std::int32_t MarkerID, const QString& Text, const QString& TextAnchor,
                                       bool ShowBorder)
        : TGameActionSimple(GameActionAddHintAtTutorialMarker), m_MarkerID(MarkerID), m_Text(Text),
          m_TextAnchor(TextAnchor), m_ShowBorder(ShowBorder)
    {
    }

    // This is only an id value; nothing here checks that a marker with this id exists.
    std::int32_t getMarkerID() const { return m_MarkerID; }
    const QString& getText() const { return m_Text; }
    const QString& getTextAnchor() const { return m_TextAnchor; }
    bool getShowBorder() const { return m_ShowBorder; }

private:
    std::int32_t m_MarkerID;
    QString m_Text;
    QString m_TextAnchor;
    bool m_ShowBorder;
};

} // namespace quelm::input
