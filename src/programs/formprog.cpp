#include "programs/formprog.h"

#include "app/velmora.h"
#include "device/protocol.h"
#include "programs/programimage.h"
#include "shell/closerequest.h"
#include "shell/waitms.h"
#include "ui_formprog.h"

#include <algorithm>
#include <cstring>

FormProg::FormProg(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::FormProg)
{
    m_ui->setupUi(this);
    device().addDispWidget(this);
    connect(this, &FormProg::notifyRefresh, this, &FormProg::onRefresh);
    connect(this, &FormProg::notifyTimeOut, this, &FormProg::onTimeOut);
}

FormProg::~FormProg()
{
    device().removeDispWidget(this);
}

void FormProg::refresh(int code, int a, int b)
{
    emit notifyRefresh(code, a, b);
}

void FormProg::timeOut()
{
    emit notifyTimeOut();
}

void FormProg::onTimeOut() {}

void FormProg::onRefresh(int code, int a, int b)
{
    switch (code) {
    case RC_PROGRAM_CHUNK_READ:
        onChunkRead(a, b);
        break;
    case RC_PROGRAM_CHUNK_WRITTEN:
        onChunkWritten(a, b);
        break;
    case RC_PROGRAM_NAME:
        g_pTop->m_replyMark = kMarked;
        break;
    default:
        break;
    }
}

quint8* FormProg::chunkAt(int program, int chunk)
{
    return m_blocks.data() + (program * PROGRAM_CHUNK_COUNT + chunk) * PROGRAM_CHUNK_SIZE;
}

const quint8* FormProg::programBlock(int program) const
{
    return m_blocks.data() + qBound(0, program, kHighestStoredProgram) * PROGRAM_IMAGE_SIZE;
}

// A block request asks for chunks 0 to 7 in this order and the link hands the
// replies back in the order of the requests. So chunk 0 starts the replies of
// one request, and a later chunk counts only right after its predecessor of
// the same request: a lost chunk, or the late replies of an abandoned earlier
// request, can never complete the block of this one.
void FormProg::onChunkRead(int program, int chunk)
{
    program = std::min(std::max(program, 0), kHighestStoredProgram);
    chunk = std::min(std::max(chunk, 0), kHighestChunk);
    auto& flags = m_chunkFlags[std::size_t(program)];

    if (chunk == 0)
        std::fill(flags.begin() + 1, flags.begin() + PROGRAM_CHUNK_COUNT, quint8(0));
    else if (!flags[std::size_t(chunk - 1)])
        return;

    device().getProgramChunk(uchar(program), uchar(chunk), chunkAt(program, chunk));
    flags[std::size_t(chunk)] = 1;

    if (chunk != kLastChunk || (program != 0 && m_recallMark != kMarked))
        return;
    m_recallMark = 0;
    publishCurrentProgram(program);
}

void FormProg::publishCurrentProgram(int program)
{
    g_programImage.assign(programBlock(program));
    if (g_programImage.hasValidSignature()) {
        device().notifyRefresh(RC_PROGRAM_LOADED, 0, 0);
    } else {
        device().notifyRefresh(RC_PROGRAM_BAD, g_programImage.byte(ProgramImage::signature),
                               g_programImage.byte(ProgramImage::signature + 1));
    }
}

void FormProg::onChunkWritten(int program, int chunk)
{
    if (program == m_awaitedWriteProgram && chunk == m_awaitedWriteChunk)
        m_writeAck = kMarked;
}

bool FormProg::isProgramBlockComplete(unsigned char program) const
{
    const auto& flags = m_chunkFlags[std::min<std::size_t>(program, kFlagRows - 1)];
    return std::all_of(flags.begin(), flags.begin() + PROGRAM_CHUNK_COUNT,
                       [](quint8 flag) { return flag == 1; });
}

void FormProg::clearProgramBlockFlags(unsigned char program)
{
    auto& flags = m_chunkFlags[std::min<std::size_t>(program, kFlagRows - 1)];
    std::fill(flags.begin(), flags.begin() + PROGRAM_CHUNK_COUNT, quint8(0));
}

bool FormProg::requestProgramBlock(unsigned char program)
{
    if (program > kHighestRequestedProgram)
        program = 1;
    device().setBusy(100);
    clearProgramBlockFlags(program);
    // Requests are posted on this thread only, so a queue without room for
    // all eight now would refuse one of them: the read fails at once then
    // instead of waiting out its time for a chunk that was never asked for.
    CProtocol* engine = g_pTop ? g_pTop->m_protocol : nullptr;
    if (engine && engine->queueCount() > PACKET_QUEUE_LIMIT - PROGRAM_CHUNK_COUNT) {
        device().setBusy(0);
        return false;
    }
    device().requestProgram(program, 0);
    // The replies arrive as queued refreshes during the waits.
    for (int cycle = 0; cycle < kReadCycles && !isCloseRequested(); ++cycle) {
        waitMs(5);
        const bool complete = isProgramBlockComplete(program);
        waitMs(50);
        if (complete)
            break;
    }
    device().setBusy(0);
    return isProgramBlockComplete(program);
}

bool FormProg::writeProgramBlock(unsigned char program, const unsigned char* data)
{
    bool acknowledged = true;
    for (int chunk = 0; chunk < PROGRAM_CHUNK_COUNT && acknowledged; ++chunk) {
        m_writeAck = 0;
        m_awaitedWriteProgram = program;
        m_awaitedWriteChunk = chunk;
        device().writeProgramChunk(program, uchar(chunk), data + chunk * PROGRAM_CHUNK_SIZE);
        for (int cycle = 0; cycle < kWriteCycles && m_writeAck <= kAckThreshold; ++cycle)
            waitMs(5);
        acknowledged = m_writeAck > kAckThreshold;
        m_writeAck = 0;
    }
    m_awaitedWriteProgram = -1;
    m_awaitedWriteChunk = -1;
    return acknowledged;
}
