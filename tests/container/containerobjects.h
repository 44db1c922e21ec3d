/*
 * Builds appearance instances from AppearanceInstance protobuf messages over the generated
 * appearance data, so tests get the same kinds of instance the container handler makes from server
 * messages. The static helpers build the message alone, with a stack count or with a liquid type,
 * and make turns a message into an instance through one factory that each TContainerObjects owns.
 * factory() hands that same factory to a handler under test, so objects made by tests and by the
 * handler come from one source.
 */
#pragma once

#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "appearances/objectappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "protocol/servermessages.h"

#include <memory>

namespace quelm::test
{

// Objects of the generated appearance data, made as the container handler makes them.
class TContainerObjects
{
public:
    static protobuf::protocol::AppearanceInstance plain(quint16 ID)
    {
        protobuf::protocol::AppearanceInstance Message;
        Message.set_id(ID);
        return Message;
    }

    static protobuf::protocol::AppearanceInstance stack(quint16 ID, quint32 Count)
    {
        auto Message = plain(ID);
        // The count lives in the CumulativeObject extension, which is what makes the factory build
        // a stack instance.
        Message.MutableExtension(protobuf::protocol::CumulativeObject::extension)->set_count(Count);
        return Message;
    }

    static protobuf::protocol::AppearanceInstance liquid(quint16 ID, quint32 LiquidType)
    {
        auto Message = plain(ID);
        // The liquid type goes in the LiquidObject extension of the same message.
        Message.MutableExtension(protobuf::protocol::LiquidObject::extension)->set_liquid_type(LiquidType);
        return Message;
    }

    appearances::TAppearanceInstancePointer make(const protobuf::protocol::AppearanceInstance& Message) const
    {
        // Every instance is created at coordinate (0, 0, 0).
        return m_pFactory->createInstanceFromProtobuf(Message, ::shared::TCoordinate(0, 0, 0), 0);
    }

    appearances::TAppearanceInstancePointer make(quint16 ID) const { return make(plain(ID)); }

    const std::shared_ptr<appearances::TAppearanceInstanceFactory>& factory() const { return m_pFactory; }

private:
    // Built once per TContainerObjects over the generated appearances manager, and shared with
    // whatever takes it from factory().
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory =
        std::make_shared<appearances::TAppearanceInstanceFactory>(generatedAppearancesManager());
};

} // namespace quelm::test
