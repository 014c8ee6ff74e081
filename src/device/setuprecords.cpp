/*
 * Describes the two code tables and builds their defaults. Each table's kind holds its size, a
 * name for each key byte, its title, its file filter and extension, one held byte and code, and
 * the device calls that send, request and fetch it. The constructor pairs each kind with its
 * defaults. The device setup record in use is a pointer that a page lends and withdraws, with a
 * built-in record behind it.
 */
#include "device/setuprecords.h"

#include "device/devicerecords.h"
#include "device/idevice.h"

#include <QCoreApplication>

namespace {

// ---- Message names -----------------------------------------------------------------
// Most names begin with a blank, as they are run together in a message.

constexpr BilingualText kMusicVolInc{" Music Vol Inc", " 音乐音量加"};
constexpr BilingualText kMusicVolDec{" Music Vol Dec", " 音乐音量减"};
constexpr BilingualText kMicVolInc{" Mic Vol Inc", " 麦克风音量加"};
constexpr BilingualText kMicVolDec{" Mic Vol Dec", " 麦克风音量减"};
constexpr BilingualText kEffectVolInc{" Effect Vol Inc", " 效果音量加"};
constexpr BilingualText kEffectVolDec{" Effect Vol Dec", " 效果音量减"};
constexpr BilingualText kSubVolInc{" Sub Vol Inc", " 超低音音量加"};
constexpr BilingualText kSubVolDec{" Sub Vol Dec", " 超低音音量减"};
constexpr BilingualText kCentVolInc{" Cent Vol Inc", " 中置音量加"};
constexpr BilingualText kCentVolDec{" Cent Vol Dec", " 中置音量减"};
constexpr BilingualText kFbc{" FBC", " FBC"};
constexpr BilingualText kRisingTone{" Rising tone", " 升调"};
constexpr BilingualText kFallingTone{" falling tone", " 降调"};
constexpr BilingualText kBgm{" BGM", " BGM"};
constexpr BilingualText kDvd{" DVD", " DVD"};
constexpr BilingualText kAux{" AUX", " AUX"};

// Bytes 23 to 52 carry the same keys, in the same order, in both tables:
// pitch steps, pitch reset, user programs and preset programs.
const QList<CodeName> kProgramKeyNames = {
    {23, {" b7", " b7"}},
    {24, {" b6", " b6"}},
    {25, {" b5", " b5"}},
    {26, {" b4", " b4"}},
    {27, {" b3", " b3"}},
    {28, {" b2", " b2"}},
    {29, {" b1", " b1"}},
    {30, {" Pitch Reset", " 变调复位"}},
    {31, {" #1", " #1"}},
    {32, {" #2", " #2"}},
    {33, {" #3", " #3"}},
    {34, {" #4", " #4"}},
    {35, {" #5", " #5"}},
    {36, {" #6", " #6"}},
    {37, {" #7", " #7"}},
    {38, {" user 1", " 用户程式1"}},
    {39, {" user 2", " 用户程式2"}},
    {40, {" user 3", " 用户程式3"}},
    {41, {" user 4", " 用户程式4"}},
    {42, {" user 5", " 用户程式5"}},
    {43, {" user 6", " 用户程式6"}},
    {44, {" user 7", " 用户程式7"}},
    {45, {" user 8", " 用户程式8"}},
    {46, {" user 9", " 用户程式9"}},
    {47, {" user10", " 用户程式10"}},
    {48, {" Preset 1", " 预置程式1"}},
    {49, {" Preset 2", " 预置程式2"}},
    {50, {" Preset 3", " 预置程式3"}},
    {51, {" Preset 4", " 预置程式4"}},
    {52, {" Preset 5", " 预置程式5"}},
};

// The entries are not in byte order and are kept as listed. The shared bytes 23 to 52 are appended
// last. Byte 0, the user code, and bytes 53 to 63 have no entry, so they carry no key name.
QList<CodeName> irKeyNames()
{
    return QList<CodeName>{
               {1, kMusicVolInc},
               {11, {"Balance Inc", "平衡加"}},
               {12, {"Balance Dec", "平衡减"}},
               {14, {"Preset/User", "预置/用户"}},
               {20, {"0/30", "0/30"}},
               {21, {"10+", "10+"}},
               {22, {"20+", "20+"}},
               {2, kMusicVolDec},
               {3, kMicVolInc},
               {4, kMicVolDec},
               {7, kSubVolInc},
               {8, kSubVolDec},
               {9, kCentVolInc},
               {10, kCentVolDec},
               {5, kEffectVolInc},
               {6, kEffectVolDec},
               {18, kDvd},
               {17, kBgm},
               {19, kAux},
               {13, kFbc},
               {15, kRisingTone},
               {16, kFallingTone},
           }
    + kProgramKeyNames;
}

// The three lists name each byte from 7 to 81 exactly once, which makes 75 functions. Bytes 0 to 6
// (start, end and return bytes) have no name. Byte 63 comes last in the list even though its
// number falls between 62 and 64.
QList<CodeName> rs232CommandNames()
{
    return QList<CodeName>{
               {7, kMusicVolInc},   {8, kMusicVolDec},   {9, kMicVolInc},   {10, kMicVolDec},
               {13, kSubVolInc},    {14, kSubVolDec},    {15, kCentVolInc}, {16, kCentVolDec},
               {11, kEffectVolInc}, {12, kEffectVolDec}, {21, kDvd},        {20, kBgm},
               {22, kAux},          {17, kFbc},          {18, kRisingTone}, {19, kFallingTone},
           }
    + kProgramKeyNames
        + QList<CodeName>{
            {53, {" Mic1 Vol Inc", " 话筒1音量加"}},   {54, {" Mic1 Vol Dec", " 话筒1音量减"}},
            {55, {" Mic2 Vol Inc", " 话筒2音量加"}},   {56, {" Mic2 Vol Dec", " 话筒2音量减"}},
            {57, {" Mic3 Vol Inc", " 话筒3音量加"}},   {58, {" Mic3 Vol Dec", " 话筒3音量减"}},
            {59, {" Mic4 Vol Inc", " 话筒4音量加"}},   {60, {" Mic4 Vol Dec", " 话筒4音量减"}},
            {61, {" Mic5 Vol Inc", " 话筒5音量加"}},   {62, {" Mic5 Vol Dec", " 话筒5音量减"}},
            {64, {" Echo Vol Inc", " 回声音量加"}},    {65, {" Echo Vol Dec", " 回声音量减"}},
            {66, {" Rev Vol Inc", " 混响音量加"}},     {67, {" Rev Vol Dec", " 混响音量减"}},
            {68, {" Master Vol Inc", " 主音量加"}},    {69, {" Master Vol Dec", " 主音量减"}},
            {70, {" L_Delay Inc", " 主左延时加"}},     {71, {" L_Delay Dec", " 主左延时减"}},
            {72, {" R_Delay Inc", " 主右延时加"}},     {73, {" R_Delay Dec", " 主右延时减"}},
            {74, {" Cent Delay Inc", " 中置延时加"}},  {75, {" Cent Delay Dec", " 中置延时减"}},
            {76, {" Sub Delay Inc", " 超低延时加"}},   {77, {" Sub Delay Dec", " 超低延时减"}},
            {78, {" REC_L Vol Inc", " 录音左音量加"}}, {79, {" REC_L Vol Dec", " 录音左音量减"}},
            {80, {" REC_R Vol Inc", " 录音右音量加"}}, {81, {" REC_R Vol Dec", " 录音右音量减"}},
            {63, {" Read Mic Vol", " 读麦克风音量"}},
        };
}

// ---- The two tables ----------------------------------------------------------------

// The serial command table keeps "Read Mic Vol" at 0x80 whatever it held.
constexpr int kReadMicVolByte = 63;
// This code goes into the serial kind together with kReadMicVolByte; the remote kind passes -1 and
// 0 in those two places.
constexpr quint8 kReadMicVolCode = 0x80;

const CodeTableKind& irKind()
{
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid until exit. The file filter is only marked for translation under the FormSystemSetup
    // context here, so its text is translated where it is used.
    static const CodeTableKind kind{
        IR_TABLE_SIZE,
        irKeyNames(),
        {"Remote Control", "红外控制"},
        QT_TRANSLATE_NOOP("FormSystemSetup", "REMOTE CONTROL Files (*.kcf)"),
        "kcf",
        -1,
        0,
        &IDEVICE::setIrTable,
        &IDEVICE::requestIrTable,
        &IDEVICE::getIrTable,
    };
    return kind;
}

// Its repeated-code warning shares the remote table's English title.
const CodeTableKind& rs232Kind()
{
    // The fields are in the same order as the remote kind's, but with the serial size, names,
    // extension and device calls, and with the held byte set.
    static const CodeTableKind kind{
        RS232_TABLE_SIZE,
        rs232CommandNames(),
        {"Remote Control", "扩展RS232控制"},
        QT_TRANSLATE_NOOP("FormSystemSetup", "rs232 Files (*.ks2)"),
        "ks2",
        kReadMicVolByte,
        kReadMicVolCode,
        &IDEVICE::setRs232Table,
        &IDEVICE::requestRs232Table,
        &IDEVICE::getRs232Table,
    };
    return kind;
}

// Byte k = k, but the BGM key (byte 14) has its own code.
QByteArray irDefaults()
{
    // A remote table must be longer than 15 bytes, because byte 14 is written after the loop.
    QByteArray table(IR_TABLE_SIZE, '\0');
    // With byte k holding code k, byte 0 (the user code) starts at 0 and byte 5 at 0x05.
    for (int k = 0; k < IR_TABLE_SIZE; ++k)
        table[k] = char(k);
    // This is set after the loop, so it replaces the code 14 the loop wrote there.
    table[14] = char(0xA6);
    return table;
}

// Start bytes 99 AA BB, end bytes 55 66 77, return byte FA; the n-th
// function has code n, but BGM (byte 20) has its own code.
QByteArray rs232Defaults()
{
    QByteArray table = QByteArray::fromHex("99AABB556677FA");
    // The bytes added by resize are not initialised; the loop below overwrites every one of them,
    // from byte 7 to the end.
    table.resize(RS232_TABLE_SIZE);
    // With a code of j - 6, byte 7 gets code 1, byte 22 gets 16 and byte 81 gets 75.
    for (int j = 7; j < RS232_TABLE_SIZE; ++j)
        table[j] = char(j - 6);
    // Byte 20 is BGM in the serial names; this replaces the code 14 the loop gave it.
    table[20] = char(0xA6);
    return table;
}

} // namespace

// No record is lent yet, so deviceSetup() returns the built-in default record until a page offers
// or uses one of its own.
SetupRecords::SetupRecords()
    : irTable(irKind(), irDefaults())
    , rs232Table(rs232Kind(), rs232Defaults())
{ }

// The first record offered wins and later offers are ignored, while useDeviceSetup() replaces the
// record whatever is in use.
void SetupRecords::offerDeviceSetup(DeviceSetupRecord& record)
{
    if (!m_deviceSetupInUse)
        m_deviceSetupInUse = &record;
}

// Withdrawing a record that is not in use changes nothing. Withdrawing the one in use falls back
// to the defaults, not to another page's record, until a page offers or uses one again.
void SetupRecords::withdrawDeviceSetup(const DeviceSetupRecord& record)
{
    if (isDeviceSetupInUse(record))
        m_deviceSetupInUse = nullptr;
}
