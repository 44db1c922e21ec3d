/*
 * Keeps the session's quest lines and signals each change: a full replacement emits
 * questLinesChanged, while missions for one line emit questLinePartsChanged with that line.
 */
#include "questlog/questlogstorage.h"

#include <algorithm>

namespace quelm::questlog
{

void TQuestLogStorage::setQuestLines(std::vector<TQuestLine> QuestLines)
{
    m_QuestLines = std::move(QuestLines);
    emit questLinesChanged();
}

void TQuestLogStorage::clearQuestLines()
{
    setQuestLines({});
}

bool TQuestLogStorage::setQuestLineParts(quint32 QuestLineID, std::vector<TQuestLinePart> Parts)
{
    const auto Line =
        std::find_if(m_QuestLines.begin(), m_QuestLines.end(),
                     [QuestLineID](const TQuestLine& Candidate) { return Candidate.id == QuestLineID; });
    // An id absent from the lines, for example after clearQuestLines, changes nothing and emits
    // nothing.
    if (Line == m_QuestLines.end())
    {
        return false;
    }
    Line->parts = std::move(Parts);
    // A copy: a receiver may replace the lines while it handles the signal.
    const TQuestLine Changed = *Line;
    emit questLinePartsChanged(Changed);
    return true;
}

} // namespace quelm::questlog
