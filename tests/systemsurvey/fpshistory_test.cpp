/*
 * Tests the FPS history pipeline. The history samples a counter's three rates with a clock time
 * stamp and restarts the counter. The converter turns the samples into a JSON document. The
 * controller hands only non-empty histories to an uploader and clears them. The uploader posts the
 * document to a local test HTTP server. The fixture shares one fake clock, started at a fixed UTC
 * time, between the counter and the history, so time stamps are exact and frames take time only
 * when that clock is advanced. Upload tests spy on the finished signal and wait for the reply to
 * arrive.
 */
#include "systemsurvey/fpscounter.h"
#include "systemsurvey/fpshistory.h"
#include "systemsurvey/fpshistorycontroller.h"
#include "systemsurvey/fpshistorytojsonconverter.h"
#include "systemsurvey/fpshistoryuploader.h"

#include "shared/hardwareid.h"
#include "shared/jsondocumenthttppostsender.h"
#include "support/fakeclockservice.h"
#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace
{

// UTC times keep the expected stamps fixed values on any machine.
QDateTime utcTime(int Year, int Month, int Day, int Hour, int Minute, int Second, int Millisecond)
{
    return QDateTime(QDate(Year, Month, Day), QTime(Hour, Minute, Second, Millisecond), Qt::UTC);
}

class FPSHistoryTest : public ::testing::Test
{
protected:
    // The clock moves before each frame, so the first frame already lands one interval after the
    // current time, and N frames leave N-1 intervals.
    void framesEvery(std::int64_t IntervalNanoseconds, int Frames)
    {
        for (int frame = 0; frame < Frames; ++frame)
        {
            m_pClock->advance(std::chrono::nanoseconds(IntervalNanoseconds));
            m_pCounter->startNewFrame();
        }
    }

    std::shared_ptr<quelm::test::TFakeClockService> m_pClock =
        std::make_shared<quelm::test::TFakeClockService>(utcTime(2026, 12, 1, 9, 8, 7, 0));
    std::shared_ptr<systemsurvey::TFPSCounter> m_pCounter =
        std::make_shared<systemsurvey::TFPSCounter>(m_pClock);
    std::shared_ptr<systemsurvey::TFPSHistory> m_pHistory =
        std::make_shared<systemsurvey::TFPSHistory>(m_pCounter, m_pClock);
};

TEST_F(FPSHistoryTest, SamplingStampsTheCounterRatesAndRestartsTheCounter)
{
    // Four frames 20 ms apart make three 20 ms intervals, so every rate is 50 fps; the stamp is
    // the clock after the last frame, 80 ms past the start.
    framesEvery(20000000, 4);
    m_pHistory->sampleCurrentFPSInformationAndClearFPSCounter();

    ASSERT_EQ(m_pHistory->count(), 1);
    const systemsurvey::TFPSSample& sample = m_pHistory->samples().front();
    EXPECT_DOUBLE_EQ(sample.maxFps, 50.0);
    EXPECT_DOUBLE_EQ(sample.minFps, 50.0);
    EXPECT_DOUBLE_EQ(sample.averageFps, 50.0);
    EXPECT_EQ(sample.timeStamp, utcTime(2026, 12, 1, 9, 8, 7, 80));
    // Sampling restarted the counter, so it holds no frames.
    EXPECT_EQ(m_pCounter->frameCount(), 0);
    EXPECT_EQ(m_pHistory->fpsCounter(), m_pCounter);

    // The next sample sees only the frames after the first one.
    framesEvery(10000000, 3);
    m_pHistory->sampleCurrentFPSInformationAndClearFPSCounter();
    ASSERT_EQ(m_pHistory->count(), 2);
    EXPECT_DOUBLE_EQ(m_pHistory->samples().back().averageFps, 100.0);

    m_pHistory->clear();
    EXPECT_EQ(m_pHistory->count(), 0);
}

TEST_F(FPSHistoryTest, ConverterWritesTheDocumentOfEverySampleOldestFirst)
{
    framesEvery(10000000, 3);
    // Three frames 10 ms apart put the clock at 30 ms past the start, the stamp of the first
    // sample.
    m_pHistory->sampleCurrentFPSInformationAndClearFPSCounter();
    // A sample of a counter without frames, just before midnight.
    m_pClock->advanceMilliseconds(
        utcTime(2026, 12, 1, 9, 8, 7, 30).msecsTo(utcTime(2026, 12, 1, 23, 59, 59, 999)));
    // The counter is empty here, so its maximum is the tiny idle rate and its minimum and average
    // are 0.
    m_pHistory->sampleCurrentFPSInformationAndClearFPSCounter();

    const systemsurvey::TFPSHistoryToJsonConverter converter;
    const QJsonDocument document = converter.toJson(*m_pHistory, 3);
    ASSERT_TRUE(document.isObject());
    const QJsonObject root = document.object();
    // QJsonObject lists its keys sorted, so this checks that exactly these four keys are present.
    EXPECT_EQ(root.keys(), (QStringList{QStringLiteral("FPSHistory"), QStringLiteral("clientID"),
                                        QStringLiteral("dataType"), QStringLiteral("renderer")}));
    EXPECT_EQ(root.value(QStringLiteral("dataType")).toInt(), 1);
    EXPECT_EQ(root.value(QStringLiteral("clientID")).toString(), shared::hardwareId());
    EXPECT_EQ(shared::hardwareId().size(), 40);
    // The renderer number passed to toJson is written unchanged.
    EXPECT_EQ(root.value(QStringLiteral("renderer")).toInt(), 3);

    const QJsonArray samples = root.value(QStringLiteral("FPSHistory")).toArray();
    ASSERT_EQ(samples.size(), 2);
    const QJsonObject first = samples.at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("maxFPS")), QJsonValue(100));
    EXPECT_EQ(first.value(QStringLiteral("minFPS")), QJsonValue(100));
    EXPECT_EQ(first.value(QStringLiteral("averageFPS")), QJsonValue(100));
    // Stamps are written as date, time, then milliseconds after a comma.
    EXPECT_EQ(first.value(QStringLiteral("timeStamp")),
              QJsonValue(QStringLiteral("2026-12-01 09:08:07,030")));
    const QJsonObject second = samples.at(1).toObject();
    // The tiny idle maximum rounds to 0, as the rounding test also shows.
    EXPECT_EQ(second.value(QStringLiteral("maxFPS")), QJsonValue(0));
    EXPECT_EQ(second.value(QStringLiteral("minFPS")), QJsonValue(0));
    EXPECT_EQ(second.value(QStringLiteral("averageFPS")), QJsonValue(0));
    EXPECT_EQ(second.value(QStringLiteral("timeStamp")),
              QJsonValue(QStringLiteral("2026-12-01 23:59:59,999")));
}

TEST(FPSHistoryToJsonConverterTest, RoundsRatesHalfUpAndClampsWhatAnIntCannotHold)
{
    struct RoundingCase
    {
        double fps;
        int expected;
    };
    // Halves round up, so 59.5 gives 60 and 59.49 gives 59. Values beyond int are clamped to its
    // bounds, infinity goes to the maximum, and NaN and the tiny idle rate give 0.
    const RoundingCase cases[] = {
        {59.5, 60},
        {59.49, 59},
        {0.0, 0},
        {1000000000.0 / 9223372036854775807.0, 0},
        {144.0, 144},
        {1e12, 2147483647},
        {-1e12, -2147483647 - 1},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const RoundingCase& testCase : cases)
    {
        EXPECT_EQ(systemsurvey::TFPSHistoryToJsonConverter::roundedFps(testCase.fps), testCase.expected)
            << testCase.fps;
    }
}

// Records each call's sample count and renderer instead of sending anything, so the base class
// gets a null sender that the override never uses.
class RecordingUploader : public systemsurvey::TFPSHistoryUploader
{
public:
    RecordingUploader()
        : systemsurvey::TFPSHistoryUploader(QUrl(QStringLiteral("https://example.com/receiver")),
                                            std::make_shared<systemsurvey::TFPSHistoryToJsonConverter>(),
                                            nullptr)
    {
    }

    void uploadHistory(const systemsurvey::TFPSHistory& History, int Renderer) override
    {
        uploadedSampleCounts.push_back(History.count());
        renderers.push_back(Renderer);
    }

    std::vector<int> uploadedSampleCounts;
    std::vector<int> renderers;
};

TEST_F(FPSHistoryTest, ControllerUploadsAndClearsOnlyAHistoryWithSamples)
{
    auto uploader = std::make_shared<RecordingUploader>();
    systemsurvey::TFPSHistoryController controller(uploader, m_pHistory, 3);

    // The history has no samples yet, so nothing reaches the uploader.
    controller.uploadHistoryAndClearIt();
    EXPECT_TRUE(uploader->uploadedSampleCounts.empty());

    m_pHistory->sampleCurrentFPSInformationAndClearFPSCounter();
    m_pHistory->sampleCurrentFPSInformationAndClearFPSCounter();
    controller.uploadHistoryAndClearIt();
    EXPECT_EQ(uploader->uploadedSampleCounts, (std::vector<int>{2}));
    EXPECT_EQ(uploader->renderers, (std::vector<int>{3}));
    // The controller clears the history after handing it over.
    EXPECT_EQ(m_pHistory->count(), 0);

    controller.uploadHistoryAndClearIt();
    // The cleared history is empty again, so no second upload happens.
    EXPECT_EQ(uploader->uploadedSampleCounts.size(), 1u);
}

// Posts through a real sender to the path the test server answers on.
class FPSHistoryUploadTest : public FPSHistoryTest
{
protected:
    quelm::test::TTestHttpServer m_Server;
    std::shared_ptr<shared::TJsonDocumentHttpPostSender> m_pSender =
        std::make_shared<shared::TJsonDocumentHttpPostSender>();
    std::shared_ptr<systemsurvey::TFPSHistoryToJsonConverter> m_pConverter =
        std::make_shared<systemsurvey::TFPSHistoryToJsonConverter>();
    std::shared_ptr<systemsurvey::TFPSHistoryUploader> m_pUploader =
        std::make_shared<systemsurvey::TFPSHistoryUploader>(
            m_Server.url(QStringLiteral("/services/hardwarereceiver.php")), m_pConverter, m_pSender);
};

TEST_F(FPSHistoryUploadTest, PostsTheCompactDocumentAsOnePlainJsonBody)
{
    m_Server.setResponse("/services/hardwarereceiver.php",
                         quelm::test::TScriptedHttpResponse::json(QByteArray(R"({"errorCode":0})")));
    // Ten frames 16 ms apart make nine 16 ms intervals, 62.5 fps, which rounds half up to 63 in
    // the body; the stamp is 160 ms past the start.
    framesEvery(16000000, 10);
    m_pHistory->sampleCurrentFPSInformationAndClearFPSCounter();
    systemsurvey::TFPSHistoryController controller(m_pUploader, m_pHistory, 1);
    QSignalSpy finished(m_pUploader.get(), &shared::TJsonDocumentUploaderBase::finished);

    controller.uploadHistoryAndClearIt();
    // The history is already cleared before the reply arrives.
    EXPECT_EQ(m_pHistory->count(), 0);
    // finished is emitted only once the reply has been handled, so the test spins the event loop
    // until then.
    ASSERT_TRUE(quelm::test::waitUntil([&] { return finished.count() == 1; }));
    // The first signal argument is true for a reply whose errorCode is 0.
    EXPECT_TRUE(finished.at(0).at(0).toBool());

    ASSERT_EQ(m_Server.requests().size(), 1);
    const quelm::test::TRecordedHttpRequest& request = m_Server.requests().front();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/services/hardwarereceiver.php"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    // A single plain body, with no multipart parts.
    EXPECT_TRUE(request.parts.isEmpty());
    // The body is compact JSON with sorted keys, so it can be compared byte for byte.
    EXPECT_EQ(request.body, QByteArray(R"({"FPSHistory":[{"averageFPS":63,"maxFPS":63,"minFPS":63,)"
                                       R"("timeStamp":"2026-12-01 09:08:07,160"}],"clientID":")") +
                                shared::hardwareId().toLatin1() +
                                QByteArray(R"(","dataType":1,"renderer":1})"));
}

TEST_F(FPSHistoryUploadTest, ReportsTheReceiversErrorAndDoesNotRetry)
{
    m_Server.setResponse(
        "/services/hardwarereceiver.php",
        quelm::test::TScriptedHttpResponse::json(QByteArray(R"({"errorCode":7,"errorMessage":"busy"})")));
    m_pHistory->sampleCurrentFPSInformationAndClearFPSCounter();
    QSignalSpy finished(m_pUploader.get(), &shared::TJsonDocumentUploaderBase::finished);

    m_pUploader->uploadHistory(*m_pHistory, 2);
    ASSERT_TRUE(quelm::test::waitUntil([&] { return finished.count() == 1; }));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    // The code and message of the receiver's error reply are kept on the uploader.
    EXPECT_EQ(m_pUploader->lastErrorCode(), 7);
    EXPECT_EQ(m_pUploader->lastErrorMessage(), QStringLiteral("busy"));
    // Give a retry the chance to show up.
    quelm::test::waitUntil([] { return false; }, 100);
    // Still one request: a failed upload is not sent again.
    EXPECT_EQ(m_Server.requests().size(), 1);
}

} // namespace
