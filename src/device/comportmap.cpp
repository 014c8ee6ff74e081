/*
 * Turns a COM number into a device path: devicePath rejects numbers outside 1 to 100, then takes
 * the "COMn" entry of the folder named by VELMORA_COM_DIR, or, when that is unset or empty, the
 * first row of the fixed range table containing the number.
 */
#include "device/comportmap.h"

#include <QDir>

namespace ComPortMap {

namespace {

struct PortRange
{
    int firstPort;
    int lastPort;
    const char* deviceStem;
    int firstDeviceIndex;
};

constexpr PortRange kRanges[] = {
    {1, 4, "/dev/ttyS", 0},
    {5, 36, "/dev/ttyUSB", 0},
    {37, 68, "/dev/ttyACM", 0},
    {69, 100, "/dev/ttyS", 4},
};

} // namespace

QString fixedDevicePath(int portNumber)
{
    for (const PortRange& range : kRanges) {
        if (portNumber >= range.firstPort && portNumber <= range.lastPort)
            return QLatin1String(range.deviceStem)
                + QString::number(range.firstDeviceIndex + portNumber - range.firstPort);
    }
    return QString();
}

QString devicePath(int portNumber)
{
    if (portNumber < kFirstPort || portNumber > kLastPort)
        return QString();
    const QString comDir = qEnvironmentVariable("VELMORA_COM_DIR");
    if (comDir.isEmpty())
        return fixedDevicePath(portNumber);
    return QDir(comDir).filePath(QStringLiteral("COM%1").arg(portNumber));
}

} // namespace ComPortMap
