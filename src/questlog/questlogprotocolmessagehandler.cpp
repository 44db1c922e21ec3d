/*
 * Converts the server's quest log and quest line messages into plain quest line structures and
 * passes them to the shared storage, which emits the change signals. A quest log message replaces
 * all lines and leaves their parts empty. A quest line message fills in the missions of one line,
 * found by its id.
 */
#include "questlog/questlogprotocolmessagehandler.h"

#include "questlog/questlogstorage.h"

namespace quelm::questlog
{

TQuestLogProtocolMessageHandler::TQuestLogProtocolMessageHandler(
    std::shared_ptr<TQuestLogStorage> pQuestLogStorage)
    : m_pQuestLogStorage(std::move(pQuestLogStorage))
{
}

void TQuestLogProtocolMessageHandler::handleQuestLogMessage(
    const protobuf::protocol::GameserverMessageQuestLog& Message)
{
    std::vector<TQuestLine> QuestLines;
    QuestLines.reserve(static_cast<std::size_t>(Message.quest_lines_size()));
    for (const auto& Line : Message.quest_lines())
    {
        QuestLines.push_back(
            TQuestLine{Line.quest_id(), QString::fromStdString(Line.name()), Line.completed(), {}});
    }
    m_pQuestLogStorage->setQuestLines(std::move(QuestLines));
}

void TQuestLogProtocolMessageHandler::handleQuestLineMessage(
    const protobuf::protocol::GameserverMessageQuestLine& Message)
{
    std::vector<TQuestLinePart> Parts;
    Parts.reserve(static_cast<std::size_t>(Message.missions_size()));
    for (const auto& Mission : Message.missions())
    {
        Parts.push_back(TQuestLinePart{QString::fromStdString(Mission.name()),
                                       QString::fromStdString(Mission.description())});
    }
    // The storage's result is ignored, so missions for an id that is not in the current log are
    // dropped.
    m_pQuestLogStorage->setQuestLineParts(Message.quest_line_id(), std::move(Parts));
}

} // namespace quelm::questlog
