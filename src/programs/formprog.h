#pragma once

#include "device/devicerecords.h"
#include "device/idevice.h"
#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class FormProg;
}

// The program memory page. It owns the block store of the processor's
// programs and moves whole 512-byte programs between the processor and the
// store, eight 64-byte chunks at a time; the current program (program 0) that
// arrives this way becomes g_programImage and is announced to every page.
//
// The page's tables of program names and its buttons are not here yet; it
// confirms each program-name reply to the tool bar, which waits for that mark.
class FormProg : public QWidget, public IDISPWIDGET
{
    Q_OBJECT

public:
    static constexpr int kBlockStoreSize = 30000;
    static constexpr int kFlagRows = 50;
    static constexpr int kFlagsPerRow = 15;
    static constexpr int kHighestStoredProgram = 47;   // replies are bounded to it
    static constexpr int kHighestChunk = 10;           // replies are bounded to it
    static constexpr int kHighestRequestedProgram = 48; // above: program 1
    static constexpr int kLastChunk = PROGRAM_CHUNK_COUNT - 1;

    explicit FormProg(QWidget* parent = nullptr);
    ~FormProg() override;

    // IDISPWIDGET: both only re-emit, so the work happens on the GUI thread.
    void refresh(int code, int a, int b) override;
    void timeOut() override;

    // Reads one program from the processor into the store; blocks (with the
    // event loop running) for at most about 5.5 s and leaves the busy level at
    // 0. True when all eight chunks of this request arrived.
    bool requestProgramBlock(unsigned char program);

    // Writes 512 bytes to the processor as program `program`, chunk by chunk,
    // each one only after the previous one was acknowledged. False at the
    // first chunk without acknowledgement; the rest is then not sent.
    bool writeProgramBlock(unsigned char program, const unsigned char* data);

    bool isProgramBlockComplete(unsigned char program) const;
    void clearProgramBlockFlags(unsigned char program);

    // The stored block of a program (0 to 47), 512 bytes.
    const quint8* programBlock(int program) const;

signals:
    void notifyRefresh(int code, int a, int b);
    void notifyTimeOut();

public slots:
    void onRefresh(int code, int a, int b);
    void onTimeOut();

private:
    static constexpr int kReadCycles = 100;
    static constexpr int kWriteCycles = 100;
    static constexpr quint8 kMarked = 100;
    static constexpr quint8 kAckThreshold = 8;

    void onChunkRead(int program, int chunk);
    void onChunkWritten(int program, int chunk);
    void publishCurrentProgram(int program);
    quint8* chunkAt(int program, int chunk);

    std::unique_ptr<Ui::FormProg> m_ui;
    std::array<quint8, kBlockStoreSize> m_blocks{};
    std::array<std::array<quint8, kFlagsPerRow>, kFlagRows> m_chunkFlags{};
    quint8 m_writeAck = 0;
    quint8 m_recallMark = 0;
    // The chunk whose acknowledgement the block writer waits for; -1 none.
    int m_awaitedWriteProgram = -1;
    int m_awaitedWriteChunk = -1;
};
