#pragma once

#include <QtGlobal>

// The processor's command bytes. A reply carries the command byte of its
// request; reply codes of the refresh broadcast are taken from the same table.

inline constexpr quint8 CMD_CODE_00 = 0x00;
inline constexpr quint8 CMD_SEARCH = 0x01;
inline constexpr quint8 CMD_DEVICE_INFO = 0x02;
inline constexpr quint8 CMD_DISCONNECT = 0x03;
inline constexpr quint8 CMD_KEEPALIVE = 0x05;
inline constexpr quint8 CMD_LOCK = 0x10;
inline constexpr quint8 CMD_LOGO_CHUNK = 0x12;
inline constexpr quint8 CMD_CODE_13 = 0x13;
inline constexpr quint8 CMD_READ_STATUS_BYTES = 0x14;
inline constexpr quint8 CMD_EQ_BAND = 0x20;
inline constexpr quint8 CMD_EQ_SWITCH = 0x21;
inline constexpr quint8 CMD_GEQ_GAIN = 0x22;
inline constexpr quint8 CMD_COMP_ON = 0x28;
inline constexpr quint8 CMD_CODE_29 = 0x29;
inline constexpr quint8 CMD_CODE_2A = 0x2a;
inline constexpr quint8 CMD_COMP_THRESHOLD = 0x2b;
inline constexpr quint8 CMD_COMP_RATIO = 0x2c;
inline constexpr quint8 CMD_CODE_2D = 0x2d;
inline constexpr quint8 CMD_CODE_2E = 0x2e;
inline constexpr quint8 CMD_CODE_30 = 0x30;
inline constexpr quint8 CMD_CODE_31 = 0x31;
inline constexpr quint8 CMD_CODE_32 = 0x32;
inline constexpr quint8 CMD_CODE_33 = 0x33;
inline constexpr quint8 CMD_CODE_34 = 0x34;
inline constexpr quint8 CMD_MIC_PARAM = 0x40;
inline constexpr quint8 CMD_DEVICE_INFO_EXTRA = 0x41;
inline constexpr quint8 CMD_MUSIC_PARAM = 0x70;
inline constexpr quint8 CMD_MAIN_PARAM = 0x80;
inline constexpr quint8 CMD_SURROUND_PARAM = 0x90;
inline constexpr quint8 CMD_SUB_PARAM = 0xb0;
inline constexpr quint8 CMD_CENTER_PARAM = 0xc0;
inline constexpr quint8 CMD_THEATRE_PARAM = 0xd0;
inline constexpr quint8 CMD_SETUP_ITEM = 0xd1;
inline constexpr quint8 CMD_SETUP_BLOCK = 0xd2;
inline constexpr quint8 CMD_READ_SETUP_BLOCK = 0xd3;
inline constexpr quint8 CMD_IR_TABLE = 0xd4;
inline constexpr quint8 CMD_READ_IR_TABLE = 0xd5;
inline constexpr quint8 CMD_RS232_TABLE = 0xd6;
inline constexpr quint8 CMD_READ_RS232_TABLE = 0xd7;
inline constexpr quint8 CMD_AUX_PARAM = 0xd9;
inline constexpr quint8 CMD_READ_AUX_BLOCK = 0xdb;
inline constexpr quint8 CMD_WRITE_PROGRAM_CHUNK = 0xf0;
inline constexpr quint8 CMD_READ_PROGRAM_CHUNK = 0xf1;
inline constexpr quint8 CMD_STORE_PROGRAM = 0xf2;
inline constexpr quint8 CMD_RECALL_PROGRAM = 0xf3;
inline constexpr quint8 CMD_DELETE_PROGRAM = 0xf4;
inline constexpr quint8 CMD_CODE_F5 = 0xf5;
inline constexpr quint8 CMD_READ_PROGRAM_NAME = 0xf6;

// Address byte of the commands that must reach any processor on the line.
inline constexpr quint8 BROADCAST_ADDRESS = 1;

// How one command travels: the command byte, the reply data bytes the parser
// keeps (0 for a bare acknowledgement), the reply time-out and how often the
// engine tries to write the frame.
struct CommandSpec
{
    quint8 cmd;
    quint8 replyLength;
    quint16 timeoutMs;
    quint8 attempts;
};
