/*
 * Builds the music parameter page. The constructor readies the inert form parts, sets two lock
 * covers and binds the noise gate, enhancer, balance, pitch buttons and compressor to m_params. It
 * then lists their sends and program image fields before showing the values and attaching to the
 * device. Each tick runs the sends and only then takes the compressor's curve drag. A loaded
 * program fills m_params through the field list. setLanguageTexts rewrites the captions, the noise
 * gate's first item and the tab titles in English or Chinese from the tables here.
 */
#include "pages/formmainparams.h"

#include "common/bilingualtext.h"
#include "device/devicerecords.h"
#include "device/programimage.h"
#include "pagebase/channelpage_captions.h"
#include "pages/formmainparams_unseenparts.h"

#include "ui_formmainparams.h"

namespace {

constexpr quint8 kLanguageMemoStart = 37;

// Music parameter ids.
constexpr quint8 kNoiseGateId = 0x03;
constexpr quint8 kPitchId = 0x04;
constexpr quint8 kEnhanceId = 0x05;

// A dragged threshold goes out on two ticks, from the tick after the drag.
constexpr int kThresholdDragSends = 2;

// Balance side names for the combo box, in the same right, both, left order as the cinema page's
// R, L&R and L.
constexpr MusicBalanceBinding::SideNames kBalanceSides{"右", "左右", "左"};

constexpr BilingualText kNoiseGateOff{"Off", "关"};
constexpr BilingualText kAttackTime{"Attack time", "上冲时间"};
constexpr BilingualText kReleaseTime{"Release time", "释放时间"};
constexpr BilingualText kThreshold{"Threshold", "阀值"};
constexpr BilingualText kMute{"Mute", "静音"};
constexpr BilingualText kPhase{"Phase", "相位"};
constexpr BilingualText kOff{"OFF", "关"};
constexpr BilingualText kOn{"ON", "开"};
constexpr BilingualText kLimitTab{"Limit", "压缩"};
constexpr BilingualText kInputTab{"Input", "输入"};

// Captions keyed by object name; applyCaptions gives each named widget the entry's English or
// Chinese text. Widgets that share a text reuse the constants above.
const QList<Caption> kCaptions{
    {"label_cat", kAttackTime},
    {"label_cra", {"Ratio", "比例"}},
    {"label_cth", kThreshold},
    {"label_delay", {"Delay", "延时"}},
    {"label_lat", kAttackTime},
    {"label_lho", {"Hold time", "保持时间"}},
    {"label_lowcut", {"Lowcut", "低切"}},
    {"label_lre", kReleaseTime},
    {"label_cre", kReleaseTime},
    {"label_ltr", kThreshold},
    {"label_m_d_g", {"Direct Vol", "直达声音量"}},
    {"btn_direct_mute", kMute},
    {"label_m_d_p", kPhase},
    {"label_m_e_g", {"Echo Vol", "回声音量"}},
    {"btn_echo_mute", kMute},
    {"label_m_e_p", kPhase},
    {"label_m_r_g", {"Reverb Vol", "混响音量"}},
    {"btn_reverb_mute", kMute},
    {"label_m_r_p", kPhase},
    {"label_noisegate", {"Noise gate", "噪声门"}},
    {"label_phasel", {"Music Left Phase", "音乐左相位"}},
    {"label_phaser", {"Music Right phase", "音乐右相位"}},
    {"radio_comp_off", kOff},
    {"radio_comp_on", kOn},
    {"radio_limit_off", kOff},
    {"radio_limit_on", kOn},
    // The title is Chinese in both languages.
    {"label_tit", {"音乐", "音乐"}},
};

} // namespace

FormMainParams::FormMainParams(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_FormMainParams>())
    , m_bindings(editGate())
{
    m_ui->setupUi(this);
    // Runs before any binding. It only sets two box types and hides groups, and none of those
    // widgets is bound on this page.
    prepareUnseenParts(*m_ui);

    // This cover takes only the noise gate's label and combo box, under the music-parameter lock
    // flag.
    m_paramCover = followsLockFlags(std::make_unique<LockCover>(
        m_ui->THR_param, QList<QWidget*>{m_ui->label_noisegate, m_ui->combobox_noisegate},
        LockFlag::kMusicParams));
    // The cover lies inside the buttons' container: the buttons are disabled
    // one by one, so that the cover itself stays as it is.
    m_pitchCover = followsLockFlags(std::make_unique<LockCover>(
        m_ui->THR_pitch,
        QList<QWidget*>{m_ui->btnp1, m_ui->btnp2, m_ui->btnp3, m_ui->btnp4, m_ui->btnp5, m_ui->btnp6,
                        m_ui->btnp7, m_ui->btnp8, m_ui->btnp9, m_ui->btnp10, m_ui->btnp11, m_ui->btnp12,
                        m_ui->btnp13, m_ui->btnp14, m_ui->btnp15},
        LockFlag::kMusicPitch));

    // bindWidgets creates m_balance and m_compressor, which the next two calls use, so this order
    // must stay.
    bindWidgets();
    buildSendOrder();
    buildProgramFields();

    updateDisplay();
    attachToDevice();
}

FormMainParams::~FormMainParams() = default;

void FormMainParams::bindWidgets()
{
    Ui_FormMainParams& ui = *m_ui;
    Params& p = m_params;

    m_bindings.twin(p.noiseGate, comboView(ui.combobox_noisegate));
    m_bindings.twin(p.enhance, comboView(ui.combobox_enhance));
    m_balance = std::make_unique<MusicBalanceBinding>(m_bindings, p.balance, ui.sldr_balancd,
                                                      ui.comboBox_balance, kBalanceSides);
    // Gate::Always lets each click and each held repeat store the key again, even when it is
    // unchanged.
    ChoiceBinding& pitch
        = m_bindings.choice(p.pitch,
                            {ui.btnp1, ui.btnp2, ui.btnp3, ui.btnp4, ui.btnp5, ui.btnp6, ui.btnp7, ui.btnp8,
                             ui.btnp9, ui.btnp10, ui.btnp11, ui.btnp12, ui.btnp13, ui.btnp14, ui.btnp15},
                            ChoiceBinding::Gate::Always);
    // A key no button stands for (from a program) leaves the buttons alone.
    pitch.setPastLast(ChoiceBinding::PastLast::KeepButtons);

    // Here kThresholdDragSends pairs with tick, which takes the drag after the sends.
    m_compressor = std::make_unique<CompressorBinding>(
        editGate(), CompressorBinding::kMusic,
        CompressorBinding::Params{p.compOn, p.compThreshold, p.compRatio},
        CompressorBinding::Widgets{ui.radio_comp_off, ui.radio_comp_on, ui.slider_comp_threshold1,
                                   ui.spinbox_comp_threshold, ui.slider_comp_ratio1, ui.spinbox_comp_ratio1,
                                   ui.Compwidget},
        kThresholdDragSends);
}

void FormMainParams::buildSendOrder()
{
    Params& p = m_params;
    const auto musicParam = &IDEVICE::setMusicParam;

    // Sends run in the order they are added: noise gate, balance, enhancer, pitch, then the
    // compressor's, all through setMusicParam.
    m_sends.add(p.noiseGate, musicParam, kNoiseGateId);
    m_balance->addSend(m_sends);
    m_sends.add(p.enhance, musicParam, kEnhanceId);
    m_sends.add(p.pitch, musicParam, kPitchId);
    m_compressor->addSends(m_sends);
}

void FormMainParams::buildProgramFields()
{
    // Each entry maps a param to its byte in ProgramImage; the compressor and the balance add
    // their own fields.
    m_compressor->addProgramFields(m_programFields);
    m_programFields.add(m_params.noiseGate, ProgramImage::musicNoiseGate);
    m_programFields.add(m_params.enhance, ProgramImage::musicEnhance);
    m_balance->addProgramField(m_programFields);
    m_programFields.add(m_params.pitch, ProgramImage::musicPitch);
}

void FormMainParams::updateDisplay()
{
    // The compressor draws its own widgets before the bindings redraw theirs.
    m_compressor->show();
    m_bindings.showAll();
}

void FormMainParams::setLanguageTexts()
{
    // The language is read once, so every text below is written in the same language.
    const bool chinese = isChineseShown();
    // Only item 0 gets a caption; the other items keep their text from the form.
    m_ui->combobox_noisegate->setItemText(0, kNoiseGateOff.in(chinese));
    applyCaptions(this, kCaptions, chinese);
    m_ui->tabWidget_2->setTabText(0, kLimitTab.in(chinese));
    m_ui->tabWidget_2->setTabText(1, kInputTab.in(chinese));
}

void FormMainParams::tick()
{
    m_sends.run();
    // After the sends: a drag goes out from the next tick on.
    m_compressor->takeCurveDrag();
}

void FormMainParams::onProgramLoaded(const ProgramImage& program)
{
    // The program bytes go into m_params, then the widgets and the compressor are redrawn from
    // them.
    m_programFields.load(program);
    updateDisplay();
}

// Besides the lock covers the page follows only loaded programs (onProgramLoaded).
void FormMainParams::onRefresh(int, int, int) { }
