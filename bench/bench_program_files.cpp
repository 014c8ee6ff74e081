// Saving and loading an ".agd" file (user programs 1 to 30) and an ".adf"
// file (setup array, both code tables and programs 1 to 45) through the
// program page, the live device model, the real engine and serial port, with
// the fake processor answering at wire speed.
//
// Prints each save time as a ratio to the wire time of the bytes exchanged
// (the chunk requests and replies), and each load time as a ratio to the wire
// time of its exchanges (chunk writes and acknowledgements, name requests and
// replies, for ".adf" the three tables and their acknowledgements) plus the
// pauses the page leaves the processor to store each block (600 ms) and, for
// ".adf", each table (500, 1,000 and 1,000 ms). The target is a ratio of at
// most 1.2 for all four. On a pseudo-terminal the requests arrive at once, so
// the ratios to the replies' wire time alone are printed too.

#include "device/idevice.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "programs/formprog.h"
#include "setup/formdevicesetup.h"
#include "setup/formsystemsetup.h"
#include "shell/pagepointers.h"
#include "support/fakeframes.h"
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
constexpr int kAllDataPrograms = 45;
constexpr int kFrameOverhead = fakeframes::kReplyOverhead; // the same around a request
constexpr int kChunkRequest = kFrameOverhead + 2;
constexpr int kChunkReply = kFrameOverhead + 66;
constexpr int kChunkWrite = kFrameOverhead + 66;
constexpr int kWriteAck = kFrameOverhead;
constexpr int kNameRequest = kFrameOverhead + 1;
constexpr int kNameReply = kFrameOverhead + 17;
constexpr int kTableAck = kFrameOverhead;
constexpr int kTableRequests = 3 * kFrameOverhead + 33 + 58 + 82;
constexpr int kPauseAfterBlockMs = 100 + 500;
constexpr int kTablePausesMs = 500 + 1000 + 1000;

double wireMs(int bytes)
{
    return bytes * 1000.0 / FakeProcessor::kBytesPerSecond;
}

struct Exchange
{
    double requestBytes = 0;
    double replyBytes = 0;
    double pausesMs = 0;
};

Exchange saveExchange(int programs)
{
    return {double(programs * 8 * kChunkRequest), double(programs * 8 * kChunkReply), 0};
}

Exchange loadExchange(int programs, bool tables)
{
    const int chunks = programs * 8;
    const int names = programs * 2;
    Exchange exchange{double(chunks * kChunkWrite + names * kNameRequest),
                      double(chunks * kWriteAck + names * kNameReply), double(programs * kPauseAfterBlockMs)};
    if (tables) {
        exchange.requestBytes += kTableRequests;
        exchange.replyBytes += 3 * kTableAck;
        exchange.pausesMs += kTablePausesMs;
    }
    return exchange;
}

void printRatio(const char* what, double ms, const Exchange& exchange)
{
    const double whole = wireMs(int(exchange.requestBytes + exchange.replyBytes)) + exchange.pausesMs;
    const double replies = wireMs(int(exchange.replyBytes)) + exchange.pausesMs;
    std::printf("%s %8.1f ms  wire%s %8.1f ms  ratio %.2f  (replies alone%s %8.1f ms, ratio %.2f)\n", what,
                ms, exchange.pausesMs > 0 ? " + pauses" : "", whole, ms / whole,
                exchange.pausesMs > 0 ? " + pauses" : "", replies, ms / replies);
}

// Clicks the button with path as the file's answer; the time it took, or a
// negative time when the operation reported a problem.
double timedClick(FormProg& page, RecordingPrompts& prompts, const char* button, const QString& path)
{
    prompts.clear();
    prompts.answerFile(path);
    QElapsedTimer clock;
    clock.start();
    page.findChild<QPushButton*>(QLatin1String(button))->click();
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!prompts.warnings().isEmpty()) {
        std::fprintf(stderr, "%s reported: %s\n", button,
                     qPrintable(prompts.warningTexts().join(QLatin1Char(' '))));
        return -1;
    }
    return ms;
}

bool hasSize(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == size;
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
        FormDeviceSetup deviceSetup;
        FormSystemSetup systemSetup;
        g_pFormDeviceSetup = &deviceSetup;
        g_pFormSystemSetup = &systemSetup;
        FormProg page;
        page.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(FormProg::kUserTab);
        RecordingPrompts prompts;
        QTemporaryDir dir;
        std::printf("program files, fake processor paced at %d bytes/s\n", FakeProcessor::kBytesPerSecond);

        const QString agd = dir.filePath(QStringLiteral("bench.agd"));
        const double agdSave = timedClick(page, prompts, "btn_savefile", agd);
        if (agdSave < 0 || !hasSize(agd, kPrograms * 512)) {
            std::fprintf(stderr, "the .agd save did not write the file\n");
            return 1;
        }
        const double agdLoad = timedClick(page, prompts, "btn_openfile", agd);
        printRatio(".agd save", agdSave, saveExchange(kPrograms));
        printRatio(".agd load", agdLoad, loadExchange(kPrograms, false));

        const QString adf = dir.filePath(QStringLiteral("bench.adf"));
        const double adfSave = timedClick(page, prompts, "btn_allsavefile", adf);
        if (adfSave < 0 || !hasSize(adf, 23232)) {
            std::fprintf(stderr, "the .adf save did not write the file\n");
            return 1;
        }
        printRatio(".adf save", adfSave, saveExchange(kAllDataPrograms));
        std::fflush(stdout);
        const double adfLoad = timedClick(page, prompts, "btn_allopenfile", adf);
        printRatio(".adf load", adfLoad, loadExchange(kAllDataPrograms, true));
        if (agdLoad < 0 || adfLoad < 0)
            result = 1;
        g_pFormDeviceSetup = nullptr;
        g_pFormSystemSetup = nullptr;
    }

    g_pTop = nullptr;
    return result;
}
