#pragma once

#include "device/devicerecords.h"
#include "device/idevice.h"

#include <QObject>

#include <array>

// Moves whole 512-byte programs between the processor and the panel's block
// store, eight 64-byte chunks at a time, and makes the current program
// (program 0) that arrives this way g_programImage, announced to every page
// with RC_PROGRAM_LOADED (or RC_PROGRAM_BAD when its signature is wrong).
//
// It follows the device model as a display listener, as the pages do: the
// chunk replies and write acknowledgements that the model broadcasts are
// re-emitted as notifyRefresh, which reaches onRefresh on the GUI thread
// (queued should a broadcast come from another thread), and are handled
// during the waits of the blocking operations below. Everything here runs
// on the GUI thread.
class ProgramTransfer : public QObject, public IDISPWIDGET
{
    Q_OBJECT

public:
    static constexpr int kBlockStoreSize = 30000;
    static constexpr int kFlagRows = 50;
    static constexpr int kFlagsPerRow = 15;
    static constexpr int kHighestStoredProgram = 47; // replies are bounded to it
    static constexpr int kHighestChunk = 10; // replies are bounded to it
    static constexpr int kHighestRequestedProgram = 48; // above: program 1
    static constexpr int kLastChunk = PROGRAM_CHUNK_COUNT - 1;

    // Listens to device from now until it is destroyed.
    explicit ProgramTransfer(IDEVICE& device);
    ~ProgramTransfer() override;

    ProgramTransfer(const ProgramTransfer&) = delete;
    ProgramTransfer& operator=(const ProgramTransfer&) = delete;

    // Reads one program from the processor into the store; blocks (with the
    // event loop running) until its eighth chunk is in, for at most about
    // 5.5 s, and leaves the busy level at 0. True when all eight chunks of
    // this request arrived.
    bool requestProgramBlock(unsigned char program);

    // Writes 512 bytes to the processor as program `program`, chunk by chunk,
    // each one only after the previous one was acknowledged. False at the
    // first chunk without acknowledgement; the rest is then not sent.
    bool writeProgramBlock(unsigned char program, const unsigned char* data);

    bool isProgramBlockComplete(unsigned char program) const;
    void clearProgramBlockFlags(unsigned char program);

    // The stored block of a program (0 to 47), 512 bytes.
    const quint8* programBlock(int program) const;
    // Zeroes the store and the flags of the programs a file save reads.
    void clearBlockStore();

    // While a Recall waits for its block: the next complete block of that
    // program becomes the current program, once.
    void markRecall(int program);
    void clearRecallMark();

    // IDISPWIDGET
    void refresh(int code, int a, int b) override;
    void timeOut() override { }

signals:
    void notifyRefresh(int code, int a, int b);

private slots:
    void onRefresh(int code, int a, int b);

private:
    static constexpr int kReadWaitMs = 5500;
    static constexpr int kWriteAckWaitMs = 500;
    static constexpr quint8 kMarked = 100;
    static constexpr quint8 kAckThreshold = 8;
    static constexpr int kClearedFlagsPerRow = 10;
    static constexpr int kRowsClearedBeforeSave = 46;

    void onChunkRead(int program, int chunk);
    void onChunkWritten(int program, int chunk);
    void publishCurrentProgram(int program);
    quint8* chunkAt(int program, int chunk);

    IDEVICE& m_device;
    std::array<quint8, kBlockStoreSize> m_blocks{};
    std::array<std::array<quint8, kFlagsPerRow>, kFlagRows> m_chunkFlags{};
    quint8 m_writeAck = 0;
    quint8 m_recallMark = 0;
    // The program whose block the pending Recall makes the current program.
    int m_recallProgram = -1;
    // The chunk whose acknowledgement the block writer waits for; -1 none.
    int m_awaitedWriteProgram = -1;
    int m_awaitedWriteChunk = -1;
};
