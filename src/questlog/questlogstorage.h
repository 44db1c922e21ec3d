#pragma once

#include "questlog/questline.h"

#include <QtCore/QObject>

#include <vector>

namespace quelm::questlog
{

// The quest lines of a game session, in the order the server sent them.
class TQuestLogStorage : public QObject
{
    Q_OBJECT

public:
    const std::vector<TQuestLine>& questLines() const { return m_QuestLines; }
    // Replaces every line (and the parts they had) and tells of the change.
    void setQuestLines(std::vector<TQuestLine> QuestLines);
    void clearQuestLines();
    // Gives the first line of the id its missions; false when no line has the id.
    bool setQuestLineParts(quint32 QuestLineID, std::vector<TQuestLinePart> Parts);

signals:
    void questLinesChanged();
    void questLinePartsChanged(const quelm::questlog::TQuestLine& QuestLine);

private:
    std::vector<TQuestLine> m_QuestLines;
};

} // namespace quelm::questlog
