#pragma once

// Thin layer over the operating system's serial calls (POSIX termios), so
// that nothing else in the program deals with descriptors, ioctls or termios.
// A device is an int descriptor; -1 means "none".
namespace SerialDevice {

// Opens path for reading and writing, non-blocking, without becoming its
// controlling terminal, and takes it exclusively (a second opener fails, even
// with root rights). Returns -1 when the device is missing, not a terminal or
// already in use.
int openDevice(const char* path);

// Raw 8-bit line: 38400 baud, 8 data bits, no parity, one stop bit, modem
// lines ignored, no hardware or software flow control, no character
// translation (0x11 and 0x13 are data here). Results are not checked: a device
// that refuses a setting still works with what it has.
void applyLineSettings(int fd);

// Releases the exclusive claim and closes the descriptor.
void closeDevice(int fd);

// Writes one byte. A full output buffer is waited out (up to one second);
// any other error, or a device that hung up, fails.
bool writeOne(int fd, unsigned char byte);

// Number of received bytes waiting; 0 when none; -1 when the device has
// failed or hung up (which must not look like an idle line).
int queuedBytes(int fd);

// Waits up to timeoutMs (never longer) until a byte can be read or the device
// has failed or hung up; false when neither happened in time.
bool waitReadable(int fd, int timeoutMs);

enum class ReadResult { Byte, Nothing, Failed };

// Reads one byte that queuedBytes() reported. Nothing when another reader
// took it first; Failed only when the device itself fails.
ReadResult readOne(int fd, unsigned char* out);

} // namespace SerialDevice
