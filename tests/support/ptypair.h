#pragma once

// Test stand-ins for a serial cable, built on Linux pseudo-terminals.
//
// PtyPair: one pseudo-terminal. The code under test opens slavePath() like a
// serial device; the test (or a fake processor) plays the far end of the
// cable through the master side. The pair keeps a slave descriptor of its own
// open, so the far end never sees a hang-up just because the application
// closed and reopened its port, and the line is raw from the start (no echo,
// no newline translation), as on a real serial cable. hangUp() closes the
// master: the slave side then behaves like an unplugged adapter, and its path
// stays gone (no other pair gets the number) for as long as the pair lives.
//
// ComDir: a temporary folder published as VELMORA_COM_DIR while the object
// lives; link(n, target) makes COMn in it point at a device path, so that
// serial port number n opens that device. The previous value of the variable
// is restored on destruction.
//
// Typical use:
//     PtyPair pty;
//     ComDir comDir;
//     comDir.link(5, pty.slavePath());   // COM5 is now this pseudo-terminal
//     ...
//     pty.writeToSlaveSide("\x44\x55");  // bytes the port will read
//     QByteArray sent = pty.readFromSlaveSide(1000);

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // False when the pseudo-terminal could not be created; errorString() says why.
    bool isValid() const { return m_masterFd >= 0; }
    QString errorString() const { return m_error; }

    // Device path of the slave side, e.g. /dev/pts/7.
    QString slavePath() const { return m_slavePath; }

    // Non-blocking master descriptor (-1 after hangUp), for callers that want
    // to poll() it themselves.
    int masterFd() const { return m_masterFd; }

    // Sends bytes towards the device under test (they become readable on the
    // slave side). Waits up to one second for room; false when not all of
    // them could be written.
    bool writeToSlaveSide(const QByteArray& bytes);

    // Bytes that the device under test wrote: waits up to timeoutMs for the
    // first byte, then returns it together with everything else already
    // waiting. Empty on time-out.
    QByteArray readFromSlaveSide(int timeoutMs);

    // Collects exactly count bytes, or fewer when timeoutMs runs out first.
    QByteArray readBytesFromSlaveSide(int count, int timeoutMs);

    // Closes the master: the slave side is hung up, like an unplugged
    // adapter, and its path no longer opens. Further writes and reads fail.
    void hangUp();

private:
    int m_masterFd = -1;
    int m_slaveKeepAliveFd = -1;
    QString m_slavePath;
    QString m_error;
};

class ComDir
{
public:
    ComDir();
    ~ComDir();
    ComDir(const ComDir&) = delete;
    ComDir& operator=(const ComDir&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

    // Points COM<com> at target (replacing an existing link); false on failure.
    bool link(int com, const QString& target);
    // Removes COM<com>; false when there was none.
    bool unlink(int com);

private:
    QTemporaryDir m_dir;
    bool m_hadOldValue = false;
    QByteArray m_oldValue;
};
