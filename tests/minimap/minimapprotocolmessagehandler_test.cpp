#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapprotocolmessagehandler.h"

#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

using quelm::worldmap::TWorldMapCoordinate;

TEST(MinimapProtocolMessageHandlerTest, ServerMarkerReplacesTheFieldsMarkerWithItsArrivalTime)
{
    auto pMarkers = std::make_shared<quelm::minimap::TMinimapMarkerStorage>();
    auto pClock = std::make_shared<quelm::test::TFakeClockService>();
    quelm::minimap::TMinimapProtocolMessageHandler Handler(pMarkers, pClock);
    pMarkers->setMarker(
        quelm::minimap::TMinimapMarker(TWorldMapCoordinate(100, 200, 7), 1, "mine", QDateTime()));

    quelm::protobuf::protocol::GameserverMessageAutomapFlag Message;
    Message.mutable_position()->set_x(100);
    Message.mutable_position()->set_y(200);
    Message.mutable_position()->set_z(7);
    Message.set_icon(300);
    Message.set_description("Tr\xC3\xA4nke");
    Handler.handleAutomapFlagMessage(Message);

    const auto pMarker = pMarkers->marker(TWorldMapCoordinate(100, 200, 7));
    ASSERT_TRUE(pMarker);
    EXPECT_EQ(pMarker->symbol, 44);
    EXPECT_EQ(pMarker->text, QString::fromUtf8("Tr\xC3\xA4nke"));
    EXPECT_EQ(pMarker->lastModified, pClock->getCurrentDateTime());

    Handler.handleAutomapFlagMessage(quelm::protobuf::protocol::GameserverMessageAutomapFlag());
    EXPECT_TRUE(pMarkers->marker(TWorldMapCoordinate(0, 0, 0)));
}
