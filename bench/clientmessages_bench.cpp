#include "protocol/protobufclientmessagetranslator.h"
#include "protocol/protobufobjectpositionhelper.h"
#include "protocol/protocolclientmessageprocessor.h"
#include "protocol/protocolmessagequeue.h"
#include "protocol/protocolwriter.h"
#include "quelmshared/iodevicewriter.h"
#include "shared/rsahelper.h"

#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>

#include <memory>

// Client messages per second: our translator (envelope dispatch, staging, position helper) and our
// queue (envelope per send slot, signal, processor, one flush per message) beside a baseline that
// writes the same bytes with the bare primitive writer. items_per_second of each pair gives the cost
// of the layers above the byte writer.

namespace
{

using namespace quelm::protobuf::protocol;

// The outgoing stream with its writers; flush() empties the stream the way the frame writer does.
struct TOutgoingStream
{
    TOutgoingStream() : buffer(std::make_shared<QBuffer>())
    {
        buffer->open(QIODevice::ReadWrite);
        writer = std::make_shared<quelm::shared::TIODeviceWriter>(buffer, QDataStream::LittleEndian);
    }

    void flush()
    {
        benchmark::DoNotOptimize(buffer->data().constData());
        buffer->buffer().clear();
        buffer->seek(0);
    }

    std::shared_ptr<QBuffer> buffer;
    std::shared_ptr<quelm::shared::TIODeviceWriter> writer;
};

std::shared_ptr<quelm::protocol::TProtobufClientMessageTranslator> makeTranslator(TOutgoingStream& stream)
{
    return std::make_shared<quelm::protocol::TProtobufClientMessageTranslator>(
        std::make_shared<quelm::protocol::TProtobufObjectPositionHelper>(),
        std::make_shared<quelm::protocol::TProtocolWriter>(stream.writer),
        std::make_shared<::shared::TRsaHelper>());
}

GameclientMessageMoveObject moveObject()
{
    GameclientMessageMoveObject message;
    auto* world = message.mutable_position()->mutable_worldmap_position();
    world->mutable_position()->set_x(32000);
    world->mutable_position()->set_y(32001);
    world->mutable_position()->set_z(7);
    world->set_stack_position(1);
    message.mutable_object()->set_id(3000);
    message.mutable_destination()->mutable_container_position()->set_container_id(2);
    message.mutable_destination()->mutable_container_position()->set_slot(4);
    message.set_count(10);
    return message;
}

GameclientMessageTalk talk()
{
    GameclientMessageTalk message;
    message.set_mode(static_cast<MessageMode>(7));
    message.set_channel_id(5);
    message.set_text("Hello there, this is an ordinary line of chat.");
    return message;
}

// The same bytes as the translator writes for the two messages above.
void writeMoveObjectBytes(quelm::shared::TIODeviceWriter& writer)
{
    writer.writeU8(120);
    writer.writeU16(32000);
    writer.writeU16(32001);
    writer.writeU8(7);
    writer.writeU16(3000);
    writer.writeU8(1);
    writer.writeU16(0xFFFF);
    writer.writeU16(0x42);
    writer.writeU8(4);
    writer.writeU8(10);
}

void writeTalkBytes(quelm::shared::TIODeviceWriter& writer, const QString& text)
{
    writer.writeU8(150);
    writer.writeU8(7);
    writer.writeU16(5);
    writer.writeStringU16Length(text);
}

template <typename TMessage>
std::shared_ptr<GameclientMessage> inEnvelope(const TMessage& message, int opcode)
{
    auto envelope = std::make_shared<GameclientMessage>();
    envelope->set_type(static_cast<EGameclientMessageType>(opcode));
    *envelope->MutableExtension(TMessage::extension) = message;
    return envelope;
}

void encodeWithTranslator(benchmark::State& state, const std::shared_ptr<GameclientMessage>& envelope)
{
    TOutgoingStream stream;
    auto translator = makeTranslator(stream);
    for (auto _ : state)
    {
        translator->writeGameclientMessage(envelope);
        stream.flush();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("ours");
}

void BM_EncodeMoveObject_Ours(benchmark::State& state)
{
    encodeWithTranslator(state, inEnvelope(moveObject(), 120));
}

void BM_EncodeMoveObject_Baseline(benchmark::State& state)
{
    TOutgoingStream stream;
    for (auto _ : state)
    {
        writeMoveObjectBytes(*stream.writer);
        stream.flush();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("raw byte writer");
}

void BM_EncodeTalk_Ours(benchmark::State& state)
{
    encodeWithTranslator(state, inEnvelope(talk(), 150));
}

void BM_EncodeTalk_Baseline(benchmark::State& state)
{
    TOutgoingStream stream;
    // The translator converts the UTF-8 text of the message on every write; so does the baseline.
    const std::string text = talk().text();
    for (auto _ : state)
    {
        writeTalkBytes(*stream.writer, QString::fromStdString(text));
        stream.flush();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("raw byte writer");
}

// From a handler's send signal to the flushed frame: send slot, envelope, clientMessageReadyToProcess,
// processor, translator, flush.
void BM_QueueAndEncodeMoveObject_Ours(benchmark::State& state)
{
    TOutgoingStream stream;
    auto queue = std::make_shared<quelm::protocol::TProtocolMessageQueue>(nullptr);
    quelm::protocol::TProtocolClientMessageProcessor processor(makeTranslator(stream), queue,
                                                               [&stream] { stream.flush(); });
    const GameclientMessageMoveObject message = moveObject();
    for (auto _ : state)
    {
        queue->sendMoveObject(message);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("ours");
}

// The same raw writing as the plain encode baseline, reported beside the queued measure.
void BM_QueueAndEncodeMoveObject_Baseline(benchmark::State& state)
{
    BM_EncodeMoveObject_Baseline(state);
}

} // namespace

BENCHMARK(BM_EncodeMoveObject_Ours);
BENCHMARK(BM_EncodeMoveObject_Baseline);
BENCHMARK(BM_EncodeTalk_Ours);
BENCHMARK(BM_EncodeTalk_Baseline);
BENCHMARK(BM_QueueAndEncodeMoveObject_Ours);
BENCHMARK(BM_QueueAndEncodeMoveObject_Baseline);
