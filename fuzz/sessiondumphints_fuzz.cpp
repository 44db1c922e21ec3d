// The tutorial's hints script as the tutorial session loads it: any script is either refused with
// std::invalid_argument or gives hints in time order that a processor runs to the end, every
// condition accepting the very action it expects.
#include "tutorial/sessiondumphintbase.h"
#include "tutorial/sessiondumphintcondition.h"
#include "tutorial/sessiondumphints.h"
#include "tutorial/sessiondumphintsprocessor.h"

#include "fuzzsupport.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>

extern "C" const char* __lsan_default_suppressions()
{
    return quelm::fuzz::qtCoreLeakSuppressions();
}

namespace
{

void ignoreMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

void requireTimeOrder(const quelm::tutorial::TSessiondumpHints& Hints)
{
    const auto list = Hints.hints();
    for (std::size_t index = 1; index < list.size(); ++index)
    {
        if (!list[index - 1] || !list[index] || list[index - 1]->timestamp() > list[index]->timestamp())
        {
            std::abort();
        }
    }
}

// Plays every hint as the tutorial session would at the end of time, answering each waiting
// condition with its own expected action; each pass must finish at least one hint.
void runToTheEnd(const std::shared_ptr<quelm::tutorial::TSessiondumpHints>& pHints)
{
    quelm::tutorial::TSessiondumpHintsProcessor processor(pHints);
    QObject::connect(&processor, &quelm::tutorial::TSessiondumpHintsProcessor::publishGameAction, &processor,
                     &quelm::tutorial::TSessiondumpHintsProcessor::handleGameAction);
    constexpr std::int64_t end = std::numeric_limits<std::int64_t>::max();
    const std::size_t passes = 2 * pHints->hints().size() + 1;
    for (std::size_t pass = 0; pass < passes && processor.currentHint(); ++pass)
    {
        processor.processDueHints(end);
        auto pCondition =
            std::dynamic_pointer_cast<quelm::tutorial::TSessiondumpHintCondition>(processor.currentHint());
        if (pCondition && pCondition->state() == quelm::tutorial::TSessiondumpHintCondition::WaitingForPlayer)
        {
            if (!quelm::tutorial::matchesExpectedGameAction(pCondition->expectedGameAction(),
                                                            pCondition->expectedGameAction()))
            {
                std::abort();
            }
            processor.handleGameAction(pCondition->expectedGameAction());
        }
    }
    if (processor.currentHint() || processor.isCurrentHintDue(end))
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t Size)
{
    static const bool initialised = []
    {
        qInstallMessageHandler(ignoreMessages);
        return true;
    }();
    (void)initialised;

    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(pData), static_cast<int>(Size)));
    std::shared_ptr<quelm::tutorial::TSessiondumpHints> pHints;
    try
    {
        pHints = std::make_shared<quelm::tutorial::TSessiondumpHints>(document);
    }
    catch (const std::invalid_argument&)
    {
        return 0;
    }
    requireTimeOrder(*pHints);
    runToTheEnd(pHints);
    return 0;
}
