/*
 * CLocalDevice implements IDEVICE as a device image held in memory with no processor behind it.
 * Set and store calls write into per-channel blocks, the setup and auxiliary blocks, the code
 * tables, the program area and a preset store, and get calls read these back with index checks.
 * Every send and request call has an empty body. Edits on a linked channel pass through
 * storeLinked, which mirrors them to getLinkedChannel's partner while m_link is set. Band edits go
 * through EqRules and finish with clampBandGains, which caps the microphone and music gains from
 * setup items 28 and 29. Preset file transfers all return false, because m_presetFile is never
 * opened.
 */
#include "device/localdevice.h"

#include "device/eqrules.h"
#include "device/iprotocol.h"
#include "device/numerictables.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

// The ASCII space character. Blank names, blank preset names and blank program bytes are all
// filled with it.
constexpr quint8 kBlank = 0x20;
// storeSetupItem sends every id above 32 into this single slot, index 33, which sits after the
// last real item.
constexpr int kSetupOverflowItem = SETUP_BLOCK_SIZE; // 33
constexpr int kSetupLastItem = SETUP_BLOCK_SIZE - 1; // 32
// getSetupItem clamps ids to 25. For example, getSetupItem(30) returns item 25; read items 26 to
// 32 through getSetupItems instead.
constexpr int kSetupLastReadItem = 25; // getSetupItem reads no further
// Items 28 and 29 hold the gain limits for the microphone and music outputs. clampBandGains adds
// EqRules::kGainCapBase to each to get the cap.
constexpr int kMicGainLimitItem = 28;
constexpr int kMusicGainLimitItem = 29;
// Aux indices past the 64-byte block all land on index 64, for both reads and writes.
constexpr int kAuxOverflowByte = AUX_BLOCK_SIZE; // 64
constexpr int kInitialUiFlag = 21;
constexpr int kInitialLevel = 60;
// The constructor blanks only the first 20 bytes of each of the first 40 program names.
constexpr int kBlankProgramNames = 40;
constexpr int kBlankProgramNameBytes = 20;
constexpr int kMicChannel = 0;
constexpr int kMusicChannel = 1;
constexpr int kCentreChannel = 3;
// resetChannel resets this many bands per channel.
constexpr int kResetBandCount = 15;

// 1 for any positive request, otherwise the low byte as given.
quint8 onByte(int on)
{
    // Worked values: 5 gives 1, 0 gives 0, and -1 gives 0xFF, because quint8(-1) is 255.
    return on > 0 ? 1 : quint8(on);
}

} // namespace

// The channel loops in this file assume the image's channel count equals the value tables' output
// count.
static_assert(CLocalDevice::kChannelCount == OUTPUT_CHANNEL_COUNT,
              "the image keeps one block per output channel of the value tables");

CLocalDevice::CLocalDevice()
{
    // The preset name buffer is blanked before resetAll, because resetAll saves presets.
    std::memset(m_presetName, kBlank, sizeof m_presetName);
    m_spareFlag = 0;
    m_uiFlag = kInitialUiFlag;

    // resetAll runs here while no listener can have registered yet, so its RC_CHANNEL_CHANGED
    // broadcasts reach nobody. It also fills the preset store from the freshly reset channels.
    resetAll();

    // The program area is blanked after resetAll; resetAll does not touch it.
    std::memset(m_programArea, kBlank, sizeof m_programArea);
    std::fill(std::begin(m_levels), std::end(m_levels), quint8(kInitialLevel));
    m_replyPending = 0;
    m_counter = 0;
    m_busy = 0;
    for (int program = 0; program < kBlankProgramNames; ++program)
        std::memset(m_programNames[program], kBlank, kBlankProgramNameBytes);
    m_blockReceived = 0;
    // Only these four device-information bytes are cleared here.
    m_deviceInfo.bytes[0] = 0;
    m_deviceInfo.bytes[1] = 0;
    m_deviceInfo.bytes[DeviceInfo::kModelByte] = 0;
    m_deviceInfo.bytes[DeviceInfo::kPanelByte] = 0;
}

CLocalDevice::~CLocalDevice() = default;

// ---- Index checks ----------------------------------------------------------------

ChannelBlock* CLocalDevice::channelAt(int channel)
{
    // Returns null for any out-of-range channel. Every channel accessor below turns that null into
    // a silent no-op or a 0 result.
    return channel >= 0 && channel < kChannelCount ? &m_channels[channel] : nullptr;
}

bool CLocalDevice::isBand(int band)
{
    return band >= 0 && band < ChannelBlock::kBandSlots;
}

ChannelBlock* CLocalDevice::bandChannelAt(int channel, int band)
{
    // Checks the band before the channel. A bad value in either one gives null.
    return isBand(band) ? channelAt(channel) : nullptr;
}

quint8* CLocalDevice::programByte(int program, int chunk, int pos)
{
    // Rejects any index that is out of range. The offset is program × image size + chunk × chunk
    // size + pos. For example, program 2, chunk 1, pos 3 lands two images, plus one chunk, plus 3
    // bytes into the area.
    if (program < 0 || program >= kProgramsInArea || chunk < 0 || chunk >= PROGRAM_CHUNK_COUNT || pos < 0
        || pos >= PROGRAM_CHUNK_SIZE)
        return nullptr;
    return &m_programArea[program * PROGRAM_IMAGE_SIZE + chunk * PROGRAM_CHUNK_SIZE + pos];
}

quint8* CLocalDevice::programNameByte(int program, int pos)
{
    // Negative indices are rejected, but values that are too large are clamped instead. For
    // example, program 99 reads and writes the last name entry, and pos 99 reads and writes its
    // last position.
    if (program < 0 || pos < 0)
        return nullptr;
    program = std::min(program, kProgramNameCount - 1);
    pos = std::min(pos, kProgramNameLastPos);
    return &m_programNames[program][pos];
}

quint8* CLocalDevice::nameRecord(int index)
{
    // Records sit kNameRecordStride bytes apart. Index i starts at i × kNameRecordStride.
    return index >= 0 && index < kNameRecordCount ? &m_nameRecords[index * kNameRecordStride] : nullptr;
}

// ---- Display listeners and broadcast ------------------------------------------------

void CLocalDevice::addDispWidget(IDISPWIDGET* w)
{
    m_dispWidgets.add(w);
}

void CLocalDevice::removeDispWidget(IDISPWIDGET* w)
{
    m_dispWidgets.remove(w);
}

void CLocalDevice::notifyRefresh(int code, int a, int b)
{
    // Listeners are called in the order m_dispWidgets holds them, each receiving the same code and
    // arguments.
    m_dispWidgets.forEach([&](IDISPWIDGET* w) { w->refresh(code, a, b); });
}

void CLocalDevice::notifyTimeOut()
{
    m_dispWidgets.forEach([](IDISPWIDGET* w) { w->timeOut(); });
}

// These calls have no effect in the image: there is no search and no status line to feed.
void CLocalDevice::notifySearchDone(int) { }
void CLocalDevice::setStatusSink(ICommStatus*) { }

// ---- Input section ---------------------------------------------------------------------

void CLocalDevice::setTestGain(int) { }
void CLocalDevice::setInputGain(int, int) { }

void CLocalDevice::setInputLink(int on)
{
    // Any positive value is stored as 1.
    m_inputLink = onByte(on);
}

void CLocalDevice::setInputParam(int, int) { }
int CLocalDevice::getInputGain(int)
{
    return 0;
}
uchar CLocalDevice::getInputLink()
{
    return m_inputLink;
}
int CLocalDevice::getInputParam(int)
{
    return 0;
}

// ---- Channel parameters --------------------------------------------------------------

template <typename Store> void CLocalDevice::storeLinked(int channel, Store store)
{
    // An out-of-range channel stores nothing. An out-of-range partner is skipped, but the primary
    // channel is still written.
    ChannelBlock* block = channelAt(channel);
    if (!block)
        return;
    store(*block);
    // The partner is written only while m_link is set. It comes from getLinkedChannel, which
    // depends on m_linkMode.
    if (m_link) {
        if (ChannelBlock* partner = channelAt(getLinkedChannel(channel)))
            store(*partner);
    }
}

// Parameters 1, 3 and 5 to 9 use this linked path. Parameters 2 and 10 go through setParam and
// never reach the partner.
void CLocalDevice::setLinkedParam(int channel, quint8 ChannelBlock::*field, uchar value)
{
    storeLinked(channel, [&](ChannelBlock& block) { block.*field = value; });
}

void CLocalDevice::setParam(int channel, quint8 ChannelBlock::*field, uchar value)
{
    if (ChannelBlock* block = channelAt(channel))
        block->*field = value;
}

uchar CLocalDevice::param(int channel, quint8 ChannelBlock::*field)
{
    const ChannelBlock* block = channelAt(channel);
    // An out-of-range channel reads as 0.
    return block ? block->*field : 0;
}

void CLocalDevice::setChannelParam9(int channel, uchar value)
{
    setLinkedParam(channel, &ChannelBlock::chParam9, value);
}
void CLocalDevice::setChannelParam10(int channel, uchar value)
{
    setParam(channel, &ChannelBlock::chParam10, value);
}
void CLocalDevice::setChannelParam1(int channel, uchar value)
{
    setLinkedParam(channel, &ChannelBlock::chParam1, value);
}
void CLocalDevice::setChannelParam2(int channel, uchar value)
{
    setParam(channel, &ChannelBlock::chParam2, value);
}
void CLocalDevice::setChannelParam3(int channel, uchar value)
{
    setLinkedParam(channel, &ChannelBlock::chParam3, value);
}

void CLocalDevice::setChannelParam4(int channel, quint32 value)
{
    // chParam4 is 32-bit, so it cannot use the byte-member helpers and needs its own lambda.
    storeLinked(channel, [&](ChannelBlock& block) { block.chParam4 = value; });
}

void CLocalDevice::setChannelParam5(int channel, uchar value)
{
    setLinkedParam(channel, &ChannelBlock::chParam5, value);
}
void CLocalDevice::setChannelParam6(int channel, uchar value)
{
    setLinkedParam(channel, &ChannelBlock::chParam6, value);
}
void CLocalDevice::setChannelParam7(int channel, uchar value)
{
    setLinkedParam(channel, &ChannelBlock::chParam7, value);
}
void CLocalDevice::setChannelParam8(int channel, uchar value)
{
    setLinkedParam(channel, &ChannelBlock::chParam8, value);
}

uchar CLocalDevice::getChannelParam9(int channel)
{
    return param(channel, &ChannelBlock::chParam9);
}
uchar CLocalDevice::getChannelParam10(int channel)
{
    return param(channel, &ChannelBlock::chParam10);
}
uchar CLocalDevice::getChannelParam1(int channel)
{
    return param(channel, &ChannelBlock::chParam1);
}
uchar CLocalDevice::getChannelParam2(int channel)
{
    return param(channel, &ChannelBlock::chParam2);
}
uchar CLocalDevice::getChannelParam3(int channel)
{
    return param(channel, &ChannelBlock::chParam3);
}

quint32 CLocalDevice::getChannelParam4(int channel)
{
    const ChannelBlock* block = channelAt(channel);
    return block ? block->chParam4 : 0;
}

uchar CLocalDevice::getChannelParam5(int channel)
{
    return param(channel, &ChannelBlock::chParam5);
}
uchar CLocalDevice::getChannelParam6(int channel)
{
    return param(channel, &ChannelBlock::chParam6);
}
uchar CLocalDevice::getChannelParam7(int channel)
{
    return param(channel, &ChannelBlock::chParam7);
}
uchar CLocalDevice::getChannelParam8(int channel)
{
    return param(channel, &ChannelBlock::chParam8);
}

// ---- Status bytes and program names ----------------------------------------------------

void CLocalDevice::setStatusByte(uchar index, uchar value)
{
    // index is unsigned, so only the upper bound needs checking. clearStatusByte takes an int and
    // checks both bounds.
    if (index < STATUS_BYTE_COUNT)
        m_statusBytes[index] = value;
}

uchar CLocalDevice::getStatusByte(uchar index)
{
    return index < STATUS_BYTE_COUNT ? m_statusBytes[index] : 0;
}

void CLocalDevice::clearStatusByte(int index)
{
    if (index >= 0 && index < STATUS_BYTE_COUNT)
        m_statusBytes[index] = 0;
}

void CLocalDevice::setProgramNameChar(int program, int pos, char c)
{
    if (quint8* byte = programNameByte(program, pos))
        *byte = quint8(c);
}

char CLocalDevice::getProgramNameChar(int program, int pos)
{
    const quint8* byte = programNameByte(program, pos);
    return byte ? char(*byte) : 0;
}

// ---- Crossover filters --------------------------------------------------------------------

// Listeners that read the frequency while RC_HPF_FREQ / RC_LPF_FREQ run still
// see the previous index: the broadcast comes first.
void CLocalDevice::setHPFFreq(int channel, int index)
{
    ChannelBlock* block = channelAt(channel);
    if (!block)
        return;
    // RC_EQ_CHANGED is not raised here, unlike the slope setters.
    notifyRefresh(RC_HPF_FREQ, channel, 0);
    block->hpfFreq = quint32(index);
}

void CLocalDevice::setHPFSlope(int channel, int slope)
{
    ChannelBlock* block = channelAt(channel);
    if (!block)
        return;
    // The slope is stored before either broadcast, so listeners see the new value. The equaliser
    // views are also told, through RC_EQ_CHANGED.
    block->hpfSlope = quint8(slope);
    notifyRefresh(RC_HPF_SLOPE, channel, 0);
    notifyRefresh(RC_EQ_CHANGED, channel, 0);
}

void CLocalDevice::setLPFFreq(int channel, int index)
{
    ChannelBlock* block = channelAt(channel);
    if (!block)
        return;
    notifyRefresh(RC_LPF_FREQ, channel, 0);
    block->lpfFreq = quint32(index);
}

void CLocalDevice::setLPFSlope(int channel, int slope)
{
    ChannelBlock* block = channelAt(channel);
    if (!block)
        return;
    block->lpfSlope = quint8(slope);
    notifyRefresh(RC_LPF_SLOPE, channel, 0);
    notifyRefresh(RC_EQ_CHANGED, channel, 0);
}

void CLocalDevice::storeHPFFreq(int channel, int index)
{
    ChannelBlock* block = channelAt(channel);
    if (!block)
        return;
    // Only the store path caps the subwoofer's HPF index. setHPFFreq stores any index unchanged.
    if (channel == EqRules::kSubwooferChannel)
        index = std::min(index, EqRules::kSubwooferMaxHpf);
    block->hpfFreq = quint32(index);
}

void CLocalDevice::storeHPFSlope(int channel, int slope)
{
    if (ChannelBlock* block = channelAt(channel))
        block->hpfSlope = quint8(slope);
}

void CLocalDevice::storeLPFFreq(int channel, int index)
{
    // The qualified call bypasses virtual dispatch. Storing an LPF frequency therefore also
    // broadcasts RC_LPF_FREQ before the store, exactly as setLPFFreq does.
    CLocalDevice::setLPFFreq(channel, index);
}

void CLocalDevice::storeLPFSlope(int channel, int slope)
{
    ChannelBlock* block = channelAt(channel);
    if (!block)
        return;
    block->lpfSlope = quint8(slope);
    // Broadcasts only RC_LPF_SLOPE, with no RC_EQ_CHANGED. storeHPFSlope broadcasts nothing at
    // all.
    notifyRefresh(RC_LPF_SLOPE, channel, 0);
}

int CLocalDevice::getHPFFreq(int channel)
{
    const ChannelBlock* block = channelAt(channel);
    return block ? int(block->hpfFreq) : 0;
}

int CLocalDevice::getLPFFreq(int channel)
{
    const ChannelBlock* block = channelAt(channel);
    return block ? int(block->lpfFreq) : 0;
}

// Only the subwoofer's slopes are adjustable; the other outputs report fixed
// shapes whatever a program stored.
int CLocalDevice::getHPFSlope(int channel)
{
    // m_channels is indexed directly here, and only when the channel equals the subwoofer
    // constant.
    return channel == EqRules::kSubwooferChannel ? m_channels[channel].hpfSlope : 1;
}

int CLocalDevice::getLPFSlope(int channel)
{
    return channel == EqRules::kSubwooferChannel ? m_channels[channel].lpfSlope : 0;
}

// ---- Equaliser bands ---------------------------------------------------------------------

void CLocalDevice::setBandFreq(int channel, int band, int index)
{
    if (ChannelBlock* block = bandChannelAt(channel, band))
        block->bandFreq[band] = quint32(EqRules::clampFreqForType(channel, block->bandType[band], index));
}

void CLocalDevice::storeGain(int channel, int band, int gain, bool graphic)
{
    ChannelBlock* block = bandChannelAt(channel, band);
    if (!block)
        return;
    (graphic ? block->geqGain : block->bandGain)[band] = quint32(EqRules::clampGain(gain));
    // Running the caps after every gain store keeps microphone and music gains under their setup
    // limits, even when another channel was edited.
    clampBandGains();
}

void CLocalDevice::setBandGain(int channel, int band, int gain, char geq)
{
    // In this model, the set and store variants all do the same thing: each one stores and caps
    // without any broadcast.
    storeGain(channel, band, gain, geq == 1);
}

void CLocalDevice::storeBandGain(int channel, int band, int gain, char geq)
{
    storeGain(channel, band, gain, geq == 1);
}

void CLocalDevice::storeGeqGain(int channel, int band, int gain)
{
    storeGain(channel, band, gain, true);
}

void CLocalDevice::setGeqGain(int channel, int band, int gain)
{
    storeGain(channel, band, gain, true);
}

void CLocalDevice::storeGeqGainNotify(int channel, int band, int gain)
{
    // Checked here so that an invalid band or channel raises no RC_BAND_CHANGED.
    if (!bandChannelAt(channel, band))
        return;
    storeGain(channel, band, gain, true);
    notifyRefresh(RC_BAND_CHANGED, 0, 0);
}

void CLocalDevice::setBandQ(int channel, int band, int q)
{
    ChannelBlock* block = bandChannelAt(channel, band);
    if (!block)
        return;
    block->bandQ[band] = quint8(q);
    // Without link, a Q change is stored silently with no broadcast.
    if (!m_link)
        return;
    if (ChannelBlock* partner = channelAt(getLinkedChannel(channel))) {
        partner->bandQ[band] = quint8(q);
        // The broadcast happens only when a valid partner received the Q as well.
        notifyRefresh(RC_BAND_CHANGED, 0, 0);
    }
}

void CLocalDevice::setBandType(int channel, int band, int type)
{
    ChannelBlock* block = bandChannelAt(channel, band);
    if (!block)
        return;
    // EqRules decides what else changes along with the type. The broadcast follows in every case.
    EqRules::applyBandType(*block, band, type);
    notifyRefresh(RC_BAND_CHANGED, 0, 0);
}

void CLocalDevice::setBandBypass(int channel, int band, int bypass)
{
    if (ChannelBlock* block = bandChannelAt(channel, band))
        block->bandBypass[band] = quint8(bypass);
}

// Used while a band point is dragged: gain and Q come from the graph itself.
void CLocalDevice::storeBandFreqGainQ(int channel, int band, int index, int gain, uchar q)
{
    ChannelBlock* block = bandChannelAt(channel, band);
    if (!block)
        return;
    block->bandFreq[band] = quint32(EqRules::clampFreqForType(channel, block->bandType[band], index));
    // The dragged gain is stored without EqRules::clampGain. Only the microphone and music caps in
    // clampBandGains limit it.
    block->bandGain[band] = quint32(gain);
    block->bandQ[band] = q;
    clampBandGains();
}

int CLocalDevice::getBandFreq(int channel, int band)
{
    const ChannelBlock* block = bandChannelAt(channel, band);
    return block ? int(block->bandFreq[band]) : 0;
}

int CLocalDevice::getBandGain(int channel, int band)
{
    const ChannelBlock* block = bandChannelAt(channel, band);
    return block ? int(block->bandGain[band]) : 0;
}

uchar CLocalDevice::getBandQ(int channel, int band)
{
    const ChannelBlock* block = bandChannelAt(channel, band);
    return block ? block->bandQ[band] : 0;
}

uchar CLocalDevice::getBandType(int channel, int band)
{
    const ChannelBlock* block = bandChannelAt(channel, band);
    return block ? block->bandType[band] : 0;
}

uchar CLocalDevice::getBandBypass(int channel, int band)
{
    const ChannelBlock* block = bandChannelAt(channel, band);
    return block ? block->bandBypass[band] : 0;
}

int CLocalDevice::getGeqGain(int channel, int band)
{
    const ChannelBlock* block = bandChannelAt(channel, band);
    return block ? int(block->geqGain[band]) : 0;
}

uchar CLocalDevice::getGeqMode(int channel)
{
    return param(channel, &ChannelBlock::geqMode);
}
void CLocalDevice::setGeqMode(int channel, int on)
{
    setParam(channel, &ChannelBlock::geqMode, uchar(on));
}
uchar CLocalDevice::getEqBypass(int channel)
{
    return param(channel, &ChannelBlock::eqBypass);
}
void CLocalDevice::setEqBypass(int channel, int on)
{
    setParam(channel, &ChannelBlock::eqBypass, uchar(on));
}

void CLocalDevice::resetBands(int channel)
{
    ChannelBlock* block = channelAt(channel);
    if (!block)
        return;
    // The channel's bands take EqRules' defaults for that channel, and then the whole channel is
    // announced as changed.
    EqRules::resetBandDefaults(*block, channel);
    notifyRefresh(RC_CHANNEL_CHANGED, channel, 0);
}

void CLocalDevice::setBandRecord(uchar channel, uchar band, BandRecord rec)
{
    if (ChannelBlock* block = bandChannelAt(channel, band)) {
        // The edited-record path stores without a broadcast. storeBandRecord uses
        // EqRules::storeRecord and does announce RC_BAND_CHANGED.
        EqRules::storeEditedRecord(*block, band, rec);
        clampBandGains();
    }
}

void CLocalDevice::storeBandRecord(uchar channel, uchar band, BandRecord rec)
{
    ChannelBlock* block = bandChannelAt(channel, band);
    if (!block)
        return;
    EqRules::storeRecord(*block, band, rec);
    clampBandGains();
    notifyRefresh(RC_BAND_CHANGED, 0, 0);
}

BandRecord CLocalDevice::getBandRecord(uchar channel, uchar band)
{
    const ChannelBlock* block = bandChannelAt(channel, band);
    // An out-of-range request returns an all-zero record.
    return block ? EqRules::packRecord(*block, band) : BandRecord{};
}

void CLocalDevice::setEqSwitch(uchar which, uchar channel, uchar value)
{
    // which 0 switches EQ bypass and which 1 switches graphic mode. Any other value is ignored.
    if (which == 0)
        setEqBypass(channel, value);
    else if (which == 1)
        setGeqMode(channel, value);
}

// The caps follow the setup block's limit items for the microphone and music
// outputs only, over their parametric band count.
void CLocalDevice::clampBandGains()
{
    // Only each output's parametric band count is capped. Example: item 28 holding 10 caps the
    // microphone gains at 10 + kGainCapBase.
    EqRules::capGains(m_channels[kMicChannel], g_bandsPerChannel[kMicChannel],
                      m_setupBlock[kMicGainLimitItem] + EqRules::kGainCapBase);
    EqRules::capGains(m_channels[kMusicChannel], g_bandsPerChannel[kMusicChannel],
                      m_setupBlock[kMusicGainLimitItem] + EqRules::kGainCapBase);
}

int CLocalDevice::getLinkedChannel(int channel)
{
    // The partner comes entirely from the link mode. m_link only decides whether storeLinked and
    // setBandQ use it.
    return EqRules::linkedChannel(m_linkMode, channel);
}

// ---- Model state ---------------------------------------------------------------------------

void CLocalDevice::setOnline(int on)
{
    m_online = quint8(on);
}
void CLocalDevice::setLockType(int type, const char*)
{
    // The password is not kept.
    m_lockType = quint8(type);
}
void CLocalDevice::setDeviceAddress(int address)
{
    m_deviceAddress = quint8(address);
}
void CLocalDevice::setOutputMode(int mode)
{
    m_outputMode = quint8(mode);
}

void CLocalDevice::setCurrentChannel(int channel)
{
    m_currentChannel = quint8(channel);
    // Selecting a channel also moves the band selection back to band 0, before listeners hear
    // RC_CHANNEL_CHANGED.
    m_currentBand = 0;
    notifyRefresh(RC_CHANNEL_CHANGED, channel, 0);
}

void CLocalDevice::setCurrentBand(int band)
{
    m_currentBand = quint8(band);
    notifyRefresh(RC_BAND_CHANGED, 0, 0);
}

void CLocalDevice::setCurrentGeqBand(int band)
{
    m_currentGeqBand = quint8(band);
}
void CLocalDevice::setLink(int on)
{
    m_link = quint8(on);
}
void CLocalDevice::setDelayUnit(int unit)
{
    m_delayUnit = quint8(unit);
}
void CLocalDevice::setEditEnable(int on, int, int)
{
    m_editEnable = onByte(on);
}
void CLocalDevice::setEditLock(int value)
{
    m_editLock = quint8(value);
}
uchar CLocalDevice::getOnline()
{
    return m_online;
}
uchar CLocalDevice::getLockType()
{
    return m_lockType;
}
uchar CLocalDevice::getDeviceAddress()
{
    return m_deviceAddress;
}
uchar CLocalDevice::getOutputMode()
{
    return m_outputMode;
}
uchar CLocalDevice::getCurrentChannel()
{
    return m_currentChannel;
}
uchar CLocalDevice::getCurrentBand()
{
    return m_currentBand;
}
uchar CLocalDevice::getCurrentGeqBand()
{
    return m_currentGeqBand;
}
uchar CLocalDevice::getLink()
{
    return m_link;
}
uchar CLocalDevice::getDelayUnit()
{
    return m_delayUnit;
}
uchar CLocalDevice::getEditEnable()
{
    return m_editEnable;
}
uchar CLocalDevice::getEditLock()
{
    return m_editLock;
}

// ---- Presets ----------------------------------------------------------------------------------

void CLocalDevice::setPresetName(int preset, const char* name16)
{
    m_presets.setName(preset, name16);
}

void CLocalDevice::getPresetName(int preset, char* out16)
{
    if (!out16)
        return;
    // Gives 16-byte-style blanks whenever the preset is unused or its name cannot be read, so
    // out16 is always filled when it is not null.
    if (!m_presets.isUsed(preset) || !m_presets.name(preset, out16))
        std::memset(out16, kBlank, kPresetNameSize);
}

bool CLocalDevice::isPresetUsed(int preset)
{
    return m_presets.isUsed(preset);
}

void CLocalDevice::savePreset(int preset, const char* name16)
{
    if (!PresetStore::isValidPreset(preset))
        return;
    // A preset holds every channel block, the input link, the name (blank when name16 is null),
    // the link flag and the link mode, and is then marked used.
    for (int channel = 0; channel < kChannelCount; ++channel)
        savePresetChannel(preset, channel);
    savePresetInputLink(preset);
    if (name16) {
        m_presets.setName(preset, name16);
    } else {
        char blanks[kPresetNameSize];
        std::memset(blanks, kBlank, sizeof blanks);
        m_presets.setName(preset, blanks);
    }
    m_presets.setLink(preset, m_link);
    m_presets.setLinkMode(preset, m_linkMode);
    m_presets.setUsed(preset, true);
}

void CLocalDevice::loadPreset(int preset)
{
    if (!PresetStore::isValidPreset(preset))
        return;
    for (int channel = 0; channel < kChannelCount; ++channel)
        loadPresetChannel(preset, channel);
    m_link = m_presets.link(preset);
    // The link flag and mode are restored together, so mirrored edits after loading pair the same
    // channels as when the preset was saved.
    m_linkMode = m_presets.linkMode(preset);
    loadPresetInputLink(preset);
    // The setup block's current gain limits may be lower than those in force when the preset was
    // saved, so the loaded gains are capped again.
    clampBandGains();
}

void CLocalDevice::clearPreset(int preset)
{
    // Only the used mark is cleared; the stored data stays in place.
    m_presets.setUsed(preset, false);
}
void CLocalDevice::refreshPresets() { }
void CLocalDevice::spareOp1(int, int, int) { }

void CLocalDevice::savePresetName(int preset)
{
    m_presets.setName(preset, m_presetName);
}
void CLocalDevice::loadPresetName(int preset)
{
    m_presets.name(preset, m_presetName);
}
void CLocalDevice::setPresetUsed(int preset, uchar used)
{
    m_presets.setUsed(preset, used > 0);
}
void CLocalDevice::savePresetInputLink(int preset)
{
    m_presets.setInputLink(preset, m_inputLink);
}

void CLocalDevice::loadPresetInputLink(int preset)
{
    if (PresetStore::isValidPreset(preset))
        m_inputLink = m_presets.inputLink(preset);
}

void CLocalDevice::savePresetChannel(int preset, int channel)
{
    if (const ChannelBlock* block = channelAt(channel))
        m_presets.saveChannel(preset, channel, *block);
}

void CLocalDevice::loadPresetChannel(int preset, int channel)
{
    if (ChannelBlock* block = channelAt(channel))
        m_presets.loadChannel(preset, channel, *block);
}

void CLocalDevice::getPresetRecord(int preset, int record, char* out16)
{
    // A record that cannot be read is returned as zeros.
    if (out16 && !m_presets.record(preset, record, out16))
        std::memset(out16, 0, PresetStore::kRecordSize);
}

void CLocalDevice::setPresetRecord(int preset, int record, const char* in16)
{
    m_presets.setRecord(preset, record, in16);
}

void CLocalDevice::spareOp2(int) { }
void CLocalDevice::spareOp3(int) { }

// ---- Preset files ---------------------------------------------------------------------------
// The callers only ask for a name; no preset file is ever opened, so every
// transfer below reports failure at once.

bool CLocalDevice::openPresetFile(const wchar_t*, int)
{
    // Reports success without opening anything, so m_presetFile stays empty and every transfer
    // below returns false.
    return true;
}

void CLocalDevice::closePresetFile()
{
    if (m_presetFile) {
        m_presetFile->close();
        // Dropping the file object after closing it is what makes every later transfer fail its
        // null check.
        m_presetFile.reset();
    }
}

bool CLocalDevice::writePresetRecordToFile(int preset, int record)
{
    char buffer[PresetStore::kRecordSize];
    if (!m_presetFile || !m_presets.record(preset, record, buffer))
        return false;
    const qint64 start = m_presetFile->pos();
    if (m_presetFile->write(buffer, sizeof buffer) != qint64(sizeof buffer)) {
        // After a short write, the file position goes back to where the record started, so a retry
        // overwrites the partial record instead of appending after it.
        m_presetFile->seek(start);
        return false;
    }
    return true;
}

bool CLocalDevice::readPresetRecordFromFile(int preset, int record)
{
    char buffer[PresetStore::kRecordSize];
    // Invalid indices are rejected before anything is read, so the file position does not move.
    if (!m_presetFile || !PresetStore::isValidPreset(preset) || !PresetStore::isValidRecord(record))
        return false;
    const qint64 start = m_presetFile->pos();
    if (m_presetFile->read(buffer, sizeof buffer) != qint64(sizeof buffer)) {
        m_presetFile->seek(start);
        return false;
    }
    // A full read can still fail here if the store refuses the record.
    return m_presets.setRecord(preset, record, buffer);
}

bool CLocalDevice::readPresetFromFile(int preset)
{
    if (!m_presetFile)
        return false;
    for (int record = 0; record < PresetStore::kRecordCount; ++record) {
        // Stops at the first record that fails. Records already read stay in the preset store.
        if (!readPresetRecordFromFile(preset, record))
            return false;
    }
    return true;
}

bool CLocalDevice::writePresetToFile(int preset)
{
    if (!m_presetFile)
        return false;
    for (int record = 0; record < PresetStore::kRecordCount; ++record) {
        if (!writePresetRecordToFile(preset, record))
            return false;
    }
    return true;
}

bool CLocalDevice::readAllPresetsFromFile()
{
    if (!m_presetFile)
        return false;
    // Covers presets 1 to 16 only; preset 0 is never read from or written to a file.
    for (int preset = 1; preset <= 16; ++preset) {
        if (!readPresetFromFile(preset))
            return false;
    }
    return true;
}

bool CLocalDevice::writeAllPresetsToFile()
{
    if (!m_presetFile)
        return false;
    for (int preset = 1; preset <= 16; ++preset) {
        if (!writePresetToFile(preset))
            return false;
    }
    return true;
}

// ---- Processor commands: the image has no processor -----------------------------------------

void CLocalDevice::sendSearch() { }
void CLocalDevice::sendKeepAlive() { }
void CLocalDevice::requestDeviceInfo() { }
void CLocalDevice::sendDisconnect() { }
void CLocalDevice::sendLock(const uchar*) { }
void CLocalDevice::sendLogoChunk(uchar, const uchar*) { }
void CLocalDevice::sendCode13(const uchar*) { }
void CLocalDevice::requestStatusBytes() { }
void CLocalDevice::sendBandRecord(uchar, uchar, BandRecord) { }
void CLocalDevice::sendGeqGain(uchar, uchar, int) { }
void CLocalDevice::setCompressorOn(uchar, uchar) { }
void CLocalDevice::sendCode29(uchar, uchar) { }
void CLocalDevice::sendCode2A(uchar, uchar) { }
void CLocalDevice::setCompressorThreshold(uchar, uchar) { }
void CLocalDevice::setCompressorRatio(uchar, uchar) { }
void CLocalDevice::sendCode2D(uchar, uchar) { }
void CLocalDevice::sendCode2E(uchar, uchar) { }
void CLocalDevice::sendCode30(uchar, uchar) { }
void CLocalDevice::sendCode31(uchar, uchar) { }
void CLocalDevice::sendCode32(uchar, uchar) { }
void CLocalDevice::sendCode33(uchar, uchar) { }
void CLocalDevice::sendCode34(uchar, uchar) { }
void CLocalDevice::setMicParam(uchar, uchar) { }
void CLocalDevice::requestDeviceInfoExtra() { }
void CLocalDevice::setMusicParam(uchar, uchar) { }
void CLocalDevice::setMainParam(uchar, uchar) { }
void CLocalDevice::setSurroundParam(uchar, uchar) { }
void CLocalDevice::setSubParam(uchar, uchar) { }
void CLocalDevice::setCenterParam(uchar, uchar) { }
void CLocalDevice::sendCommand(uchar, uchar, const uchar*) { }
void CLocalDevice::setTheatreParam(uchar, uchar) { }
void CLocalDevice::requestSetupBlock() { }
void CLocalDevice::requestAuxBlock() { }
void CLocalDevice::setAuxParam(uchar, uchar) { }
void CLocalDevice::requestIrTable() { }
void CLocalDevice::requestRs232Table() { }
void CLocalDevice::sendCode00() { }
// The program area is filled only through setProgramByte; this call and the program commands after
// it change nothing.
void CLocalDevice::writeProgramChunk(uchar, uchar, const uchar*) { }
void CLocalDevice::requestProgram(uchar, int) { }
void CLocalDevice::storeProgram(uchar, const char*) { }
void CLocalDevice::recallProgram(uchar) { }
void CLocalDevice::deleteProgram(uchar) { }
void CLocalDevice::sendCodeF5(uchar, const uchar*) { }
void CLocalDevice::requestProgramName(uchar) { }
void CLocalDevice::closeDevice() { }

// ---- Setup block, auxiliary block and tables ---------------------------------------------------

void CLocalDevice::setSetupItem(uchar id, uchar value)
{
    // Ids above 32 are ignored here, whereas storeSetupItem puts them in the overflow slot. This
    // path also does not re-cap the gains.
    if (id <= kSetupLastItem)
        m_setupBlock[id] = value;
}

void CLocalDevice::setSetupBlock(const uchar* block33)
{
    // Copies all 33 items but does not call clampBandGains, so new limits in items 28 and 29 take
    // effect only at the next gain store or preset load.
    if (block33)
        std::memcpy(m_setupBlock, block33, SETUP_BLOCK_SIZE);
}

// Ids past the block land in the overflow byte; a new gain limit caps the
// gains already stored.
void CLocalDevice::storeSetupItem(uchar id, uchar value)
{
    // Example: id 40 writes item 33. Id 28 writes the microphone limit and at once caps the stored
    // gains.
    const int item = std::min<int>(id, kSetupOverflowItem);
    m_setupBlock[item] = value;
    if (item == kMicGainLimitItem || item == kMusicGainLimitItem)
        clampBandGains();
}

void CLocalDevice::storeAuxParam(uchar index, uchar value)
{
    // Example: index 200 writes byte 64.
    m_auxBlock[std::min<int>(index, kAuxOverflowByte)] = value;
}

void CLocalDevice::applyGainLimit(uchar, uchar) { }

uchar CLocalDevice::getSetupItem(uchar id)
{
    return m_setupBlock[std::min<int>(id, kSetupLastReadItem)];
}

uchar CLocalDevice::getAuxParam(uchar index)
{
    return m_auxBlock[std::min<int>(index, kAuxOverflowByte)];
}

void CLocalDevice::setIrTable(const uchar* table)
{
    // Copies IR_TABLE_STORED_SIZE bytes in; getIrTable copies IR_TABLE_SIZE bytes out.
    if (table)
        std::memcpy(m_irTable, table, IR_TABLE_STORED_SIZE);
}

void CLocalDevice::setRs232Table(const uchar* table82)
{
    if (table82)
        std::memcpy(m_rs232Table, table82, RS232_TABLE_SIZE);
}

uchar* CLocalDevice::getSetupBlock(uchar* out)
{
    // Hands out only SETUP_BLOCK_READ_SIZE items. getSetupItems copies all of them.
    if (out)
        std::memcpy(out, m_setupBlock, SETUP_BLOCK_READ_SIZE);
    return out;
}

uchar* CLocalDevice::getSetupItems(uchar* out33)
{
    if (out33)
        std::memcpy(out33, m_setupBlock, SETUP_BLOCK_SIZE);
    return out33;
}

// Nothing is ever queued: the image has no link.
int CLocalDevice::queueRoom()
{
    return PACKET_QUEUE_LIMIT;
}

uchar* CLocalDevice::getIrTable(uchar* out)
{
    if (out)
        std::memcpy(out, m_irTable, IR_TABLE_SIZE);
    return out;
}

uchar* CLocalDevice::getRs232Table(uchar* out)
{
    if (out)
        std::memcpy(out, m_rs232Table, RS232_TABLE_SIZE);
    return out;
}

// ---- Program area and name records ---------------------------------------------------------------

void CLocalDevice::getProgramChunk(uchar program, uchar chunk, uchar* out64)
{
    if (!out64)
        return;
    // Any out-of-range program or chunk gives a chunk of blanks.
    if (const quint8* first = programByte(program, chunk, 0))
        std::memcpy(out64, first, PROGRAM_CHUNK_SIZE);
    else
        std::memset(out64, kBlank, PROGRAM_CHUNK_SIZE);
}

// A chunk byte lands both in the program area and in the current-program copy;
// a byte outside the area is dropped from both.
void CLocalDevice::setProgramByte(uchar program, uchar chunk, uchar pos, uchar value)
{
    quint8* byte = programByte(program, chunk, pos);
    if (!byte)
        return;
    *byte = value;
    // The copy's offset leaves out the program number. Whatever program is written, the copy keeps
    // the last value written at each chunk and position.
    m_currentProgram[chunk * PROGRAM_CHUNK_SIZE + pos] = value;
}

uchar* CLocalDevice::getProgramImage(uchar* out512)
{
    // Returns the current-program copy, not any one program of the area.
    if (out512)
        std::memcpy(out512, m_currentProgram, PROGRAM_IMAGE_SIZE);
    return out512;
}

void CLocalDevice::getNameRecordBytes(uchar index, QByteArray& out)
{
    if (const quint8* record = nameRecord(index))
        out.append(reinterpret_cast<const char*>(record), PROGRAM_NAME_RECORD_SIZE);
}

void CLocalDevice::setNameRecordBytes(uchar index, const uchar* in)
{
    quint8* record = nameRecord(index);
    if (record && in)
        std::memcpy(record, in, PROGRAM_NAME_RECORD_SIZE);
}

// ---- Housekeeping ---------------------------------------------------------------------------------

uchar CLocalDevice::getReplyPending()
{
    return m_replyPending;
}
void CLocalDevice::setReplyPending(uchar v)
{
    m_replyPending = v;
}
int CLocalDevice::getCounter()
{
    return int(m_counter);
}
void CLocalDevice::setCounter(int value)
{
    m_counter = quint32(value);
}
void CLocalDevice::incrementCounter()
{
    ++m_counter;
}

int CLocalDevice::decrementCounter()
{
    // The counter never goes below 0. Worked values: 5 gives 4, 1 gives 0 and 0 stays 0, so an
    // unsigned wrap cannot happen.
    m_counter = m_counter < 2 ? 0 : m_counter - 1;
    return int(m_counter);
}

void CLocalDevice::setLevel1(uchar v)
{
    // Level n lives in m_levels[n - 1], whatever order the setters appear in.
    m_levels[0] = v;
}
void CLocalDevice::setLevel2(uchar v)
{
    m_levels[1] = v;
}
void CLocalDevice::setLevel5(uchar v)
{
    m_levels[4] = v;
}
void CLocalDevice::setLevel4(uchar v)
{
    m_levels[3] = v;
}
void CLocalDevice::setLevel3(uchar v)
{
    m_levels[2] = v;
}
void CLocalDevice::setLevel6(uchar v)
{
    m_levels[5] = v;
}
int CLocalDevice::getBusy()
{
    return int(m_busy);
}
void CLocalDevice::setBusy(int level)
{
    // The level is kept as an unsigned 32-bit value and read back as int, so the BusyLevel values
    // survive unchanged.
    m_busy = quint32(level);
}
uchar CLocalDevice::getBlockReceived()
{
    return m_blockReceived;
}
void CLocalDevice::setBlockReceived(uchar v)
{
    m_blockReceived = v;
}
uchar CLocalDevice::getLevel1()
{
    return m_levels[0];
}
uchar CLocalDevice::getLevel2()
{
    return m_levels[1];
}
uchar CLocalDevice::getLevel5()
{
    return m_levels[4];
}
uchar CLocalDevice::getLevel4()
{
    return m_levels[3];
}
uchar CLocalDevice::getLevel6()
{
    return m_levels[5];
}
uchar CLocalDevice::getLevel3()
{
    return m_levels[2];
}
void CLocalDevice::setUiFlag(uchar v)
{
    m_uiFlag = v;
}
bool CLocalDevice::isChinese()
{
    // The image always reports the non-Chinese variant.
    return false;
}

DeviceInfo* CLocalDevice::getDeviceInfo(DeviceInfo* out)
{
    if (out)
        *out = m_deviceInfo;
    return out;
}

void CLocalDevice::setDeviceInfoField(uchar field, uchar value)
{
    // Any check on the field number is left to DeviceInfo::setField.
    m_deviceInfo.setField(field, value);
}

void CLocalDevice::setCommOnline(bool) { }
// Copying a channel has no effect in the image.
void CLocalDevice::copyChannel(int, int) { }
void CLocalDevice::spareOp4() { }
void CLocalDevice::setSpareFlag(uchar v)
{
    m_spareFlag = v;
}
uchar CLocalDevice::getSpareFlag()
{
    return m_spareFlag;
}

// ---- Reset -------------------------------------------------------------------------------------------

void CLocalDevice::resetChannel(int channel)
{
    ChannelBlock* block = channelAt(channel);
    if (!block)
        return;
    // Only the first 15 band slots are reset here. resetAll then applies EqRules' defaults through
    // resetBands.
    block->chFlag0 = 0;
    block->chParam1 = 80;
    block->chParam2 = 0;
    block->chParam3 = 0;
    block->chParam4 = 0;
    // The centre output starts with HPF index 0 and slope 19. Every other output starts with 35
    // and 8.
    block->hpfFreq = channel == kCentreChannel ? 0 : 35;
    block->hpfSlope = channel == kCentreChannel ? 19 : 8;
    block->lpfFreq = 394;
    block->lpfSlope = 7;
    block->eqBypass = 0;
    for (int band = 0; band < kResetBandCount; ++band) {
        block->bandFreq[band] = EqRules::kFreq1kHz;
        block->bandGain[band] = EqRules::kUnityGain;
        block->bandQ[band] = EqRules::kPeakQ;
        block->bandType[band] = EqRules::Peak;
        block->bandBypass[band] = 0;
    }
    block->chParam5 = 30;
    block->chParam6 = 11;
    block->chParam7 = 0;
    block->chParam8 = 11;
    block->chParam9 = 0;
}

void CLocalDevice::resetState()
{
    // Only these fields return to defaults. The GEQ band, delay unit, edit enable and edit lock
    // keep their values.
    m_online = 0;
    m_lockType = 0;
    m_deviceAddress = 1;
    m_outputMode = 1;
    m_currentChannel = 0;
    m_currentBand = 0;
    m_link = 0;
    m_inputLink = 0;
}

void CLocalDevice::resetAll()
{
    for (int channel = 0; channel < kChannelCount; ++channel) {
        resetChannel(channel);
        // Each channel is reset in place and then announced with RC_CHANNEL_CHANGED.
        resetBands(channel);
    }
    clearStatusByte(0);
    clearStatusByte(1);
    resetState();

    char blanks[kPresetNameSize];
    std::memset(blanks, kBlank, sizeof blanks);
    for (int preset = 0; preset < PresetStore::kPresetCount; ++preset) {
        // Every preset is saved from the freshly reset channels with a blank name. All of them
        // except preset 0 are then marked unused, so preset 0 stays used.
        savePreset(preset, blanks);
        if (preset > 0)
            setPresetUsed(preset, 0);
    }
    // Clears the whole status byte array, including bytes 0 and 1 already cleared above.
    std::fill(std::begin(m_statusBytes), std::end(m_statusBytes), quint8(0));
}
