// Saving and loading an ".agd" file (user programs 1 to 30) through the
// program page, the live device model, the real engine and serial port, with
// the fake processor answering at wire speed.
//
// Prints the save time as a ratio to the wire time of the bytes exchanged
// (240 chunk requests and replies), and the load time as a ratio to the wire
// time of its exchanges (240 chunk writes and acknowledgements, 60 name
// requests and replies) plus the 600 ms the page leaves the processor after
// each block to store it. The target is a ratio of at most 1.2 for both. On a
// pseudo-terminal the requests arrive at once, so the ratios to the replies'
// wire time alone are printed too.

#include "app/velmora.h"
#include "device/idevice.h"
#include "device/protocol.h"
#include "programs/formprog.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"
#include "support/recordingprompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kComNumber = 5;
constexpr int kPrograms = 30;
constexpr int kChunks = kPrograms * 8;
constexpr int kNames = kPrograms * 2;
constexpr int kFrameOverhead = 11; // 5 lead bytes, CMD, LEN, SUM, 3 trailer bytes
constexpr int kChunkRequest = kFrameOverhead + 2;
constexpr int kChunkReply = kFrameOverhead + 66;
constexpr int kChunkWrite = kFrameOverhead + 66;
constexpr int kWriteAck = kFrameOverhead;
constexpr int kNameRequest = kFrameOverhead + 1;
constexpr int kNameReply = kFrameOverhead + 17;
constexpr int kPauseAfterBlockMs = 100 + 500;

double wireMs(int bytes)
{
    return bytes * 1000.0 / FakeProcessor::kBytesPerSecond;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    FakeProcessor fake;
    ComDir comDir;
    if (!fake.isValid() || !comDir.isValid() || !fake.linkAs(comDir, kComNumber) || !fake.start()) {
        std::fprintf(stderr, "cannot create the fake processor's line\n");
        return 1;
    }
    fake.updateState([](FakeProcessorState& state) {
        for (int program = 1; program <= kPrograms; ++program)
            state.programs[program][0] = 1;
    });
    fake.setPaced(true);

    CVELMORA top;
    g_pTop = &top;
    top.m_protocol->setPortNumber(kComNumber);
    if (!top.m_protocol->openPort()) {
        std::fprintf(stderr, "cannot open COM%d\n", kComNumber);
        return 1;
    }
    top.m_device->requestDeviceInfo();
    if (!QTest::qWaitFor([&] { return top.m_device->getOnline() != 0; }, 5000)
        || !QTest::qWaitFor([&] { return top.m_device->getReplyPending() == 0; }, 5000)) {
        std::fprintf(stderr, "the fake processor did not answer the identity request\n");
        return 1;
    }

    int result = 0;
    {
        FormProg page;
        page.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(FormProg::kUserTab);
        RecordingPrompts prompts;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bench.agd"));

        prompts.answerFile(path);
        QElapsedTimer clock;
        clock.start();
        page.findChild<QPushButton*>(QStringLiteral("btn_savefile"))->click();
        const double saveMs = clock.nsecsElapsed() / 1e6;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() != kPrograms * 512
            || !prompts.warnings().isEmpty()) {
            std::fprintf(stderr, "the save did not write the file\n");
            return 1;
        }
        file.close();

        prompts.answerFile(path);
        clock.restart();
        page.findChild<QPushButton*>(QStringLiteral("btn_openfile"))->click();
        const double loadMs = clock.nsecsElapsed() / 1e6;
        if (!prompts.warnings().isEmpty()) {
            std::fprintf(stderr, "the load reported: %s\n",
                         qPrintable(prompts.warningTexts().join(QLatin1Char(' '))));
            result = 1;
        }

        const double saveWire = wireMs(kChunks * (kChunkRequest + kChunkReply));
        const double saveReplies = wireMs(kChunks * kChunkReply);
        const double loadWire
            = wireMs(kChunks * (kChunkWrite + kWriteAck) + kNames * (kNameRequest + kNameReply));
        const double loadReplies = wireMs(kChunks * kWriteAck + kNames * kNameReply);
        const double pauses = kPrograms * kPauseAfterBlockMs;
        std::printf(".agd save and load (%d programs), fake processor paced at %d bytes/s\n", kPrograms,
                    FakeProcessor::kBytesPerSecond);
        std::printf("save %8.1f ms  wire %8.1f ms  ratio %.2f  (replies alone %8.1f ms, ratio %.2f)\n",
                    saveMs, saveWire, saveMs / saveWire, saveReplies, saveMs / saveReplies);
        std::printf("load %8.1f ms  wire + pauses %8.1f ms  ratio %.2f  (replies alone + pauses %8.1f ms, "
                    "ratio %.2f)\n",
                    loadMs, loadWire + pauses, loadMs / (loadWire + pauses), loadReplies + pauses,
                    loadMs / (loadReplies + pauses));
    }

    g_pTop = nullptr;
    return result;
}
