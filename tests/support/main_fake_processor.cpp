// fake_processor: the fake audio processor on a pseudo-terminal, to try the
// application by hand without the device.
//
//   fake_processor <folder> <com> [--model N] [--delay MS] [--paced] [--noise] [--quiet]
//
// Makes <folder>/COM<com> a link to the fake's line and answers until Ctrl+C.

#include "support/fakeprocessor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <pthread.h>

namespace {

// Command-line settings; a default applies when an option is not given.
struct Options
{
    QString folder;
    int com = 0;
    int model = 10;
    int delayMs = 0;
    bool paced = false;
    bool noise = false;
    bool quiet = false;
};

void printUsage()
{
    std::fprintf(
        stderr,
        "usage: fake_processor <folder> <com> [--model N] [--delay MS] [--paced] [--noise] [--quiet]\n"
        "  --model N   model byte of the identity reply (default 10)\n"
        "  --delay MS  answer every command MS milliseconds late\n"
        "  --paced     send replies at 38400 baud instead of all at once\n"
        "  --noise     put a few stray bytes before every reply\n"
        "  --quiet     do not print the frames received\n");
}

bool parse(int argc, char** argv, Options* options)
{
    QStringList positional;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        bool ok = true;
        // A value option given as the last argument falls through to the "--" branch and fails.
        if (arg == QLatin1String("--model") && i + 1 < argc)
            options->model = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
        else if (arg == QLatin1String("--delay") && i + 1 < argc)
            options->delayMs = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
        else if (arg == QLatin1String("--paced"))
            options->paced = true;
        else if (arg == QLatin1String("--noise"))
            options->noise = true;
        else if (arg == QLatin1String("--quiet"))
            options->quiet = true;
        else if (arg.startsWith(QLatin1String("--")))
            return false;
        else
            positional.append(arg);
        // Only a number that fails to parse turns ok false; flags leave it true.
        if (!ok)
            return false;
    }
    if (positional.size() != 2)
        return false;
    bool ok = false;
    options->folder = positional.at(0);
    options->com = positional.at(1).toInt(&ok);
    // Needs exactly a folder and a COM number of at least 1, a model that fits in one byte, and a
    // delay of zero or more.
    return ok && options->com >= 1 && options->model >= 0 && options->model <= 255 && options->delayMs >= 0;
}

void printFrame(const FakeReceivedFrame& frame)
{
    std::printf("cmd 0x%02x, %d payload bytes%s: %s\n", frame.cmd, int(frame.payload.size()),
                frame.checksumOk ? "" : " (bad checksum, not answered)", frame.bytes.toHex(' ').constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, &options)) {
        printUsage();
        // Exit code 2 means bad arguments; 1 means a failure after parsing.
        return 2;
    }

    // Ctrl+C is taken with sigtimedwait below; block it before the fake's
    // thread starts so that the thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    FakeProcessor fake;
    if (!fake.isValid()) {
        std::fprintf(stderr, "fake_processor: no pseudo-terminal available\n");
        return 1;
    }
    // The model was checked to be 0 to 255, so the cast keeps its value.
    fake.setModelByte(quint8(options.model));
    fake.setReplyDelayMs(options.delayMs);
    fake.setNoise(options.noise);
    fake.setPaced(options.paced);

    const QString folder = QFileInfo(options.folder).absoluteFilePath();
    const QString link = QDir(folder).filePath(QStringLiteral("COM%1").arg(options.com));
    QDir().mkpath(folder);
    // An old link is removed first, because QFile::link fails when the link name already exists.
    QFile::remove(link);
    if (!QFile::link(fake.slavePath(), link)) {
        std::fprintf(stderr, "fake_processor: cannot create %s\n", qPrintable(link));
        return 1;
    }
    if (!fake.start()) {
        std::fprintf(stderr, "fake_processor: cannot start\n");
        // Once made, the link is removed on every exit path.
        QFile::remove(link);
        return 1;
    }

    std::printf("Fake processor on %s, reachable as %s (model %d).\n", qPrintable(fake.slavePath()),
                qPrintable(link), options.model);
    std::printf("Start the application with:\n  VELMORA_COM_DIR=%s velmora\n", qPrintable(folder));
    std::printf("Press Ctrl+C to stop.\n");
    std::fflush(stdout);

    // 200 ms: when no signal arrives, the loop wakes this often to print frames and notice a
    // hang-up.
    const timespec pollInterval{0, 200 * 1000 * 1000};
    // sigtimedwait returns the signal number once SIGINT or SIGTERM is pending and -1 on timeout,
    // so the loop runs until one arrives.
    while (sigtimedwait(&stopSignals, nullptr, &pollInterval) < 0) {
        if (fake.isHungUp())
            break;
        // Frames are printed in arrival order, at most one poll interval late.
        for (const FakeReceivedFrame& frame : fake.takeFrames()) {
            if (!options.quiet)
                printFrame(frame);
        }
    }

    fake.stop();
    QFile::remove(link);
    std::printf("Stopped.\n");
    return 0;
}
