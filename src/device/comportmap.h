#pragma once

#include <QString>

// Serial port numbers are the Windows-style COM numbers the rest of the
// program uses (1 to 100; 0 means "no port"). On Linux each number stands for
// one device node, by a fixed table:
//
//   COM1  - COM4    /dev/ttyS0   - /dev/ttyS3     built-in ports
//   COM5  - COM36   /dev/ttyUSB0 - /dev/ttyUSB31  USB serial adapters
//   COM37 - COM68   /dev/ttyACM0 - /dev/ttyACM31  USB CDC devices
//   COM69 - COM100  /dev/ttyS4   - /dev/ttyS35    further built-in/PCI ports
//
// Any other number has no device. When VELMORA_COM_DIR names a folder, COMn
// is instead the entry "COMn" in that folder (usually a symlink), which lets
// tests and unusual set-ups choose the device of every number.
namespace ComPortMap {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 100;

// The device of portNumber by the fixed table; empty when there is none.
QString fixedDevicePath(int portNumber);

// The device to open for portNumber, honouring VELMORA_COM_DIR (read on every
// call, so a change takes effect at the next open); empty when there is none.
QString devicePath(int portNumber);

} // namespace ComPortMap
