#pragma once

#include "device/commandset.h"
#include "device/iprotocol.h"
#include "device/localdevice.h"

#include <QString>

struct Packet;

// The live device model: the parameter image plus the processor's command
// set. It is built on the image, so reads, stores and broadcasts are the
// image's own; it overrides only what a live processor changes: the senders,
// the edits that change the image and then go to the processor as one packet
// each while online, and the operations whose state the processor owns.
// Replies are written into the image, shown on the status line and announced
// to the display listeners.
//
// Everything runs on the GUI thread: senders are called from pages, and the
// protocol engine hands finished packets back there (onEvent).
class CRemoteDevice : public CLocalDevice, public IProtocolEvent
{
public:
    CRemoteDevice();
    ~CRemoteDevice() override;

    CRemoteDevice(const CRemoteDevice&) = delete;
    CRemoteDevice& operator=(const CRemoteDevice&) = delete;

    // The engine packets are posted to; none means nothing is sent.
    void setProtocol(IPROTOCOL* protocol) { m_protocol = protocol; }
    IPROTOCOL* protocol() const { return m_protocol; }

    // Replies of the engine: decodes the packet and frees it with its chain.
    void onEvent(Packet* packet) override;

    void setStatusSink(ICommStatus* sink) override;

    // Edits that change the image, then go to the processor.
    void setHPFFreq(int channel, int index) override;
    void setHPFSlope(int channel, int slope) override;
    void setLPFFreq(int channel, int index) override;
    void setLPFSlope(int channel, int slope) override;
    void setBandFreq(int channel, int band, int index) override;
    void setBandGain(int channel, int band, int gain, char geq) override;
    void setGeqGain(int channel, int band, int gain) override;
    void setBandQ(int channel, int band, int q) override;
    void setBandType(int channel, int band, int type) override;
    void setBandBypass(int channel, int band, int bypass) override;
    void setBandRecord(uchar channel, uchar band, BandRecord rec) override;

    // State the processor owns, and the image's conveniences that do not
    // apply to a live processor: no effect here.
    void setInputLink(int on) override;
    void setChannelParam9(int channel, uchar value) override;
    void setChannelParam10(int channel, uchar value) override;
    void setChannelParam1(int channel, uchar value) override;
    void setChannelParam2(int channel, uchar value) override;
    void setChannelParam3(int channel, uchar value) override;
    void setChannelParam4(int channel, quint32 value) override;
    void setChannelParam5(int channel, uchar value) override;
    void setChannelParam6(int channel, uchar value) override;
    void setChannelParam7(int channel, uchar value) override;
    void setChannelParam8(int channel, uchar value) override;
    void setOnline(int on) override;
    void setLockType(int type, const char* password) override;
    void setEditEnable(int on, int, int) override;
    void setPresetName(int preset, const char* name16) override;
    void savePreset(int preset, const char* name16) override;
    void loadPreset(int preset) override;
    void clearPreset(int preset) override;
    void setLevel3(uchar v) override;
    void resetAll() override;

    // Preset files move no data; the live model reports success.
    bool readPresetFromFile(int preset) override;
    bool writePresetToFile(int preset) override;
    bool readAllPresetsFromFile() override;
    bool writeAllPresetsToFile() override;

    // Processor commands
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
    void closeDevice() override;

    // Setup block, auxiliary block and tables: sent only, the image keeps
    // what the processor reports back.
    void setSetupItem(uchar id, uchar value) override;
    void setSetupBlock(const uchar* block33) override;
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

    int queueRoom() override;

    // Image changes that send nothing, and re-sends of a stored band.
    void setCachedHPFFreq(int channel, int index);
    void setCachedLPFFreq(int channel, int index);
    void resendBand(int channel, int band, int ignored);
    void resendBandAgain(int channel, int band, int ignored);
    void resendBandEx(int channel, int band, int, int, int);

private:
    enum class Gate { OnlineOnly, AlsoOffline };

    // Builds one packet and posts it. The address is the model's own unless
    // given; OnlineOnly packets are dropped while offline.
    void post(const CommandSpec& spec, const quint8* payload, int length, Gate gate = Gate::OnlineOnly,
              int address = -1);
    void postIdValue(quint8 cmd, quint8 id, quint8 value);
    void sendCrossover(quint8 cmd, quint8 id, int index);
    void sendSubwooferFilter(quint8 id, int index, int slope);

    // Reply decoding
    void decode(const Packet& packet);
    void decodeProgramChunk(const Packet& packet);
    void decodeProgramName(const Packet& packet);
    void showSendOk();
    void showStatus(const QString& text);

    ICommStatus* m_statusSink = nullptr;
    quint8 m_dotCount = 0;
    IPROTOCOL* m_protocol = nullptr;
};
