/*
 * Builds the system setup page over the panel's setup records. It finds the hex code boxes by name
 * and gives each table a CodeTable that binds its record to the boxes in byte order. The lock tab
 * is handed to LockTab. Buttons go straight to the matching table or lock-tab call. Refresh codes
 * route device info to the lock tab and arriving tables to a reload. A table replaced by the
 * all-data file is shown again.
 */
#include "setup/formsystemsetup.h"

#include "device/setuprecords.h"
#include "device/velmora.h"
#include "pagebase/channelpage_captions.h"

#include "ui_formsystemsetup.h"

#include <QLineEdit>

namespace {

constexpr quint8 kLanguageMemoStart = 0xEB;

// ---- The boxes of the two tables ---------------------------------------------------

constexpr int kIrBoxes = 53;

// The serial table's boxes in byte order; byte 63 has none.
const QStringList kRs232BoxNames = {
    "spinbox_st1",
    "spinbox_st2",
    "spinbox_st3",
    "spinbox_en1",
    "spinbox_en2",
    "spinbox_en3",
    "spinbox_return",
    "spinbox_music_a_2",
    "spinbox_music_d_2",
    "spinbox_mic_a_2",
    "spinbox_mic_d_2",
    "spinbox_effect_a_2",
    "spinbox_effect_d_2",
    "spinbox_sub_a_2",
    "spinbox_sub_d_2",
    "spinbox_cent_a_2",
    "spinbox_cent_d_2",
    "spinbox_fbe_2",
    "spinbox_pitch_a_2",
    "spinbox_pitch_d_2",
    "spinbox_bgm_2",
    "spinbox_dvd_2",
    "spinbox_aux_2",
    "spinbox_pitch_b7_2",
    "spinbox_pitch_b6_2",
    "spinbox_pitch_b5_2",
    "spinbox_pitch_b4_2",
    "spinbox_pitch_b3_2",
    "spinbox_pitch_b2_2",
    "spinbox_pitch_b1_2",
    "spinbox_pitch_p_2",
    "spinbox_pitch_p1_2",
    "spinbox_pitch_p2_2",
    "spinbox_pitch_p3_2",
    "spinbox_pitch_p4_2",
    "spinbox_pitch_p5_2",
    "spinbox_pitch_p6_2",
    "spinbox_pitch_p7_2",
    "spinbox_u1_2",
    "spinbox_u2_2",
    "spinbox_u3_2",
    "spinbox_u4_2",
    "spinbox_u5_2",
    "spinbox_u6_2",
    "spinbox_u7_2",
    "spinbox_u8_2",
    "spinbox_u9_2",
    "spinbox_u10_2",
    "spinbox_p1_2",
    "spinbox_p2_2",
    "spinbox_p3_2",
    "spinbox_p4_2",
    "spinbox_p5_2",
    "spinBox_mic1_a",
    "spinBox_mic1_b",
    "spinBox_mic2_a",
    "spinBox_mic2_b",
    "spinBox_mic3_a",
    "spinBox_mic3_b",
    "spinBox_mic4_a",
    "spinBox_mic4_b",
    "spinBox_mic5_a",
    "spinBox_mic5_b",
    QString(),
    "spinBox_echo_vol_a",
    "spinBox_echo_vol_b",
    "spinBox_rev_vol_a",
    "spinBox_rev_vol_b",
    "spinBox_muster_vol_a",
    "spinBox_muster_vol_b",
    "spinBox_main_delayL_a",
    "spinBox_main_delayL_b",
    "spinBox_main_delayR_a",
    "spinBox_main_delayR_b",
    "spinBox_cent_delay_a",
    "spinBox_cent_delay_b",
    "spinBox_sub_delay_a",
    "spinBox_sub_delay_b",
    "spinBox_record_left_a",
    "spinBox_record_left_b",
    "spinBox_record_right_a",
    "spinBox_record_right_b",
};

// ---- Texts -------------------------------------------------------------------------

const QList<Caption> kCaptions = {
    {"label_32",
     {"Format:38.4K baud,start bit+8bit data+stop bit", "协议格式:38.4K波特率,起始位+8bit数据+停止位"}},
    {"label_33",
     {"Send:3 start Bytes\n     +command\n     +3 end Bytes\n return:1 byte",
      "发送:3个起始字节\n     +命令码\n     +3个结束字节 \n反馈:1个字节"}},
    {"label_105", {"Master:", "主机"}},
    {"label_106", {"Device:", "丛机"}},
    {"label_107", {"Send:", "发送:"}},
    {"label_231", {"Command", "命令码"}},
    {"btn_open_rs232", {"Load File", "从电脑装载文件"}},
    {"btn_fileopen", {"Load File", "从电脑装载文件"}},
    {"btn_save_rs232", {"Save File", "存储到电脑"}},
    {"btn_filesave", {"Save File", "存储到电脑"}},
    {"btn_down_rs232", {"Change", "更新编码"}},
    {"btn_down", {"Change", "更新编码"}},
    {"btn_read_rs232", {"Read", "读"}},
    {"btn_read", {"Read", "读"}},
    {"label", {"Protocol：base on standard IRDA", "编码协议：根据标准红外遥控编码"}},
    {"label_3", {"User complement", "用户码反码"}},

    // Remote-control keys
    {"label_2", {"User Code", "用户码"}},
    {"label_160a", {"MusicVol+", "音乐音量加"}},
    {"label_161a", {"MusicVol-", "音乐音量减"}},
    {"label_162a", {"MIC Vol+", "麦克风音量加"}},
    {"label_163a", {"MIC Vol-", "麦克风音量减"}},
    {"label_164a", {"EffectVol+", "效果音量加"}},
    {"label_165a", {"EffectVol-", "效果音量减"}},
    {"label_166a", {"SubVol+", "超低音音量加"}},
    {"label_167a", {"SubVol-", "超低音音量减"}},
    {"label_168a", {"CenterVol+", "中置音量加"}},
    {"label_170a", {"CenterVol-", "中置音量减"}},
    {"label_220a", {"MasterVol+", "主音量加"}},
    {"label_221a", {"MasterVol-", "主音量减"}},
    {"label_223a", {"FeedBack", "反馈抑制"}},
    {"label_172a", {"Preset/USER", "预置/用户"}},
    {"label_173a", {"Rising tone", "升调"}},
    {"label_174a", {"Falling tone", "降调"}},
    {"label_175a", {"Program-", "效果模式减"}},
    {"label_177a", {"Program 1", "效果模式复位"}},
    {"label_176a", {"Program+", "效果模式加"}},
    {"label_193a", {"User", "用户程式"}},
    {"label_195a", {"Preset", "预置效果"}},

    // Serial commands
    {"label_229", {"3 start byte", "3个起始字节"}},
    {"label_230", {"3 end byte", "3个结束字节"}},
    {"label_219", {"Return", "返回"}},
    {"label_160", {"MusicVol+", "音乐音量加"}},
    {"label_161", {"MusicVol-", "音乐音量减"}},
    {"label_162", {"MIC Vol+", "话筒音量加"}},
    {"label_163", {"MIC Vol-", "话筒音量减"}},
    {"label_164", {"EffectVol+", "效果音量加"}},
    {"label_165", {"EffectVol-", "效果音量减"}},
    {"label_166", {"SubVol+", "超低音音量加"}},
    {"label_167", {"SubVol-", "超低音音量减"}},
    {"label_168", {"CenterVol+", "中置音量加"}},
    {"label_170", {"CenterVol-", "中置音量减"}},
    {"label_223", {"FeedBack", "反馈抑制"}},
    {"label_173", {"Rising tone", "升调"}},
    {"label_174", {"Falling tone", "降调"}},
    {"label_193", {"User", "用户程式"}},
    {"label_195", {"Preset", "预置效果"}},
    {"label_mic1_a", {"MIC1 Vol+", "话筒1音量加"}},
    {"label_mic1_b", {"MIC1 Vol-", "话筒1音量减"}},
    {"label_mic2_a", {"MIC2 Vol+", "话筒2音量加"}},
    {"label_mic2_b", {"MIC2 Vol-", "话筒2音量减"}},
    {"label_mic3_a", {"MIC3 Vol+", "话筒3音量加"}},
    {"label_mic3_b", {"MIC3 Vol-", "话筒3音量减"}},
    {"label_mic4_a", {"MIC4 Vol+", "话筒4音量加"}},
    {"label_mic4_b", {"MIC4 Vol-", "话筒4音量减"}},
    {"label_mic5_a", {"MIC5 Vol+", "话筒5音量加"}},
    {"label_mic5_b", {"MIC5 Vol-", "话筒5音量减"}},
    {"label_echo_a", {"ECHO Vol+", "回声音量加"}},
    {"label_echo_b", {"ECHO Vol-", "回声音量减"}},
    {"label_rev_a", {"REV Vol+", "混响音量加"}},
    {"label_rev_b", {"REV Vol-", "混响音量减"}},
    {"label_mustervol_a", {"MasterVol+", "主音量加"}},
    {"label_mustervol_b", {"MasterVol-", "主音量减"}},
    {"label_maindelayL_a", {"L_Delay+", "主左延时加"}},
    {"label_maindelayL_b", {"L_Delay-", "主左延时减"}},
    {"label_maindelayR_a", {"R_Delay+", "主右延时加"}},
    {"label_maindelayR_b", {"R_Delay-", "主右延时减"}},
    {"label_centdelay_a", {"CentDelay+", "中置延时加"}},
    {"label_centdelay_b", {"CentDelay-", "中置延时减"}},
    {"label_subdelay_a", {"SubDelay+", "超低延时加"}},
    {"label_subdelay_b", {"SubDelay-", "超低延时减"}},
    {"label_record_left_a", {"REC_L Vol+", "录音音量左加"}},
    {"label_record_left_b", {"REC_L Vol-", "录音音量左减"}},
    {"label_record_right_a", {"REC_R Vol+", "录音音量右加"}},
    {"label_record_right_b", {"REC_R Vol-", "录音音量右减"}},
};

// Tab indexes follow the order of setuptabWidget; the lock tab's title is not set here.
constexpr int kSerialTab = 0;
constexpr int kRemoteTab = 1;
constexpr BilingualText kSerialTabTitle{"RS232 communication", "扩展RS232通讯协议"};
// Tab titles are set with setTabText by index in setLanguageTexts, because applyCaptions works
// through object names.
constexpr BilingualText kRemoteTabTitle{"IRDA", "红外遥控编码"};

// A line edit keeps 2 pixels beside its text on either side; in a 21-pixel
// code box with its frame that leaves too little for two digits, so the
// box's editor gives them back.
void fitTwoDigits(QSpinBox* box)
{
    constexpr int kEditorSideMargin = 2;
    box->setAlignment(Qt::AlignCenter);
    // A box whose line edit is not found is only centred; otherwise the negative margins take back
    // 2 pixels on each side.
    if (auto* editor = box->findChild<QLineEdit*>())
        editor->setTextMargins(-kEditorSideMargin, 0, -kEditorSideMargin, 0);
}

} // namespace

FormSystemSetup::FormSystemSetup(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_FormSystemSetup>())
{
    m_ui->setupUi(this);
    hide();
    // Every CHEXSpinBox on the form gets the centred, widened editor, whichever table or tab it
    // sits on.
    for (QSpinBox* box : findChildren<CHEXSpinBox*>())
        fitTwoDigits(box);
    // The complement box is filled only by on_spinbox_IR1_valueChanged, so it is kept read-only.
    m_ui->spinbox_des_user->setEnabled(false);

    SetupRecords& records = g_pTop->setupRecords();
    QStringList irBoxNames;
    // Produces spinbox_IR1 to spinbox_IR53 in order, so entry k-1 of the box list is box IRk.
    for (int k = 1; k <= kIrBoxes; ++k)
        irBoxNames.append(QStringLiteral("spinbox_IR%1").arg(k));
    // The IR table works on the panel's irTable record, which is also what the all-data file saves
    // and replaces.
    m_irTable = std::make_unique<CodeTable>(this, records.irTable, boxesNamed(irBoxNames));

    m_lockTab = std::make_unique<LockTab>(this, *m_ui);

    // The 82 serial names keep their byte positions because entry 63 is an empty string and
    // becomes a null box; for example spinBox_echo_vol_a lands at byte 64.
    m_rs232Table = std::make_unique<CodeTable>(this, records.rs232Table, boxesNamed(kRs232BoxNames));

    attachToDevice();
    // Both tables first show what the panel's records hold; the processor's copies replace them
    // later through reload in onRefresh.
    m_rs232Table->show();
    m_irTable->show();
    // comm_edit stays disabled for as long as the page exists.
    m_ui->comm_edit->setEnabled(false);

    // The "Parameter+Program" preset the form shows selected.
    m_lockTab->checkPreset(true, true);
}

FormSystemSetup::~FormSystemSetup() = default;

// Returns one entry per name so positions match byte order: an empty name gives null, and so does
// a missing object once the assert is compiled out.
QList<QSpinBox*> FormSystemSetup::boxesNamed(const QStringList& names) const
{
    QList<QSpinBox*> boxes;
    for (const QString& name : names) {
        QSpinBox* box = name.isEmpty() ? nullptr : findChild<QSpinBox*>(name);
        // In debug builds, a non-empty name with no QSpinBox of that name on the form stops here.
        Q_ASSERT(name.isEmpty() || box);
        boxes.append(box);
    }
    return boxes;
}

void FormSystemSetup::setLanguageTexts()
{
    const bool chinese = isChineseShown();
    m_ui->setuptabWidget->setTabText(kSerialTab, kSerialTabTitle.in(chinese));
    m_ui->setuptabWidget->setTabText(kRemoteTab, kRemoteTabTitle.in(chinese));
    // Captions are applied after the tab titles; both follow the same language flag.
    applyCaptions(this, kCaptions, chinese);
}

void FormSystemSetup::onRefresh(int code, int a, int)
{
    // Only four codes matter here and any other is ignored; b is never used.
    switch (code) {
    case RC_DEVICE_INFO:
        // Device info carries the lock flag word, which the lock tab shows.
        m_lockTab->showDeviceWord(lockFlags());
        break;
    case RC_IR_TABLE:
        // An arriving IR table is reloaded from its record.
        m_irTable->reload();
        break;
    case RC_RS232_TABLE:
        // An arriving serial table is reloaded the same way.
        m_rs232Table->reload();
        break;
    case RC_SETUP_RECORD_LOADED:
        // For this code, a says which part of the setup records the all-data file replaced.
        showLoadedTable(a);
        break;
    default:
        break;
    }
}

// A table that the all-data file replaced.
void FormSystemSetup::showLoadedTable(int part)
{
    // Parts other than the two tables, such as the device setup record, belong to other pages and
    // are ignored here.
    if (part == SetupRecords::IrTable)
        m_irTable->show();
    else if (part == SetupRecords::Rs232Table)
        m_rs232Table->show();
}

void FormSystemSetup::on_btnclose_clicked()
{
    hide();
}

// spinbox_IR1 holds the remote's user code.
void FormSystemSetup::on_spinbox_IR1_valueChanged(int userCode)
{
    // The complement box shows 255 minus the code; for example, a user code of 0x20 shows 0xDF.
    m_ui->spinbox_des_user->setValue(0xFF - userCode);
}
