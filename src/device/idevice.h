/*
 * Declares what the pages and the device model share: the refresh codes the model broadcasts, a
 * codec for the six-byte equaliser band record, the two listener interfaces and the IDEVICE model
 * interface. Pages change and read the model only through IDEVICE's set, store, get, request and
 * send calls. The model answers changes by calling notifyRefresh, which hands one code and two
 * arguments to every registered IDISPWIDGET, and each listener ignores the codes it does not
 * handle. A separate 50 ms tick reaches every listener through notifyTimeOut. editsHeldOff
 * combines two IDEVICE getters into the single test that the edit controls use.
 */
#pragma once

#include "device/devicerecords.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// ---- Refresh codes -----------------------------------------------------------------
// First argument of every refresh broadcast. Reply codes equal the command byte
// of the reply that caused them; local codes (0xe0 and up) come from the GUI.

inline constexpr int RC_STARTUP = 0x00;
inline constexpr int RC_KEEPALIVE_OK = 0x01;
inline constexpr int RC_DEVICE_INFO = 0x02;
inline constexpr int RC_LOGO_ACK = 0x12;
inline constexpr int RC_STATUS_BYTES = 0x14;
inline constexpr int RC_DEVICE_INFO_EXTRA = 0x41;
inline constexpr int RC_SETUP_BLOCK = 0xd3;
inline constexpr int RC_IR_TABLE = 0xd5;
inline constexpr int RC_RS232_TABLE = 0xd7;
inline constexpr int RC_AUX_BLOCK = 0xdb;
// The first local code. Every code from here on is raised by the GUI's own edits, so no reply from
// the processor carries these values.
inline constexpr int RC_CHANNEL_CHANGED = 0xe0;
inline constexpr int RC_PROGRAM_LOADED = 0xe1;
inline constexpr int RC_SETUP_VALUE = 0xe2;
inline constexpr int RC_PROGRAM_BAD = 0xe3;
inline constexpr int RC_SHOW_SETUP_PAGE = 0xe4;
inline constexpr int RC_BAND_CHANGED = 0xe5;
inline constexpr int RC_HPF_FREQ = 0xe6;
inline constexpr int RC_HPF_SLOPE = 0xe7;
inline constexpr int RC_LPF_FREQ = 0xe8;
inline constexpr int RC_LPF_SLOPE = 0xe9;
inline constexpr int RC_PAGE_NOTE = 0xea;
inline constexpr int RC_PAGE_SELECTED = 0xeb;
inline constexpr int RC_EQ_CHANGED = 0xec;
// The only code with a documented argument; for the others, a and b depend on the code
// (CLocalDevice, for example, passes the channel as a for the filter codes and 0 for
// RC_BAND_CHANGED).
inline constexpr int RC_SETUP_RECORD_LOADED = 0xed; // a: the SetupRecords::Record a file replaced
inline constexpr int RC_PROGRAM_CHUNK_WRITTEN = 0xf0;
inline constexpr int RC_PROGRAM_CHUNK_READ = 0xf1;
inline constexpr int RC_PROGRAM_NAME = 0xf6;
inline constexpr int RC_CURRENT_PROGRAM_COMPLETE = 0xf7;

// ---- Band record -------------------------------------------------------------------

// One equaliser band as the processor and the program image carry it (6 bytes,
// little-endian on the wire and in the image).
struct BandRecord
{
    // Both fromBytes and toBytes touch exactly this many bytes, so any buffer handed to them must
    // hold at least kSize bytes.
    static constexpr int kSize = 6;
    // Example: a bypassed low shelf has type 1 + 16 = 17. Remove the flag before comparing the
    // type with 0 to 3.
    static constexpr quint8 kBypassFlag = 16; // added to the type byte

    quint16 freq = 0; // frequency index
    // Worked values: 0 dB is 150, +3.5 dB is 185 and -15 dB is 0.
    quint16 gain = 0; // gain index, dB x 10 + 150
    quint8 q = 0; // Q index
    quint8 type = 0; // 0 peak, 1 low shelf, 2 high shelf, 3 high cut, + kBypassFlag

    // Reads six bytes in little-endian order with no null or length check. Example: in = 10 01 B4
    // 00 05 00 gives freq 0x0110 = 272, gain 0x00B4 = 180 (+3 dB), q 5 and type 0 (peak).
    static BandRecord fromBytes(const quint8* in)
    {
        BandRecord rec;
        // The shift happens after the byte has been promoted to int, so the high byte is not lost
        // before the cast back to 16 bits.
        rec.freq = quint16(in[0] | (in[1] << 8));
        rec.gain = quint16(in[2] | (in[3] << 8));
        rec.q = in[4];
        rec.type = in[5];
        return rec;
    }

    // Writes the exact inverse of fromBytes. A round trip through toBytes and fromBytes therefore
    // returns a record equal to the original.
    void toBytes(quint8* out) const
    {
        out[0] = quint8(freq);
        out[1] = quint8(freq >> 8);
        out[2] = quint8(gain);
        out[3] = quint8(gain >> 8);
        out[4] = q;
        out[5] = type;
    }

    // All four fields are compared, and type includes the bypass flag, so a record that differs
    // only in bypass compares unequal.
    friend bool operator==(const BandRecord& l, const BandRecord& r)
    {
        return l.freq == r.freq && l.gain == r.gain && l.q == r.q && l.type == r.type;
    }
    friend bool operator!=(const BandRecord& l, const BandRecord& r) { return !(l == r); }
};
// The check covers size only, confirming that the fields pack with no padding. Byte order is still
// handled by fromBytes and toBytes, not by copying the struct.
static_assert(sizeof(BandRecord) == BandRecord::kSize, "BandRecord is laid out like its 6 wire bytes");

// ---- Listener interfaces ----------------------------------------------------------------

// A page or tool bar that follows the device model. refresh receives every
// broadcast (the listener picks the codes it handles); timeOut the 50 ms tick.
// A listener that registers with IDEVICE::addDispWidget removes itself with
// IDEVICE::removeDispWidget before it is destroyed.
class IDISPWIDGET
{
public:
    // Called once per notifyRefresh for every registered listener, including for codes the
    // listener does not use, so an unhandled code should return quickly.
    virtual void refresh(int code, int a, int b) = 0;
    virtual void timeOut() = 0;

protected:
    // The destructor is protected and not virtual. Listeners cannot be deleted through this
    // interface, and the model only points to them without owning them.
    ~IDISPWIDGET() = default;
};

// Where the link's status texts go (the status line).
class ICommStatus
{
public:
    virtual void showStatus(const QString& text) = 0;

protected:
    // Like IDISPWIDGET, the sink cannot be deleted through this interface; setStatusSink only
    // hands the model a pointer.
    ~ICommStatus() = default;
};

// ---- Device model -------------------------------------------------------------------------

// The one way pages reach the processor. set... changes the image and, in the
// live model, tells the processor; store... changes the image only; get... and
// is... read the image; request... asks the processor for data; send... only
// sends. Channels: 0 microphone, 1 music, 2 subwoofer, 3 centre, 4 surround and
// effect, 5 main. The declaration order is part of the interface.
class IDEVICE
{
public:
    // Display listeners and broadcast
    virtual void addDispWidget(IDISPWIDGET* w) = 0;
    virtual void removeDispWidget(IDISPWIDGET* w) = 0;
    // Fans one broadcast out to every listener. A page's own set call can therefore come back to
    // that same page as a refresh.
    virtual void notifyRefresh(int code, int a, int b) = 0;
    virtual void notifyTimeOut() = 0;
    // The search result is passed through as a plain int.
    virtual void notifySearchDone(int result) = 0;
    virtual void setStatusSink(ICommStatus* sink) = 0;

    // Input section
    virtual void setTestGain(int value) = 0;
    virtual void setInputGain(int input, int gain) = 0;
    virtual void setInputLink(int on) = 0;
    virtual void setInputParam(int, int) = 0;
    virtual int getInputGain(int input) = 0;
    virtual uchar getInputLink() = 0;
    virtual int getInputParam(int) = 0;

    // Channel parameters, status bytes, program names
    virtual void setChannelParam9(int channel, uchar value) = 0;
    virtual void setChannelParam10(int channel, uchar value) = 0;
    virtual void setChannelParam1(int channel, uchar value) = 0;
    virtual void setChannelParam2(int channel, uchar value) = 0;
    virtual void setChannelParam3(int channel, uchar value) = 0;
    // The only channel parameter that is 32-bit; every other channel parameter is a byte.
    virtual void setChannelParam4(int channel, quint32 value) = 0;
    virtual void setStatusByte(uchar index, uchar value) = 0;
    // Program names are read and written one character at a time, by program number and position.
    virtual void setProgramNameChar(int program, int pos, char c) = 0;
    virtual char getProgramNameChar(int program, int pos) = 0;
    virtual uchar getChannelParam9(int channel) = 0;
    virtual uchar getChannelParam10(int channel) = 0;
    virtual uchar getChannelParam1(int channel) = 0;
    virtual uchar getChannelParam2(int channel) = 0;
    virtual uchar getChannelParam3(int channel) = 0;
    virtual quint32 getChannelParam4(int channel) = 0;
    virtual uchar getStatusByte(uchar index) = 0;

    // Crossover filters
    virtual void setHPFFreq(int channel, int index) = 0;
    virtual void setHPFSlope(int channel, int slope) = 0;
    virtual void setLPFFreq(int channel, int index) = 0;
    virtual void setLPFSlope(int channel, int slope) = 0;
    virtual void storeHPFFreq(int channel, int index) = 0;
    virtual void storeHPFSlope(int channel, int slope) = 0;
    virtual void storeLPFFreq(int channel, int index) = 0;
    virtual void storeLPFSlope(int channel, int slope) = 0;
    virtual int getHPFFreq(int channel) = 0;
    virtual int getHPFSlope(int channel) = 0;
    virtual int getLPFFreq(int channel) = 0;
    virtual int getLPFSlope(int channel) = 0;

    // Equaliser bands
    virtual void setBandFreq(int channel, int band, int index) = 0;
    // geq selects the gain array: 1 means the graphic equaliser's gain for that band, and any
    // other value means the parametric band gain.
    virtual void setBandGain(int channel, int band, int gain, char geq) = 0;
    virtual void storeBandGain(int channel, int band, int gain, char geq) = 0;
    virtual void storeGeqGain(int channel, int band, int gain) = 0;
    virtual void setGeqGain(int channel, int band, int gain) = 0;
    virtual void storeGeqGainNotify(int channel, int band, int gain) = 0;
    virtual void setBandQ(int channel, int band, int q) = 0;
    virtual void setBandType(int channel, int band, int type) = 0;
    // Per-band bypass is a separate value from the kBypassFlag carried inside a BandRecord's type
    // byte.
    virtual void setBandBypass(int channel, int band, int bypass) = 0;
    virtual void storeBandFreqGainQ(int channel, int band, int index, int gain, uchar q) = 0;
    virtual int getBandFreq(int channel, int band) = 0;
    virtual int getBandGain(int channel, int band) = 0;
    virtual uchar getBandQ(int channel, int band) = 0;
    virtual uchar getBandType(int channel, int band) = 0;
    virtual uchar getBandBypass(int channel, int band) = 0;
    virtual int getGeqGain(int channel, int band) = 0;
    virtual uchar getGeqMode(int channel) = 0;
    virtual void setGeqMode(int channel, int on) = 0;
    virtual uchar getEqBypass(int channel) = 0;
    virtual void setEqBypass(int channel, int on) = 0;
    // Restores a channel's bands to their default values.
    virtual void resetBands(int channel) = 0;

    virtual void setChannelParam5(int channel, uchar value) = 0;
    virtual void setChannelParam6(int channel, uchar value) = 0;
    virtual void setChannelParam7(int channel, uchar value) = 0;
    virtual void setChannelParam8(int channel, uchar value) = 0;
    virtual uchar getChannelParam5(int channel) = 0;
    virtual uchar getChannelParam6(int channel) = 0;
    virtual uchar getChannelParam7(int channel) = 0;
    virtual uchar getChannelParam8(int channel) = 0;

    // Model state
    virtual void setOnline(int on) = 0;
    virtual void setLockType(int type, const char* password) = 0;
    virtual void setDeviceAddress(int address) = 0;
    virtual void setOutputMode(int mode) = 0;
    virtual void setCurrentChannel(int channel) = 0;
    virtual void setCurrentBand(int band) = 0;
    virtual void setCurrentGeqBand(int band) = 0;
    virtual void setLink(int on) = 0;
    virtual void setDelayUnit(int unit) = 0;
    // Only the first argument is named; what the other two carry is not shown.
    virtual void setEditEnable(int on, int, int) = 0;
    virtual void setEditLock(int value) = 0;
    virtual uchar getOnline() = 0;
    virtual uchar getLockType() = 0;
    virtual uchar getDeviceAddress() = 0;
    virtual uchar getOutputMode() = 0;
    virtual uchar getCurrentChannel() = 0;
    virtual uchar getCurrentBand() = 0;
    virtual uchar getCurrentGeqBand() = 0;
    virtual uchar getLink() = 0;
    virtual uchar getDelayUnit() = 0;
    virtual uchar getEditEnable() = 0;
    virtual uchar getEditLock() = 0;

    // Presets and preset files
    virtual void setPresetName(int preset, const char* name16) = 0;
    virtual void getPresetName(int preset, char* out16) = 0;
    virtual bool isPresetUsed(int preset) = 0;
    virtual void savePreset(int preset, const char* name16) = 0;
    virtual void loadPreset(int preset) = 0;
    virtual void clearPreset(int preset) = 0;
    virtual void refreshPresets() = 0;
    virtual void spareOp1(int, int, int) = 0;
    // The path is a wide-character string; write chooses between reading and writing the file.
    virtual bool openPresetFile(const wchar_t* path, int write) = 0;
    virtual void closePresetFile() = 0;
    virtual bool readPresetFromFile(int preset) = 0;
    virtual bool writePresetToFile(int preset) = 0;
    virtual bool readAllPresetsFromFile() = 0;
    virtual bool writeAllPresetsToFile() = 0;
    virtual void getPresetRecord(int preset, int record, char* out16) = 0;
    virtual void setPresetRecord(int preset, int record, const char* in16) = 0;
    virtual void spareOp2(int) = 0;
    virtual void spareOp3(int) = 0;

    // Band records
    virtual void setBandRecord(uchar channel, uchar band, BandRecord rec) = 0;
    virtual void storeBandRecord(uchar channel, uchar band, BandRecord rec) = 0;
    virtual BandRecord getBandRecord(uchar channel, uchar band) = 0;

    // Processor commands
    virtual void sendSearch() = 0;
    virtual void sendKeepAlive() = 0;
    virtual void requestDeviceInfo() = 0;
    virtual void sendDisconnect() = 0;
    virtual void sendLock(const uchar* lock6) = 0;
    virtual void sendLogoChunk(uchar index, const uchar* data64) = 0;
    virtual void sendCode13(const uchar* data20) = 0;
    virtual void requestStatusBytes() = 0;
    virtual void sendBandRecord(uchar channel, uchar band, BandRecord rec) = 0;
    virtual void sendGeqGain(uchar channel, uchar band, int gain) = 0;
    virtual void setEqSwitch(uchar which, uchar channel, uchar value) = 0;
    virtual void setCompressorOn(uchar id, uchar value) = 0;
    virtual void sendCode29(uchar id, uchar value) = 0;
    virtual void sendCode2A(uchar id, uchar value) = 0;
    virtual void setCompressorThreshold(uchar id, uchar value) = 0;
    virtual void setCompressorRatio(uchar id, uchar value) = 0;
    virtual void sendCode2D(uchar id, uchar value) = 0;
    virtual void sendCode2E(uchar id, uchar value) = 0;
    virtual void sendCode30(uchar id, uchar value) = 0;
    virtual void sendCode31(uchar id, uchar value) = 0;
    virtual void sendCode32(uchar id, uchar value) = 0;
    virtual void sendCode33(uchar id, uchar value) = 0;
    virtual void sendCode34(uchar id, uchar value) = 0;
    virtual void setMicParam(uchar id, uchar value) = 0;
    virtual void requestDeviceInfoExtra() = 0;
    virtual void setMusicParam(uchar id, uchar value) = 0;
    virtual void setMainParam(uchar id, uchar value) = 0;
    virtual void setSurroundParam(uchar id, uchar value) = 0;
    virtual void setSubParam(uchar id, uchar value) = 0;
    virtual void setCenterParam(uchar id, uchar value) = 0;
    // A generic command: a command byte, followed by length bytes read from data.
    virtual void sendCommand(uchar cmd, uchar length, const uchar* data) = 0;
    virtual void setTheatreParam(uchar id, uchar value) = 0;

    // Setup block, auxiliary block and tables
    virtual void setSetupItem(uchar id, uchar value) = 0;
    // Expects a full 33-item block, matching getSetupItems rather than the 30 items that
    // getSetupBlock hands out.
    virtual void setSetupBlock(const uchar* block33) = 0;
    virtual void storeSetupItem(uchar id, uchar value) = 0;
    virtual void storeAuxParam(uchar index, uchar value) = 0;
    virtual void applyGainLimit(uchar item, uchar limit) = 0;
    virtual void clampBandGains() = 0;
    virtual uchar getSetupItem(uchar id) = 0;
    virtual uchar getAuxParam(uchar index) = 0;
    virtual void requestSetupBlock() = 0;
    virtual void requestAuxBlock() = 0;
    virtual void setAuxParam(uchar index, uchar value) = 0;
    virtual void setIrTable(const uchar* table) = 0;
    virtual void requestIrTable() = 0;
    virtual void setRs232Table(const uchar* table82) = 0;
    virtual void requestRs232Table() = 0;
    virtual void sendCode00() = 0;

    // Programs
    virtual void writeProgramChunk(uchar program, uchar chunk, const uchar* data64) = 0;
    // The second argument is named as ignored and carries nothing.
    virtual void requestProgram(uchar program, int ignored) = 0;
    virtual void storeProgram(uchar program, const char* name) = 0;
    virtual void recallProgram(uchar program) = 0;
    virtual void deleteProgram(uchar program) = 0;
    virtual void sendCodeF5(uchar program, const uchar* data12) = 0;
    virtual void requestProgramName(uchar program) = 0;

    // Housekeeping
    virtual uchar getReplyPending() = 0;
    virtual void setReplyPending(uchar v) = 0;
    virtual int getCounter() = 0;
    virtual void setCounter(int value) = 0;
    virtual void incrementCounter() = 0;
    virtual int decrementCounter() = 0;
    virtual void getNameRecordBytes(uchar index, QByteArray& out) = 0;
    virtual void setNameRecordBytes(uchar index, const uchar* in) = 0;
    virtual void getProgramChunk(uchar program, uchar chunk, uchar* out64) = 0;
    virtual void setProgramByte(uchar program, uchar chunk, uchar pos, uchar value) = 0;
    virtual void setLevel1(uchar v) = 0;
    virtual void setLevel2(uchar v) = 0;
    virtual void setLevel5(uchar v) = 0;
    virtual void setLevel4(uchar v) = 0;
    virtual void setLevel3(uchar v) = 0;
    virtual void setLevel6(uchar v) = 0;
    // Holds a BusyLevel value: above 2 the main window swallows input, and from 5 on no keep-alive
    // is sent. BusyGuard sets it and then returns it to idle.
    virtual int getBusy() = 0;
    virtual void setBusy(int level) = 0;
    virtual uchar getBlockReceived() = 0;
    virtual void setBlockReceived(uchar v) = 0;
    virtual uchar getLevel1() = 0;
    virtual uchar getLevel2() = 0;
    virtual uchar getLevel5() = 0;
    virtual uchar getLevel4() = 0;
    virtual uchar getLevel6() = 0;
    virtual uchar getLevel3() = 0;
    // Fills the caller's buffer and returns that same pointer, so the call can be used inside an
    // expression.
    virtual uchar* getSetupBlock(uchar* out) = 0;
    virtual uchar* getIrTable(uchar* out) = 0;
    virtual uchar* getRs232Table(uchar* out) = 0;
    virtual void setUiFlag(uchar v) = 0;
    virtual bool isChinese() = 0;
    virtual uchar* getProgramImage(uchar* out512) = 0;
    // Copies the device information into out and returns out.
    virtual DeviceInfo* getDeviceInfo(DeviceInfo* out) = 0;
    virtual void setDeviceInfoField(uchar field, uchar value) = 0;
    virtual void setCommOnline(bool on) = 0;
    virtual void resetAll() = 0;
    virtual void copyChannel(int source, int target) = 0;
    virtual void spareOp4() = 0;
    virtual void setSpareFlag(uchar v) = 0;
    virtual uchar getSpareFlag() = 0;
    // The channel that edits are mirrored to while link is on.
    virtual int getLinkedChannel(int channel) = 0;
    virtual void closeDevice() = 0;
    // All 33 setup items, 30 to 32 included (getSetupBlock hands out 0 to 29).
    virtual uchar* getSetupItems(uchar* out33) = 0;
    // How many more packets the link would take now (PACKET_QUEUE_LIMIT
    // when nothing waits): a run of requests that does not fit would lose
    // some of them.
    virtual int queueRoom() = 0;

    // Unlike the listener interfaces, IDEVICE has a virtual destructor, so an owner holding only
    // an IDEVICE pointer can delete the model.
    virtual ~IDEVICE() = default;
};

// Edits are held off while the model's edit control is on and not unlocked:
// the controls that follow it are disabled then.
inline bool editsHeldOff(IDEVICE& device)
{
    // Example: edit enable 1 with lock 0 holds edits off. Edit enable 1 with any nonzero lock, or
    // edit enable 0, lets edits through.
    return device.getEditEnable() > 0 && device.getEditLock() == 0;
}
