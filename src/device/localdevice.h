/*
 * Declares a parameter image that implements IDEVICE with memory the object owns: fixed-size
 * arrays for channels, programs, program names, name records, the setup and auxiliary blocks, the
 * IR and RS-232 tables and the status bytes, plus single-byte model-state fields. Public setters,
 * store operations and getters read and write these members. Private helpers turn channel, band,
 * program, chunk, position and record indexes into pointers into the matching array, and template
 * and pointer-to-member helpers let one routine serve many fields and linked channels. Listeners
 * go through a DispWidgetList member and presets through a PresetStore member.
 */
#pragma once

#include "device/devicerecords.h"
#include "device/dispwidgetlist.h"
#include "device/idevice.h"
#include "device/presetstore.h"

#include <memory>

// A forward declaration is enough because QFile appears only inside std::unique_ptr. The class
// therefore declares its destructor and defines it elsewhere, where QFile is a complete type,
// since unique_ptr needs the full type wherever it is destroyed.
class QFile;

// The parameter image: an in-memory copy of the processor's state, the one
// list of display listeners, and the refresh and tick broadcasts. It does no
// input or output: set... and store... change memory, command operations do
// nothing. The live model is built on it and overrides only what a live
// processor changes; an operation here that calls another virtual one would
// reach the live model's version, so calls that must stay in the image name
// CLocalDevice.
//
// Indexes that reach the image from the processor, a file or a program image
// are checked where they address the image: a channel, band, program, chunk,
// position, status byte, record or preset outside its range is refused (reads
// give 0 or blanks) unless a clamp is part of the operation's contract.
class CLocalDevice : public IDEVICE
{
public:
    // This sizes m_channels, so valid channel indexes run from 0 to 5.
    static constexpr int kChannelCount = 6;
    static constexpr int kProgramAreaSize = 30000;
    // Integer division counts only whole program images. For example, an image of 512 bytes would
    // give 58 programs and leave 304 bytes of the area unused.
    static constexpr int kProgramsInArea = kProgramAreaSize / PROGRAM_IMAGE_SIZE;
    // m_nameRecords is one flat array of 41 records of 20 bytes each, 820 bytes in all, so record
    // i starts at byte i * 20.
    static constexpr int kNameRecordCount = 41;
    static constexpr int kNameRecordStride = 20;
    // m_programNames holds 51 rows of 30 bytes each. The program index picks the row and the
    // position picks the byte inside it.
    static constexpr int kProgramNameCount = 51;
    static constexpr int kProgramNameStride = 30;
    static constexpr int kProgramNameLastPos = 20;
    static constexpr int kLevelCount = 6;
    // The preset name buffer is tied to the store's record size, so a name fits exactly one
    // PresetStore record.
    static constexpr int kPresetNameSize = PresetStore::kRecordSize;

    CLocalDevice();
    ~CLocalDevice() override;

    // The unique_ptr member already makes an implicit copy impossible. Deleting both operations
    // states this at the interface and keeps one object from sharing a listener list with another.
    CLocalDevice(const CLocalDevice&) = delete;
    CLocalDevice& operator=(const CLocalDevice&) = delete;

    // Display listeners and broadcast
    void addDispWidget(IDISPWIDGET* w) override;
    // Listeners are held by raw pointer, so a widget that goes away must be removed first or a
    // later broadcast would reach it.
    void removeDispWidget(IDISPWIDGET* w) override;
    void notifyRefresh(int code, int a, int b) override;
    void notifyTimeOut() override;
    void notifySearchDone(int result) override;
    void setStatusSink(ICommStatus* sink) override;

    // Input section
    void setTestGain(int value) override;
    void setInputGain(int input, int gain) override;
    void setInputLink(int on) override;
    void setInputParam(int, int) override;
    int getInputGain(int input) override;
    uchar getInputLink() override;
    int getInputParam(int) override;

    // Channel parameters, status bytes, program names
    void setChannelParam9(int channel, uchar value) override;
    void setChannelParam10(int channel, uchar value) override;
    void setChannelParam1(int channel, uchar value) override;
    void setChannelParam2(int channel, uchar value) override;
    void setChannelParam3(int channel, uchar value) override;
    // Unlike its siblings, parameter 4 is a 32-bit value with its own setter and getter pair
    // rather than a single byte.
    void setChannelParam4(int channel, quint32 value) override;
    void setStatusByte(uchar index, uchar value) override;
    void setProgramNameChar(int program, int pos, char c) override;
    char getProgramNameChar(int program, int pos) override;
    uchar getChannelParam9(int channel) override;
    uchar getChannelParam10(int channel) override;
    uchar getChannelParam1(int channel) override;
    uchar getChannelParam2(int channel) override;
    uchar getChannelParam3(int channel) override;
    quint32 getChannelParam4(int channel) override;
    uchar getStatusByte(uchar index) override;

    // Crossover filters
    void setHPFFreq(int channel, int index) override;
    void setHPFSlope(int channel, int slope) override;
    void setLPFFreq(int channel, int index) override;
    void setLPFSlope(int channel, int slope) override;
    void storeHPFFreq(int channel, int index) override;
    void storeHPFSlope(int channel, int slope) override;
    void storeLPFFreq(int channel, int index) override;
    void storeLPFSlope(int channel, int slope) override;
    int getHPFFreq(int channel) override;
    int getHPFSlope(int channel) override;
    int getLPFFreq(int channel) override;
    int getLPFSlope(int channel) override;

    // Equaliser bands
    void setBandFreq(int channel, int band, int index) override;
    // The gain setters take a geq selector, and private storeGain takes a matching graphic flag,
    // so parametric and graphic gains share one writer.
    void setBandGain(int channel, int band, int gain, char geq) override;
    void storeBandGain(int channel, int band, int gain, char geq) override;
    void storeGeqGain(int channel, int band, int gain) override;
    void setGeqGain(int channel, int band, int gain) override;
    void storeGeqGainNotify(int channel, int band, int gain) override;
    void setBandQ(int channel, int band, int q) override;
    void setBandType(int channel, int band, int type) override;
    void setBandBypass(int channel, int band, int bypass) override;
    // This writes frequency index, gain and Q of one band in a single call, instead of three
    // separate stores.
    void storeBandFreqGainQ(int channel, int band, int index, int gain, uchar q) override;
    int getBandFreq(int channel, int band) override;
    int getBandGain(int channel, int band) override;
    uchar getBandQ(int channel, int band) override;
    uchar getBandType(int channel, int band) override;
    uchar getBandBypass(int channel, int band) override;
    int getGeqGain(int channel, int band) override;
    uchar getGeqMode(int channel) override;
    void setGeqMode(int channel, int on) override;
    uchar getEqBypass(int channel) override;
    void setEqBypass(int channel, int on) override;
    void resetBands(int channel) override;

    void setChannelParam5(int channel, uchar value) override;
    void setChannelParam6(int channel, uchar value) override;
    void setChannelParam7(int channel, uchar value) override;
    void setChannelParam8(int channel, uchar value) override;
    uchar getChannelParam5(int channel) override;
    uchar getChannelParam6(int channel) override;
    uchar getChannelParam7(int channel) override;
    uchar getChannelParam8(int channel) override;

    // Model state
    void setOnline(int on) override;
    void setLockType(int type, const char* password) override;
    void setDeviceAddress(int address) override;
    void setOutputMode(int mode) override;
    void setCurrentChannel(int channel) override;
    void setCurrentBand(int band) override;
    void setCurrentGeqBand(int band) override;
    void setLink(int on) override;
    void setDelayUnit(int unit) override;
    // Only the first argument is named. The other two exist to match the IDEVICE signature.
    void setEditEnable(int on, int, int) override;
    void setEditLock(int value) override;
    uchar getOnline() override;
    uchar getLockType() override;
    uchar getDeviceAddress() override;
    uchar getOutputMode() override;
    uchar getCurrentChannel() override;
    uchar getCurrentBand() override;
    uchar getCurrentGeqBand() override;
    uchar getLink() override;
    uchar getDelayUnit() override;
    uchar getEditEnable() override;
    uchar getEditLock() override;

    // Presets and preset files
    void setPresetName(int preset, const char* name16) override;
    void getPresetName(int preset, char* out16) override;
    bool isPresetUsed(int preset) override;
    void savePreset(int preset, const char* name16) override;
    void loadPreset(int preset) override;
    void clearPreset(int preset) override;
    void refreshPresets() override;
    void spareOp1(int, int, int) override;
    bool openPresetFile(const wchar_t* path, int write) override;
    void closePresetFile() override;
    bool readPresetFromFile(int preset) override;
    bool writePresetToFile(int preset) override;
    bool readAllPresetsFromFile() override;
    bool writeAllPresetsToFile() override;
    void getPresetRecord(int preset, int record, char* out16) override;
    void setPresetRecord(int preset, int record, const char* in16) override;
    void spareOp2(int) override;
    void spareOp3(int) override;

    // Band records
    void setBandRecord(uchar channel, uchar band, BandRecord rec) override;
    void storeBandRecord(uchar channel, uchar band, BandRecord rec) override;
    BandRecord getBandRecord(uchar channel, uchar band) override;

    // Processor commands: nothing to do without a processor
    void sendSearch() override;
    void sendKeepAlive() override;
    void requestDeviceInfo() override;
    void sendDisconnect() override;
    void sendLock(const uchar* lock6) override;
    void sendLogoChunk(uchar index, const uchar* data64) override;
    void sendCode13(const uchar* data20) override;
    void requestStatusBytes() override;
    void sendBandRecord(uchar channel, uchar band, BandRecord rec) override;
    void sendGeqGain(uchar channel, uchar band, int gain) override;
    void setEqSwitch(uchar which, uchar channel, uchar value) override;
    void setCompressorOn(uchar id, uchar value) override;
    void sendCode29(uchar id, uchar value) override;
    void sendCode2A(uchar id, uchar value) override;
    void setCompressorThreshold(uchar id, uchar value) override;
    void setCompressorRatio(uchar id, uchar value) override;
    void sendCode2D(uchar id, uchar value) override;
    void sendCode2E(uchar id, uchar value) override;
    void sendCode30(uchar id, uchar value) override;
    void sendCode31(uchar id, uchar value) override;
    void sendCode32(uchar id, uchar value) override;
    void sendCode33(uchar id, uchar value) override;
    void sendCode34(uchar id, uchar value) override;
    void setMicParam(uchar id, uchar value) override;
    void requestDeviceInfoExtra() override;
    void setMusicParam(uchar id, uchar value) override;
    void setMainParam(uchar id, uchar value) override;
    void setSurroundParam(uchar id, uchar value) override;
    void setSubParam(uchar id, uchar value) override;
    void setCenterParam(uchar id, uchar value) override;
    void sendCommand(uchar cmd, uchar length, const uchar* data) override;
    void setTheatreParam(uchar id, uchar value) override;

    // Setup block, auxiliary block and tables
    void setSetupItem(uchar id, uchar value) override;
    // setSetupBlock takes a 33-byte block, the same size as the getSetupItems output buffer.
    void setSetupBlock(const uchar* block33) override;
    void storeSetupItem(uchar id, uchar value) override;
    void storeAuxParam(uchar index, uchar value) override;
    void applyGainLimit(uchar item, uchar limit) override;
    void clampBandGains() override;
    uchar getSetupItem(uchar id) override;
    uchar getAuxParam(uchar index) override;
    void requestSetupBlock() override;
    void requestAuxBlock() override;
    void setAuxParam(uchar index, uchar value) override;
    void setIrTable(const uchar* table) override;
    void requestIrTable() override;
    void setRs232Table(const uchar* table82) override;
    void requestRs232Table() override;
    void sendCode00() override;

    // Programs
    void writeProgramChunk(uchar program, uchar chunk, const uchar* data64) override;
    void requestProgram(uchar program, int ignored) override;
    void storeProgram(uchar program, const char* name) override;
    void recallProgram(uchar program) override;
    void deleteProgram(uchar program) override;
    void sendCodeF5(uchar program, const uchar* data12) override;
    void requestProgramName(uchar program) override;

    // Housekeeping
    uchar getReplyPending() override;
    void setReplyPending(uchar v) override;
    int getCounter() override;
    void setCounter(int value) override;
    void incrementCounter() override;
    int decrementCounter() override;
    // Name records are addressed by a uchar index, so indexes from 41 to 255 can reach this call
    // and fall under the class's range rule.
    void getNameRecordBytes(uchar index, QByteArray& out) override;
    void setNameRecordBytes(uchar index, const uchar* in) override;
    void getProgramChunk(uchar program, uchar chunk, uchar* out64) override;
    void setProgramByte(uchar program, uchar chunk, uchar pos, uchar value) override;
    void setLevel1(uchar v) override;
    void setLevel2(uchar v) override;
    void setLevel5(uchar v) override;
    void setLevel4(uchar v) override;
    void setLevel3(uchar v) override;
    void setLevel6(uchar v) override;
    int getBusy() override;
    void setBusy(int level) override;
    uchar getBlockReceived() override;
    void setBlockReceived(uchar v) override;
    uchar getLevel1() override;
    uchar getLevel2() override;
    uchar getLevel5() override;
    uchar getLevel4() override;
    uchar getLevel6() override;
    uchar getLevel3() override;
    // These copy out into caller-supplied buffers, which must be large enough for the whole block
    // or table.
    uchar* getSetupBlock(uchar* out) override;
    uchar* getIrTable(uchar* out) override;
    uchar* getRs232Table(uchar* out) override;
    void setUiFlag(uchar v) override;
    bool isChinese() override;
    uchar* getProgramImage(uchar* out512) override;
    DeviceInfo* getDeviceInfo(DeviceInfo* out) override;
    void setDeviceInfoField(uchar field, uchar value) override;
    void setCommOnline(bool on) override;
    void resetAll() override;
    void copyChannel(int source, int target) override;
    void spareOp4() override;
    void setSpareFlag(uchar v) override;
    uchar getSpareFlag() override;
    int getLinkedChannel(int channel) override;
    void closeDevice() override;
    uchar* getSetupItems(uchar* out33) override;
    int queueRoom() override;

    // Image-only operations
    void clearStatusByte(int index);
    void resetChannel(int channel);
    void resetState();
    void savePresetName(int preset);
    void loadPresetName(int preset);
    void setPresetUsed(int preset, uchar used);
    void savePresetInputLink(int preset);
    void loadPresetInputLink(int preset);
    void savePresetChannel(int preset, int channel);
    void loadPresetChannel(int preset, int channel);
    // The per-record file helpers report success as bool, matching the whole-preset file
    // operations above.
    bool writePresetRecordToFile(int preset, int record);
    bool readPresetRecordFromFile(int preset, int record);

private:
    // These turn a channel index, and for bandChannelAt a channel plus a band, into a block in
    // m_channels. Because they are where those indexes address the image, they are where the
    // class's range rule applies to channels and bands.
    ChannelBlock* channelAt(int channel);
    ChannelBlock* bandChannelAt(int channel, int band);
    // isBand is static because it tests only the index and reads no member state.
    static bool isBand(int band);

    // Store into the channel and, while the link is on, into its partner.
    template <typename Store> void storeLinked(int channel, Store store);
    // A pointer to a byte member of ChannelBlock lets one setter or getter serve every byte field.
    // For example, setParam(2, &ChannelBlock::someField, v) writes that field in channel 2 only,
    // while setLinkedParam also writes the partner channel when the link is on.
    void setLinkedParam(int channel, quint8 ChannelBlock::*field, uchar value);
    void setParam(int channel, quint8 ChannelBlock::*field, uchar value);
    uchar param(int channel, quint8 ChannelBlock::*field);

    void storeGain(int channel, int band, int gain, bool graphic);
    // These map program/chunk/position, program/position and record indexes to single bytes in
    // m_programArea, m_programNames and m_nameRecords.
    quint8* programByte(int program, int chunk, int pos);
    quint8* programNameByte(int program, int pos);
    quint8* nameRecord(int index);

    // This is the only listener list. Every refresh, time-out and search-done broadcast is
    // delivered from it.
    DispWidgetList m_dispWidgets;
    quint8 m_blockReceived = 0;
    DeviceInfo m_deviceInfo;
    // The current program is a single image held apart from m_programArea, sized like one slot of
    // that area.
    quint8 m_currentProgram[PROGRAM_IMAGE_SIZE]{};
    quint8 m_uiFlag = 0;
    // The program area holds kProgramsInArea images back to back, plus any tail too short for
    // another image.
    quint8 m_programArea[kProgramAreaSize]{};
    quint8 m_nameRecords[kNameRecordCount * kNameRecordStride]{};
    ChannelBlock m_channels[kChannelCount];
    quint8 m_setupBlock[SETUP_BLOCK_SIZE + 1]{}; // one overflow byte
    quint8 m_auxBlock[AUX_BLOCK_SIZE + 1]{}; // one overflow byte
    quint8 m_irTable[IR_TABLE_SIZE]{};
    quint8 m_rs232Table[RS232_TABLE_SIZE]{};
    quint8 m_statusBytes[STATUS_BYTE_COUNT]{};
    quint8 m_programNames[kProgramNameCount][kProgramNameStride]{};
    // The counter is stored unsigned, while getCounter and decrementCounter return int.
    quint32 m_counter = 0;
    quint8 m_online = 0;
    quint8 m_lockType = 0;
    quint8 m_deviceAddress = 0;
    quint8 m_outputMode = 0;
    quint8 m_currentChannel = 0;
    quint8 m_currentBand = 0;
    quint8 m_currentGeqBand = 0;
    quint8 m_link = 0;
    quint8 m_linkMode = 0;
    quint8 m_delayUnit = 0;
    quint8 m_inputLink = 0;
    quint8 m_editEnable = 0;
    quint8 m_editLock = 0;
    // The busy level is stored as a 32-bit unsigned value, while getBusy and setBusy exchange it
    // as int.
    quint32 m_busy = 0;
    quint8 m_replyPending = 0;
    // This is a working name buffer, sized like one PresetStore record.
    char m_presetName[kPresetNameSize]{};
    PresetStore m_presets;
    std::unique_ptr<QFile> m_presetFile; // never opened: preset files move no data
    quint8 m_spareFlag = 0;
    // There are six level bytes, the same count as the setLevel1 to setLevel6 setters.
    quint8 m_levels[kLevelCount]{};
};
