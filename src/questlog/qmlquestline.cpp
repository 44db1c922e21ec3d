#include "questlog/qmlquestline.h"

namespace quelm::questlog
{

TQmlQuestLine::TQmlQuestLine(const TQuestLine& QuestLine, QObject* pParent)
    : QObject(pParent), m_QuestLineID(QuestLine.id), m_QuestLineName(QuestLine.name),
      m_Completed(QuestLine.completed)
{
}

int TQmlQuestLine::questLineID() const
{
    return static_cast<int>(m_QuestLineID);
}

QString TQmlQuestLine::questLineName() const
{
    return m_QuestLineName;
}

QString TQmlQuestLine::displayText() const
{
    if (!m_Completed)
    {
        return m_QuestLineName;
    }
    // replace, not arg: a name holding "%1" stays as it is, and a text without a marker warns nothing.
    return qtTrId("quest_line_completed").replace(QLatin1String("%1"), m_QuestLineName);
}

} // namespace quelm::questlog
