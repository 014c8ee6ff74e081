#include "device/winserialport.h"

#include "device/comportmap.h"
#include "device/serialdevice_posix.h"

#include <QFile>

void CWinSerialPort::setPort(int portNumber)
{
    if (portNumber == m_portNumber)
        return;
    m_portNumber = portNumber;
    if (isOpen()) {
        close();
        open(); // a failure leaves the port closed, which is all callers look at
    }
}

int CWinSerialPort::getPort()
{
    return m_portNumber;
}

bool CWinSerialPort::open()
{
    if (isOpen())
        return true;
    const QString path = ComPortMap::devicePath(m_portNumber);
    if (path.isEmpty())
        return false;
    const int fd = SerialDevice::openDevice(QFile::encodeName(path).constData());
    if (fd < 0)
        return false;
    SerialDevice::applyLineSettings(fd);
    int closed = -1;
    if (!m_handle.compare_exchange_strong(closed, fd))
        SerialDevice::closeDevice(fd); // another thread opened it meanwhile
    return isOpen();
}

void CWinSerialPort::close()
{
    SerialDevice::closeDevice(m_handle.exchange(-1));
}

bool CWinSerialPort::writeByte(unsigned char byte)
{
    const int fd = m_handle;
    if (fd < 0)
        return false;
    if (SerialDevice::writeOne(fd, byte))
        return true;
    closeAfterFailure(fd);
    return false;
}

bool CWinSerialPort::readByte(unsigned char* out)
{
    const int fd = m_handle;
    if (fd < 0)
        return false;
    const int queued = SerialDevice::queuedBytes(fd);
    if (queued == 0)
        return false;
    if (queued > 0) {
        const SerialDevice::ReadResult result = SerialDevice::readOne(fd, out);
        if (result == SerialDevice::ReadResult::Byte)
            return true;
        if (result == SerialDevice::ReadResult::Nothing)
            return false;
    }
    closeAfterFailure(fd);
    return false;
}

bool CWinSerialPort::spareOp(int)
{
    return false;
}

bool CWinSerialPort::isOpen()
{
    return m_handle >= 0;
}

void CWinSerialPort::flushInput()
{
    unsigned char discarded = 0;
    while (readByte(&discarded)) { }
}

bool CWinSerialPort::waitReadable(int timeoutMs)
{
    const int fd = m_handle;
    if (fd < 0)
        return false;
    const bool ready = SerialDevice::waitReadable(fd, timeoutMs);
    // Another thread may have closed the port during the wait; what its old
    // descriptor reported then says nothing about this port.
    return ready && m_handle == fd;
}

void CWinSerialPort::closeAfterFailure(int fd)
{
    // Only if the handle is still the failed one: the GUI thread may already
    // have closed and reopened the port.
    int failed = fd;
    if (m_handle.compare_exchange_strong(failed, -1))
        SerialDevice::closeDevice(fd);
}
