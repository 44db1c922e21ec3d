/*
 * Checks that unjustified-points and PvP-situation messages put into the protocol queue reach the
 * storage through the handler, and that each message touches only its own fields. SetUp wires the
 * queue's two signals to the handler. values() reads the eight stored numbers in one fixed order,
 * so a whole state can be compared at once.
 */
#include "creatures/unjustifiedpointsprotocolmessagehandler.h"
#include "creatures/unjustifiedpointsstorage.h"
#include "protocol/protocolmessagequeue.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using namespace quelm::creatures;
using namespace quelm::protobuf::protocol;

class UnjustifiedPointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&m_Queue, &quelm::protocol::TProtocolMessageQueue::receivedUnjustifiedPointsMessage,
                         &m_Handler, &TUnjustifiedPointsProtocolMessageHandler::handleUnjustifiedPoints);
        QObject::connect(&m_Queue, &quelm::protocol::TProtocolMessageQueue::receivedPvpSituationsMessage,
                         &m_Handler, &TUnjustifiedPointsProtocolMessageHandler::handlePvpSituations);
    }

    // Replaces the caller's pointer with a fresh envelope and returns its extension for filling,
    // so the caller keeps the envelope to enqueue, or to enqueue again.
    template <class TMessage> TMessage* envelope(std::shared_ptr<GameserverMessage>& pEnvelope)
    {
        pEnvelope = std::make_shared<GameserverMessage>();
        return pEnvelope->MutableExtension(TMessage::extension);
    }

    std::vector<int> values() const
    {
        return {m_pStorage->getDayProgress(),   m_pStorage->getDayKillsToNextSkull(),
                m_pStorage->getWeekProgress(),  m_pStorage->getWeekKillsToNextSkull(),
                m_pStorage->getMonthProgress(), m_pStorage->getMonthKillsToNextSkull(),
                m_pStorage->getSkullDuration(), m_pStorage->getOpenPvpSituations()};
    }

    std::shared_ptr<TUnjustifiedPointsStorage> m_pStorage = std::make_shared<TUnjustifiedPointsStorage>();
    // Built from m_pStorage, which is declared above it and so is already constructed.
    TUnjustifiedPointsProtocolMessageHandler m_Handler{m_pStorage};
    quelm::protocol::TProtocolMessageQueue m_Queue{nullptr};
};

TEST_F(UnjustifiedPointsTest, EachMessageSetsItsOwnValuesAndSignalsOnce)
{
    EXPECT_EQ(values(), std::vector<int>(8, 0));
    QSignalSpy Changed(m_pStorage.get(), &TUnjustifiedPointsStorage::unjustifiedPointsDataChanged);

    std::shared_ptr<GameserverMessage> pPvp;
    // The test expects 4 back, which is 260 less 256, and no other value changes.
    envelope<GameserverMessagePvpSituations>(pPvp)->set_open_situations(260);
    m_Queue.enqueueIncomingMessage(pPvp);
    EXPECT_EQ(values(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(Changed.count(), 1);

    std::shared_ptr<GameserverMessage> pPoints;
    auto* pMessage = envelope<GameserverMessageUnjustifiedPoints>(pPoints);
    pMessage->mutable_day()->set_progress(10);
    pMessage->mutable_day()->set_kills_to_next_skull(2);
    // No week: it reads as the empty period.
    pMessage->mutable_month()->set_progress(300);
    pMessage->mutable_month()->set_kills_to_next_skull(9);
    pMessage->set_skull_duration(30);
    m_Queue.enqueueIncomingMessage(pPoints);
    // Week reads 0 and 0, month progress 300 comes back as 44 (300 less 256), and the open
    // situations keep the 4 set by the earlier message.
    EXPECT_EQ(values(), (std::vector<int>{10, 2, 0, 0, 44, 9, 30, 4}));
    EXPECT_EQ(Changed.count(), 2);

    // The same values again still signal.
    m_Queue.enqueueIncomingMessage(pPoints);
    EXPECT_EQ(Changed.count(), 3);
}

} // namespace
