#include "device/programtransfer.h"

#include "common/closerequest.h"
#include "common/waitms.h"
#include "device/linkstates.h"
#include "device/programimage.h"

#include <algorithm>

ProgramTransfer::ProgramTransfer(IDEVICE& device)
    : m_device(device)
{
    // At once on the GUI thread, queued from any other, as for the pages.
    connect(this, &ProgramTransfer::notifyRefresh, this, &ProgramTransfer::onRefresh);
    m_device.addDispWidget(this);
}

ProgramTransfer::~ProgramTransfer()
{
    m_device.removeDispWidget(this);
}

void ProgramTransfer::refresh(int code, int a, int b)
{
    emit notifyRefresh(code, a, b);
}

void ProgramTransfer::onRefresh(int code, int a, int b)
{
    switch (code) {
    case RC_PROGRAM_CHUNK_READ:
        onChunkRead(a, b);
        break;
    case RC_PROGRAM_CHUNK_WRITTEN:
        onChunkWritten(a, b);
        break;
    default:
        break;
    }
}

quint8* ProgramTransfer::chunkAt(int program, int chunk)
{
    return m_blocks.data() + (program * PROGRAM_CHUNK_COUNT + chunk) * PROGRAM_CHUNK_SIZE;
}

const quint8* ProgramTransfer::programBlock(int program) const
{
    return m_blocks.data() + qBound(0, program, kHighestStoredProgram) * PROGRAM_IMAGE_SIZE;
}

void ProgramTransfer::clearBlockStore()
{
    m_blocks.fill(0);
    for (int program = 0; program < kRowsClearedBeforeSave; ++program)
        std::fill_n(m_chunkFlags[std::size_t(program)].begin(), kClearedFlagsPerRow, quint8(0));
}

void ProgramTransfer::markRecall(int program)
{
    m_recallMark = kMarked;
    m_recallProgram = program;
}

void ProgramTransfer::clearRecallMark()
{
    m_recallMark = 0;
}

// A block request asks for chunks 0 to 7 in this order and the link hands the
// replies back in the order of the requests. So chunk 0 starts the replies of
// one request, and a later chunk counts only right after its predecessor of
// the same request: a lost chunk, or the late replies of an abandoned earlier
// request, can never complete the block of this one.
//
// Program 0 always becomes the current program; another program only while a
// Recall of that very program waits for it.
void ProgramTransfer::onChunkRead(int program, int chunk)
{
    program = std::min(std::max(program, 0), kHighestStoredProgram);
    chunk = std::min(std::max(chunk, 0), kHighestChunk);
    auto& flags = m_chunkFlags[std::size_t(program)];

    if (chunk == 0)
        std::fill(flags.begin() + 1, flags.begin() + PROGRAM_CHUNK_COUNT, quint8(0));
    else if (!flags[std::size_t(chunk - 1)])
        return;

    m_device.getProgramChunk(uchar(program), uchar(chunk), chunkAt(program, chunk));
    flags[std::size_t(chunk)] = 1;

    if (chunk != kLastChunk)
        return;
    const bool recalled = m_recallMark == kMarked && program == m_recallProgram;
    if (program != 0 && !recalled)
        return;
    if (recalled)
        m_recallMark = 0;
    publishCurrentProgram(program);
}

void ProgramTransfer::publishCurrentProgram(int program)
{
    g_programImage.assign(programBlock(program));
    if (g_programImage.hasValidSignature()) {
        m_device.notifyRefresh(RC_PROGRAM_LOADED, 0, 0);
    } else {
        m_device.notifyRefresh(RC_PROGRAM_BAD, g_programImage.byte(ProgramImage::signature),
                               g_programImage.byte(ProgramImage::signature + 1));
    }
}

void ProgramTransfer::onChunkWritten(int program, int chunk)
{
    if (program == m_awaitedWriteProgram && chunk == m_awaitedWriteChunk)
        m_writeAck = kMarked;
}

bool ProgramTransfer::isProgramBlockComplete(unsigned char program) const
{
    const auto& flags = m_chunkFlags[std::min<std::size_t>(program, kFlagRows - 1)];
    return std::all_of(flags.begin(), flags.begin() + PROGRAM_CHUNK_COUNT,
                       [](quint8 flag) { return flag == 1; });
}

void ProgramTransfer::clearProgramBlockFlags(unsigned char program)
{
    auto& flags = m_chunkFlags[std::min<std::size_t>(program, kFlagRows - 1)];
    std::fill(flags.begin(), flags.begin() + PROGRAM_CHUNK_COUNT, quint8(0));
}

// The busy level drops to idle however the read ends, whatever the caller
// had set.
bool ProgramTransfer::requestProgramBlock(unsigned char program)
{
    if (program > kHighestRequestedProgram)
        program = 1;
    const BusyGuard busy(m_device);
    clearProgramBlockFlags(program);
    // Requests are posted on this thread only, so a queue without room for
    // all eight now would refuse one of them: the read fails at once then
    // instead of waiting out its time for a chunk that was never asked for.
    if (m_device.queueRoom() < PROGRAM_CHUNK_COUNT)
        return false;
    m_device.requestProgram(program, 0);
    // The replies arrive as queued refreshes during the wait; a close of
    // the window ends it early.
    waitUntil(kReadWaitMs, [this, program] { return isCloseRequested() || isProgramBlockComplete(program); });
    return isProgramBlockComplete(program);
}

bool ProgramTransfer::writeProgramBlock(unsigned char program, const unsigned char* data)
{
    bool acknowledged = true;
    for (int chunk = 0; chunk < PROGRAM_CHUNK_COUNT && acknowledged; ++chunk) {
        m_writeAck = 0;
        m_awaitedWriteProgram = program;
        m_awaitedWriteChunk = chunk;
        m_device.writeProgramChunk(program, uchar(chunk), data + chunk * PROGRAM_CHUNK_SIZE);
        acknowledged = waitUntil(kWriteAckWaitMs, [this] { return m_writeAck > kAckThreshold; });
        m_writeAck = 0;
    }
    m_awaitedWriteProgram = -1;
    m_awaitedWriteChunk = -1;
    return acknowledged;
}
