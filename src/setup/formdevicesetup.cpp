/*
 * Edits the processor's device setup record through the page's controls and keeps the record, the
 * controls, the processor and other pages in step. Bindings tie controls to record items and are
 * kept in m_itemBindings, so updateDisplay can show the items in display order. Each heartbeat
 * announces changed limits and maxima to other pages, then runs the sends queued in a fixed item
 * order. Refreshes bring in device information, a whole setup block, single values from other
 * pages and records loaded from an all-data file. Raw .kvf files hold the record's bytes, and the
 * record is offered to the shared setup records on construction and withdrawn on destruction.
 */
#include "setup/formdevicesetup.h"

#include "common/bilingualtext.h"
#include "common/rawbytefile.h"
#include "common/userprompts.h"
#include "device/linkstates.h"
#include "device/programtransfer.h"
#include "device/setuprecords.h"
#include "device/velmora.h"
#include "setup/parameterlock.h"

#include "ui_formdevicesetup.h"

#include <QApplication>
#include <QEvent>

#include <initializer_list>

namespace {

using Item = DeviceSetupRecord::Item;

constexpr quint8 kLanguageMemoStart = 0xEB;

// Filter of both file dialogs; a saved name passes through RawByteFile::withSuffix with
// kFileSuffix.
const QString kFileFilter = QStringLiteral("device Files (*.kvf)");
const QString kFileSuffix = QStringLiteral("kvf");

// Items in the order the tick sends them.
constexpr quint8 kSendOrder[DeviceSetupRecord::kSentItemCount]
    = {0,  28, 29, 6,  7,  8,  9,  10, 1,  2,  11, 12, 3,  4,  13,
       14, 15, 5,  16, 17, 27, 18, 19, 20, 21, 22, 23, 24, 25, 26};

// Items the display shows, in its order; the others keep what their
// controls show.
constexpr quint8 kShownItems[] = {1, 0, 5, 3, 13, 14, 15, 16, 17, 7, 6, 8, 2, 9, 10, 11, 12, 18, 27, 28, 29};

// The AGC detection time list stands for these codes; any other index is 9.
const QList<int> kDetectTimeCodes{5, 9, 11};
constexpr int kOtherDetectTimeCode = 9;

// The signal levels of the hidden level list: 0.775 mV rising by about 1 dB.
constexpr int kSignalLevelCount = 75;
// Index 0 shows as "0.8mVrms": 0.775 rounded to one decimal.
constexpr float kFirstSignalLevel = 0.775f;
// Each list entry is the previous one times this ratio, accumulated in float, so later entries
// carry rounding from every step before them.
constexpr double kSignalLevelRatio = 1.1218506642235455;
// Levels up to this many millivolts print in mVrms with one decimal, larger ones in Vrms with two.
constexpr float kHighestMillivolts = 100.0f;

// Length of the all-space name that on_saveprog_clicked stores with the start-up program.
constexpr int kStartupProgramNameLength = 30;

constexpr BilingualText kConfiguration{"Configuration", "设备设置"};
constexpr BilingualText kMusic{"Music", "音乐"};
constexpr BilingualText kMike{"MIC", "话筒"};
constexpr BilingualText kCenter{"Center", "中置"};
constexpr BilingualText kSurround{"Surround", "环绕"};
constexpr BilingualText kSubwoofer{"Subwoofer", "超低音"};
constexpr BilingualText kMaxVolume{"MaxVol", "最大音量"};
constexpr BilingualText kInitialVolume{"InitVol", "初始音量"};
constexpr BilingualText kInputLine{"InputLine", "输入线路"};
constexpr BilingualText kSwitchSpeed{"Switch Speed", "切换速度"};
constexpr BilingualText kGradually{"gradually", "渐变"};
constexpr BilingualText kImmediately{"immediately", "立即"};
constexpr BilingualText kInputSignal{"InputSignal", "输入信号"};
constexpr BilingualText kAnalog{"Analog", "模拟"};
constexpr BilingualText kCoaxial{"Coaxial", "同轴"};
constexpr BilingualText kOptical{"Optical", "光纤"};
constexpr BilingualText kCheckThreshold{"Check-Thre.", "检测阀值"};
constexpr BilingualText kCheckTime{"Check-Time", "检测时间"};
constexpr BilingualText kEffectMaxVolume{"EffectMaxVol", "效果最大音量"};
constexpr BilingualText kEffectInitialVolume{"EffectIniVol", "效果初始音量"};
constexpr BilingualText kSingVolume{"Sing Vol", "演唱音量"};
constexpr BilingualText kDanceVolume{"DISC Vol", "热舞音量"};
constexpr BilingualText kOperation{"Operation", "操作"};
constexpr BilingualText kAuto{"Auto", "自动"};
constexpr BilingualText kManual{"Manual", "手动"};
constexpr BilingualText kRemoteRecall{"Remote recall", "程式调用选择"};
constexpr BilingualText kPreset{"Preset", "预置"};
constexpr BilingualText kUser{"User", "用户"};
constexpr BilingualText kStartupEffect{"EffectIni", "开机效果"};
constexpr BilingualText kAutoSave{"Auto Save", "关机前状态"};
constexpr BilingualText kUser1{"User 1", "用户程式1"};
constexpr BilingualText kUser2{"User 2", "用户程式2"};
constexpr BilingualText kUser3{"User 3", "用户程式3"};
constexpr BilingualText kUser4{"User 4", "用户程式4"};
constexpr BilingualText kLoadEffect{"LoadEffect", "调用预设效果"};
constexpr BilingualText kSaveEffect{"SaveEffect", "存储预设效果"};
constexpr BilingualText kAutoLock{"Auto Lock", "自动上锁"};
constexpr BilingualText kOpen{"Open", "从电脑装载文件"};
constexpr BilingualText kSave{"Save", "存储到电脑"};
constexpr BilingualText kRead{"Read", "读"};

// Builds the 75 texts of comboBox1 by repeated multiplication. Traced: entry 1 is about 0.869 mV,
// shown as "0.9mVrms"; entry 42, about 96.9 mV, is the last below 100; entry 43, about 108.7 mV,
// becomes "0.11Vrms"; entry 74 ends near 3.84 Vrms.
QStringList signalLevelTexts()
{
    QStringList texts;
    float level = kFirstSignalLevel;
    for (int k = 0; k < kSignalLevelCount; ++k) {
        if (level <= kHighestMillivolts)
            texts.append(QString::number(level, 'f', 1) + QStringLiteral("mVrms"));
        else
            texts.append(QString::number(float(level / 1000.0f), 'f', 2) + QStringLiteral("Vrms"));
        level = float(level * kSignalLevelRatio);
    }
    return texts;
}

} // namespace

// m_announced holds, for each announced item, its record item, the index it is announced under and
// the byte last announced. announceLimits handles the first kLimitCount entries and announceMaxima
// the rest. Because last starts at these numbers, the first tick announces an item only when the
// record's byte differs from its starting number.
FormDeviceSetup::FormDeviceSetup(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_FormDeviceSetup>())
    , m_announced{{{Item::MusicPeqGainMax, kMusicPeqLimitIndex, 58},
                   {Item::MikePeqGainMax, kMikePeqLimitIndex, 28},
                   {Item::SubMax, kSubMaxIndex, 61},
                   {Item::MikeMax, kMikeMaxIndex, 63},
                   {Item::MusicMax, kMusicMaxIndex, 61},
                   {Item::CenterMax, kCenterMaxIndex, 50},
                   {Item::EffectMax, kEffectMaxIndex, 61}}}
    , m_bindings(editGate())
{
    Ui_FormDeviceSetup& ui = *m_ui;
    ui.setupUi(this);
    // The page starts hidden; the close button hides it again rather than destroying it.
    hide();

    // The sub-follows-music choice is still bound and shown, but cannot be edited.
    ui.comboBox_sub_vol_by_music->setEnabled(false);
    ui.comboBox1->addItems(signalLevelTexts());
    // Kept as holders of state, or for functions this page does not offer.
    for (QWidget* widget :
         {static_cast<QWidget*>(ui.comboBox1), static_cast<QWidget*>(ui.btnsave),
          static_cast<QWidget*>(ui.btnopen), static_cast<QWidget*>(ui.spinbox_AGC_attack_time),
          static_cast<QWidget*>(ui.spinbox_AGC_decay_time), static_cast<QWidget*>(ui.reloadprog),
          static_cast<QWidget*>(ui.saveprog), static_cast<QWidget*>(ui.checkBox_auto_lock)})
        widget->hide();
    // Shown by the device information when the processor has digital inputs.
    ui.label_30->hide();
    ui.comboBox_music_spdif->hide();

    // Each cover is built from a veil widget, the controls under it and one lock flag, and passes
    // through followsLockFlags before it is kept.
    m_mikeCover = followsLockFlags(std::make_unique<LockCover>(
        ui.THR_mike,
        QList<QWidget*>{ui.label, ui.label_3, ui.spinbox_mike_check_time, ui.label_26, ui.label_27,
                        ui.spinbox_mike_check_threshold, ui.spinbox_effect_max, ui.spinbox_mike_max},
        LockFlag::kMicParams));
    // The music veil lies under the input controls, which the input lock bit
    // disables instead.
    m_musicCover = followsLockFlags(std::make_unique<LockCover>(
        ui.THR_music,
        QList<QWidget*>{ui.label_18, ui.label_25, ui.comboBox_music_start, ui.spinbox_music_check_threshold,
                        ui.label_22, ui.label_23, ui.spinbox_music_check_time, ui.spinbox_music_max},
        LockFlag::kMusicParams));
    m_centerCover = followsLockFlags(std::make_unique<LockCover>(
        ui.THR_center, QList<QWidget*>{ui.label_31, ui.spinbox_cent_max}, LockFlag::kCentreParams));
    m_subCover = followsLockFlags(std::make_unique<LockCover>(
        ui.THR_sub, QList<QWidget*>{ui.label_20, ui.spinbox_sub_max}, LockFlag::kSubParams));

    // The bindings must exist before updateDisplay below, which shows every item through
    // m_itemBindings; the send queue is built from the same record items.
    bindWidgets();
    buildSendOrder();

    // The initial volumes may not exceed the maxima, whoever sets them.
    connect(ui.spinbox_music_max, &QDoubleSpinBox::valueChanged, this, [this](double shown) {
        m_ui->spinbox_music_init->setMaximum(DeviceSetupRecord::kMusicDb.byteOf(shown));
    });
    connect(ui.spinbox_surround_max, &QSpinBox::valueChanged, this,
            [this](int level) { m_ui->spinbox_surround_init->setMaximum(level); });

    // The controls show the record before attachToDevice and before the record is offered through
    // setupRecords.
    updateDisplay();
    attachToDevice();
    g_pTop->setupRecords().offerDeviceSetup(m_record);
}

FormDeviceSetup::~FormDeviceSetup()
{
    // Undoes the offer made in the constructor.
    g_pTop->setupRecords().withdrawDeviceSetup(m_record);
}

void FormDeviceSetup::useRecordForThePanel()
{
    // Makes this page's record the one in use; showLoadedRecord checks this with
    // isDeviceSetupInUse.
    g_pTop->setupRecords().useDeviceSetup(m_record);
}

void FormDeviceSetup::bindWidgets()
{
    Ui_FormDeviceSetup& ui = *m_ui;
    DeviceSetupRecord& r = m_record;
    using R = DeviceSetupRecord;
    // Each control stores its item and rewrites no other control.
    const auto bind = [this, &r](int item, std::unique_ptr<ByteView> view) -> SharedBinding& {
        SharedBinding& binding = m_bindings.shared(r.item(item), std::move(view));
        m_itemBindings[item] = &binding;
        return binding;
    };

    // The effect and centre maxima use the music dB scale; the microphone and subwoofer have
    // scales of their own.
    bind(Item::MusicMax, doubleSpinView(ui.spinbox_music_max, R::kMusicDb));
    bind(Item::MikeMax, doubleSpinView(ui.spinbox_mike_max, R::kMikeDb));
    bind(Item::EffectMax, doubleSpinView(ui.spinbox_effect_max, R::kMusicDb));
    bind(Item::CenterMax, doubleSpinView(ui.spinbox_cent_max, R::kMusicDb));
    bind(Item::SurroundMax, spinView(ui.spinbox_surround_max));
    bind(Item::SubMax, doubleSpinView(ui.spinbox_sub_max, R::kSubDb));
    bind(Item::MusicInput, comboView(ui.comboBox_music_line_input_select));
    bind(Item::MusicSwitchSpeed, comboView(ui.comboBox_music_start));
    bind(Item::MusicSignal, comboView(ui.comboBox_music_spdif));
    bind(Item::MusicCheckThreshold, spinView(ui.spinbox_music_check_threshold));
    bind(Item::MusicCheckTime, spinView(ui.spinbox_music_check_time));
    bind(Item::MikeCheckThreshold, spinView(ui.spinbox_mike_check_threshold));
    bind(Item::MikeCheckTime, spinView(ui.spinbox_mike_check_time));
    // Kept so that a new subwoofer maximum can cap both volumes through setByteMaximum.
    m_subSing = &bind(Item::SubSingVolume, doubleSpinView(ui.spinbox_sub_sing, R::kSubDb));
    m_subDance = &bind(Item::SubDanceVolume, doubleSpinView(ui.spinbox_sub_dance, R::kSubDb));
    bind(Item::SubMode, comboView(ui.comboBox_sub_mode));
    bind(Item::RemoteRecall, comboView(ui.comboBox_program_select));
    bind(Item::StartupEffect, comboView(ui.comboBox_init_effect));
    // The auto lock counts every click, the AGC switch only while focused.
    m_itemBindings[Item::AutoLock]
        = &m_bindings.choice(r.item(Item::AutoLock), {ui.checkBox_auto_lock}, ChoiceBinding::Gate::Always);
    m_itemBindings[Item::AgcOn]
        = &m_bindings.choice(r.item(Item::AgcOn), {ui.checkBox_AGC_ONOFF}, ChoiceBinding::Gate::Focus);
    bind(Item::AgcBoostGain, spinView(ui.spinbox_AGC_Attack_gain));
    bind(Item::AgcCutGain, spinView(ui.spinbox_AGC_decay_gain));
    bindAgcThresholds();
    // One item, three views: the combo, the slider and the hidden spin box all show the same byte.
    m_itemBindings[Item::AgcDetectTime] = &m_bindings.shared(
        r.item(Item::AgcDetectTime), comboCodeView(ui.comboBox_att, kDetectTimeCodes, kOtherDetectTimeCode),
        sliderView(ui.slider_agc_att), spinView(ui.spinbox_AGC_attack_time));
    m_itemBindings[Item::AgcRecoveryTime] = &m_bindings.shared(
        r.item(Item::AgcRecoveryTime), sliderView(ui.slider_agc_decay), spinView(ui.spinbox_AGC_decay_time));
    bind(Item::SubFollowsMusic, comboView(ui.comboBox_sub_vol_by_music));
    bind(Item::MikePeqGainMax, doubleSpinView(ui.spinbox_mike_peq_gain, R::kPeqLimitDb));
    bind(Item::MusicPeqGainMax, doubleSpinView(ui.spinbox_music_peq_gain, R::kPeqLimitDb));
}

// Big above small above no signal: an edited threshold moves the limits of
// its neighbours, and only the edited one does.
void FormDeviceSetup::bindAgcThresholds()
{
    Ui_FormDeviceSetup& ui = *m_ui;
    // The threshold boxes show dBu through this scale, and the limits below are set in those shown
    // units.
    const ByteScale dbu = DeviceSetupRecord::kAgcDbu;
    const auto bindThreshold = [this, dbu](int item, QSpinBox* box) -> SharedBinding& {
        SharedBinding& binding = m_bindings.shared(m_record.item(item), spinView(box, dbu));
        m_itemBindings[item] = &binding;
        return binding;
    };
    const auto shown = [dbu](quint8 byte) { return int(dbu.shown(byte)); };

    // Example: editing the big threshold to a byte shown as -10 leaves -11 as the most the small
    // threshold may show.
    bindThreshold(Item::AgcBigThreshold, ui.spinbox_AGC_bigsig_thre).setOnEdit([this, shown](quint8 byte) {
        m_ui->spinbox_AGC_lowsig_thre->setMaximum(shown(byte) - 1);
    });
    // Editing the small threshold moves both neighbours: the big one must show at least one more,
    // and the no-signal one at least one less.
    bindThreshold(Item::AgcSmallThreshold, ui.spinbox_AGC_lowsig_thre).setOnEdit([this, shown](quint8 byte) {
        m_ui->spinbox_AGC_bigsig_thre->setMinimum(shown(byte) + 1);
        m_ui->spinbox_AGC_nosig_thre->setMaximum(shown(byte) - 1);
    });
    bindThreshold(Item::AgcNoSignalThreshold, ui.spinbox_AGC_nosig_thre)
        .setOnEdit(
            [this, shown](quint8 byte) { m_ui->spinbox_AGC_lowsig_thre->setMinimum(shown(byte) + 1); });
}

void FormDeviceSetup::buildSendOrder()
{
    // Each lambda captures its own item number, so a queued send writes the value to the item it
    // was registered with.
    for (const quint8 item : kSendOrder)
        m_sends.add(m_record.item(item), [item](quint8 value) { device().setSetupItem(item, value); });
}

void FormDeviceSetup::updateDisplay()
{
    // Correcting the record first means the controls show the stored, in-range bytes.
    m_record.bringShownItemsIntoRange();
    for (const quint8 item : kShownItems) {
        // Every item in kShownItems must have been bound in bindWidgets, because the pointer is
        // used unchecked.
        m_itemBindings[item]->show();
        // The singing and dancing volumes come next: let them reach the
        // subwoofer maximum they were brought under.
        if (item == Item::SubMax)
            limitSingAndDance(m_record.value(Item::SubMax));
    }
}

void FormDeviceSetup::limitSingAndDance(int subMaxByte)
{
    // Both volumes get the same ceiling, in the record's byte units rather than shown dB.
    m_subSing->setByteMaximum(subMaxByte);
    m_subDance->setByteMaximum(subMaxByte);
}

void FormDeviceSetup::tick()
{
    announceLimits();
    announceMaxima();
    m_sends.run();
}

// An announced limit also goes into the device model, which caps the stored
// band gains of the microphone and music outputs; the pages showing them
// redraw on RC_EQ_CHANGED.
void FormDeviceSetup::announceLimits()
{
    for (int i = 0; i < kLimitCount; ++i) {
        Announced& limit = m_announced[i];
        // Only an item whose byte changed since its last announcement is stored in the device
        // model and followed by RC_EQ_CHANGED.
        if (!announceChange(limit))
            continue;
        // Stores the byte just announced, so the device model and the announcement agree.
        device().storeSetupItem(limit.item, limit.last);
        device().notifyRefresh(RC_EQ_CHANGED, 0, 0);
    }
}

void FormDeviceSetup::announceMaxima()
{
    for (int i = kLimitCount; i < int(m_announced.size()); ++i) {
        Announced& maximum = m_announced[i];
        // A changed subwoofer maximum caps the singing and dancing volumes at once, as
        // updateDisplay does.
        if (announceChange(maximum) && maximum.item == Item::SubMax)
            limitSingAndDance(maximum.last);
    }
}

bool FormDeviceSetup::announceChange(Announced& announced)
{
    // Example: last 61 and a record byte of 60 give last 60, an RC_SETUP_VALUE refresh with value
    // 60 and this entry's index, and true; the next tick then finds 60 and returns false.
    const quint8 value = m_record.value(announced.item);
    if (value == announced.last)
        return false;
    announced.last = value;
    // Value first, index second: takeSetupValue reads the pair in that order.
    device().notifyRefresh(RC_SETUP_VALUE, value, announced.index);
    return true;
}

void FormDeviceSetup::onRefresh(int code, int a, int b)
{
    switch (code) {
    case RC_DEVICE_INFO:
        takeDeviceInfo();
        break;
    case RC_SETUP_BLOCK:
        takeSetupBlock();
        break;
    case RC_SETUP_VALUE:
        takeSetupValue(a, b);
        break;
    case RC_SETUP_RECORD_LOADED:
        showLoadedRecord(a);
        break;
    default:
        break;
    }
}

void FormDeviceSetup::takeDeviceInfo()
{
    DeviceInfo info;
    device().getDeviceInfo(&info);
    Ui_FormDeviceSetup& ui = *m_ui;

    // A panel value of 0 means no digital inputs, so the signal choice and its label stay hidden.
    const bool digitalInputs = info.panel() != 0;
    ui.label_30->setVisible(digitalInputs);
    ui.comboBox_music_spdif->setVisible(digitalInputs);

    // The veils follow the lock word in the page pattern.
    const bool inputFree = (info.lockFlags() & LockFlag::kInput) == 0;
    for (QWidget* widget :
         {static_cast<QWidget*>(ui.label_24), static_cast<QWidget*>(ui.comboBox_music_line_input_select),
          static_cast<QWidget*>(ui.label_30), static_cast<QWidget*>(ui.comboBox_music_spdif)})
        widget->setEnabled(inputFree);
}

// The connect sequence waits for this mark. Nothing goes back: the next tick
// announces what changed.
void FormDeviceSetup::takeSetupBlock()
{
    g_pTop->m_replyMark = ReplyMark::kArrived;
    // Sized to the whole record, kItemCount bytes, for getSetupItems to fill.
    quint8 items[DeviceSetupRecord::kItemCount] = {};
    device().getSetupItems(items);
    // takeItems replaces the record; updateDisplay then corrects the shown items and shows them.
    m_record.takeItems(items);
    updateDisplay();
}

void FormDeviceSetup::takeSetupValue(int value, int index)
{
    switch (index) {
    case kSubMaxIndex:
        // Another page changed the subwoofer maximum; only the two volume ceilings follow here,
        // and the maximum's own box is not redrawn.
        limitSingAndDance(quint8(value));
        break;
    // The subwoofer page has sent these already; its controls show them.
    case kSentSingIndex:
        // The record takes the value; no control is redrawn here.
        m_record.setValue(Item::SubSingVolume, quint8(value));
        break;
    case kSentDanceIndex:
        m_record.setValue(Item::SubDanceVolume, quint8(value));
        break;
    case kSentModeIndex:
        m_record.setValue(Item::SubMode, quint8(value));
        break;
    default:
        break;
    }
}

// A record that the all-data file loaded, brought into range already: the
// controls show it, and the subwoofer page takes its values.
void FormDeviceSetup::showLoadedRecord(int part)
{
    // Refreshes for other parts, or for a record that is not in use, leave this page alone.
    if (part != SetupRecords::DeviceSetup || !g_pTop->setupRecords().isDeviceSetupInUse(m_record))
        return;
    updateDisplay();
    announceLoadedSubwoofer();
}

// ---- Files ------------------------------------------------------------------------

bool FormDeviceSetup::on_btnsave_clicked()
{
    // With no file chosen this returns false without writing.
    const QString path = userPrompts().saveFileName(this, QString(), kFileFilter).path;
    if (path.isEmpty())
        return false;
    // Saves the record's bytes as they stand; on_btnopen_clicked sends block() instead.
    return RawByteFile::write(this, RawByteFile::withSuffix(path, kFileSuffix), m_record.bytes());
}

// The subwoofer page takes the loaded singing and dancing volumes and mode
// from the announcements, as they stand after the record was brought into
// range.
bool FormDeviceSetup::openSetupFile()
{
    const QString path = userPrompts().openFileName(this, QString(), kFileFilter).path;
    if (path.isEmpty())
        return false;
    // Title and text shown for a file whose size is not kFileSize.
    const RawByteFile::SizeError sizeError{tr("Read File"), tr("file size is error")};
    const std::optional<QByteArray> bytes = RawByteFile::read(this, path, {kFileSize}, sizeError);
    if (!bytes)
        return false;
    // takeBytes replaces the record before the announcements, which read from it.
    m_record.takeBytes(*bytes);
    announceLoadedSubwoofer();
    return true;
}

void FormDeviceSetup::announceLoadedSubwoofer()
{
    // Each value goes out with its own index, so the receiving page can tell the three apart.
    device().notifyRefresh(RC_SETUP_VALUE, m_record.value(Item::SubSingVolume), kLoadedSingIndex);
    device().notifyRefresh(RC_SETUP_VALUE, m_record.value(Item::SubDanceVolume), kLoadedDanceIndex);
    device().notifyRefresh(RC_SETUP_VALUE, m_record.value(Item::SubMode), kLoadedModeIndex);
}

// The whole block goes to the processor; changed maxima and limits are
// announced by the next tick.
void FormDeviceSetup::on_btnopen_clicked()
{
    if (!openSetupFile())
        return;
    // updateDisplay brings the items into range before block() is taken, so the processor gets the
    // corrected bytes.
    updateDisplay();
    const QByteArray block = m_record.block();
    device().setSetupBlock(reinterpret_cast<const uchar*>(block.constData()));
}

// ---- Buttons ----------------------------------------------------------------------

void FormDeviceSetup::on_btnread_clicked()
{
    // Nothing changes here; the page takes a block only in takeSetupBlock, on RC_SETUP_BLOCK.
    device().requestSetupBlock();
}

void FormDeviceSetup::on_btnclose_clicked()
{
    hide();
}

void FormDeviceSetup::on_saveprog_clicked()
{
    // A name of 30 spaces, so the start-up program is stored with a blank name.
    const QByteArray blankName(kStartupProgramNameLength, ' ');
    device().storeProgram(kStartupProgram, blankName.constData());
}

// The processor's current program becomes the start-up program's settings,
// which every page then takes from the current program read back.
void FormDeviceSetup::on_reloadprog_clicked()
{
    // The guard lasts to the end of the function, covering the recall, the block request and the
    // cursor restore.
    const BusyGuard busy(device());
    QApplication::setOverrideCursor(Qt::BusyCursor);
    device().recallProgram(kStartupProgram);
    g_pTop->programTransfer().requestProgramBlock(0);
    QApplication::restoreOverrideCursor();
}

// ---- Texts ------------------------------------------------------------------------

void FormDeviceSetup::changeEvent(QEvent* event)
{
    // Designer texts are retranslated only on language changes; BilingualText labels are set
    // separately by setLanguageTexts.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

void FormDeviceSetup::setLanguageTexts()
{
    Ui_FormDeviceSetup& ui = *m_ui;
    // Uses the page's shown language, and every text below picks its half from it.
    const bool chinese = isChineseShown();
    const auto setText
        = [chinese](auto* widget, const BilingualText& text) { widget->setText(text.in(chinese)); };
    const auto setTitle
        = [chinese](QGroupBox* box, const BilingualText& text) { box->setTitle(text.in(chinese)); };
    // Texts go to items by position, so the combo must already hold its items in the list's order.
    const auto setItems = [chinese](QComboBox* combo, std::initializer_list<BilingualText> items) {
        int index = 0;
        for (const BilingualText& item : items)
            combo->setItemText(index++, item.in(chinese));
    };

    setText(ui.label_5, kConfiguration);
    setTitle(ui.groupBox_4, kMusic);
    setTitle(ui.groupBox_mike, kMike);
    setTitle(ui.groupBox_8, kCenter);
    setTitle(ui.groupBox_9, kSurround);
    setTitle(ui.groupBox_2, kSubwoofer);
    for (QLabel* label : {ui.label_18, ui.label, ui.label_31, ui.label_33, ui.label_20})
        setText(label, kMaxVolume);
    for (QLabel* label : {ui.label_19, ui.label_2, ui.label_32, ui.label_34, ui.label_21})
        setText(label, kInitialVolume);
    setText(ui.label_24, kInputLine);
    setText(ui.label_25, kSwitchSpeed);
    setItems(ui.comboBox_music_start, {kGradually, kImmediately});
    setText(ui.label_30, kInputSignal);
    setItems(ui.comboBox_music_spdif, {kAnalog, kCoaxial, kOptical});
    for (QLabel* label : {ui.label_22, ui.label_26})
        setText(label, kCheckThreshold);
    for (QLabel* label : {ui.label_23, ui.label_27})
        setText(label, kCheckTime);
    setText(ui.label_3, kEffectMaxVolume);
    setText(ui.label_4, kEffectInitialVolume);
    setText(ui.label_7, kSingVolume);
    setText(ui.label_8, kDanceVolume);
    setText(ui.label_9, kOperation);
    setItems(ui.comboBox_sub_mode, {kAuto, kManual});
    setText(ui.label_11, kRemoteRecall);
    setItems(ui.comboBox_program_select, {kPreset, kUser});
    setText(ui.label_12, kStartupEffect);
    // Five entries: the auto-save state, then user programs 1 to 4.
    setItems(ui.comboBox_init_effect, {kAutoSave, kUser1, kUser2, kUser3, kUser4});
    setText(ui.reloadprog, kLoadEffect);
    setText(ui.saveprog, kSaveEffect);
    setText(ui.checkBox_auto_lock, kAutoLock);
    setText(ui.btnopen, kOpen);
    setText(ui.btnsave, kSave);
    setText(ui.btnread, kRead);
}
