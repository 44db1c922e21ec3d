/*
 * Reports a typo in spoken text, carrying the speaker's name and the text next to a fixed type
 * code.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionReportTypo : public TGameActionSimple
{
public:
    // Both strings are stored as given; either may be empty.
    TGameActionReportTypo(const QString& SpeakerName, const QString& Text)
        : TGameActionSimple(GameActionReportTypo), m_SpeakerName(SpeakerName), m_Text(Text)
    {
    }

    const QString& getSpeakerName() const { return m_SpeakerName; }
    // The reference points into this action and lives as long as it does.
    const QString& getText() const { return m_Text; }

private:
    QString m_SpeakerName;
    QString m_Text;
};

} // namespace quelm::input
