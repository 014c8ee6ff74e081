/*
 * Edits the surround parameters: level, mute, ratio and phase of four sources, plus the surround
 * mode and the left and right spatial delays. Widgets write into Params through one binding list.
 * On each tick, SendOrder passes edited values to the device's surround setter with each value's
 * parameter id. The page has no lock cover and no program fields, and it ignores refreshes. Its
 * only outside input is the language, which relabels captions, tabs and mode items.
 */
#include "pages/formsurroundparams.h"

#include "common/bilingualtext.h"
#include "pagebase/channelpage_captions.h"

#include "ui_formsurroundparams.h"

namespace {

constexpr quint8 kLanguageMemoStart = 0x25;

// Surround parameter ids of one source: the music source counts phase
// before mute, the microphone sources mute before ratio.
struct SourceIds
{
    quint8 level;
    quint8 mute;
    quint8 ratio;
    quint8 phase;
};

constexpr SourceIds kDirectIds{0, 1, 2, 3};
constexpr SourceIds kEchoIds{4, 5, 6, 7};
constexpr SourceIds kReverbIds{8, 9, 10, 11};
constexpr SourceIds kMusicIds{12, 14, 15, 13};
constexpr quint8 kModeId = 16;
constexpr quint8 kSpatialLeftId = 17;
constexpr quint8 kSpatialRightId = 18;

constexpr BilingualText kMute{"Mute", "静音"};

} // namespace

FormSurroundParams::FormSurroundParams(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_FormSurroundParams>())
    , m_bindings(editGate())
{
    m_ui->setupUi(this);
    bindWidgets();
    buildSendOrder();
    // The page loads nothing, so the Params defaults are shown once here.
    m_bindings.showAll();
    attachToDevice();
}

FormSurroundParams::~FormSurroundParams() = default;

void FormSurroundParams::bindWidgets()
{
    Ui_FormSurroundParams& ui = *m_ui;
    Params& p = m_params;
    using Gate = ChoiceBinding::Gate;

    struct SourceWidgets
    {
        Source& source;
        QSlider* level;
        QSpinBox* levelBox;
        QAbstractButton* mute;
        QSlider* ratio;
        QComboBox* ratioBox;
        QAbstractButton* phase0;
        QAbstractButton* phase180;
    };
    // The reverb's 180-degree button is radioButton_reverb0_2.
    const SourceWidgets sources[] = {
        {p.direct, ui.slider_direct, ui.spinbox_direct, ui.btn_direct, ui.slider_direct_ratio,
         ui.comboBox_direct, ui.radioButton_direct0, ui.radioButton_direct180},
        {p.echo, ui.slider_echo, ui.spinbox_echo, ui.btn_echo, ui.slider_echo_ratio, ui.comboBox_echo,
         ui.radioButton_echo0, ui.radioButton_echo180},
        {p.reverb, ui.slider_reverb, ui.spinbox_reverb, ui.btn_reverb, ui.slider_reverb_ratio,
         ui.comboBox_reverb, ui.radioButton_reverb0, ui.radioButton_reverb0_2},
        {p.music, ui.slider_music, ui.spinbox_music, ui.btn_music, ui.slider_music_ratio, ui.comboBox_music,
         ui.radioButton_music0, ui.radioButton_music180},
    };
    for (const SourceWidgets& s : sources) {
        m_bindings.twin(s.source.level, sliderView(s.level), spinView(s.levelBox));
        // A single-button choice, counted on every click.
        m_bindings.choice(s.source.mute, {s.mute}, Gate::Always);
        m_bindings.twin(s.source.ratio, sliderView(s.ratio), comboView(s.ratioBox));
        // The box's third radio button lies outside it and is never clicked.
        m_bindings.choice(s.source.phase, {s.phase0, s.phase180}, Gate::Always);
    }
    m_bindings.twin(p.surroundMode, comboView(ui.combobox_surround_mode));
    m_bindings.twin(p.spatialLeft, spinView(ui.spinbox_leftdelay));
    m_bindings.twin(p.spatialRight, spinView(ui.spinbox_rightdelay));
}

void FormSurroundParams::buildSendOrder()
{
    const auto surround = &IDEVICE::setSurroundParam;
    const std::pair<Source*, SourceIds> sources[] = {
        {&m_params.direct, kDirectIds},
        {&m_params.echo, kEchoIds},
        {&m_params.reverb, kReverbIds},
        {&m_params.music, kMusicIds},
    };
    // Each source sends in the order mute, level, phase, ratio, whatever its ids.
    for (const auto& [source, ids] : sources) {
        m_sends.add(source->mute, surround, ids.mute);
        m_sends.add(source->level, surround, ids.level);
        m_sends.add(source->phase, surround, ids.phase);
        m_sends.add(source->ratio, surround, ids.ratio);
    }
    m_sends.add(m_params.surroundMode, surround, kModeId);
    m_sends.add(m_params.spatialLeft, surround, kSpatialLeftId);
    m_sends.add(m_params.spatialRight, surround, kSpatialRightId);
}

void FormSurroundParams::setLanguageTexts()
{
    // Built once, on the first language change, and looked up by object name.
    static const QList<Caption> kCaptions{
        {"label_6", {"MIC Direct", "话筒直达声"}},
        {"label_7", {"MIC Echo", "话筒回声"}},
        {"label_8", {"MIC Reverb", "话筒混响"}},
        {"label_9", {"Muisc", "音乐"}},
        {"btn_direct", kMute},
        {"btn_echo", kMute},
        {"btn_reverb", kMute},
        {"btn_music", kMute},
        {"label_2", {"Left Spatial", "左空间效果"}},
        {"label_3", {"Right Spatial", "右空间效果"}},
        {"groupBox_2", {"Mode", "模式"}},
        {"label", {"Surround Parameter", "环绕参数"}},
    };
    Ui_FormSurroundParams& ui = *m_ui;
    const bool chinese = isChineseShown();
    applyCaptions(this, kCaptions, chinese);
    // Tab texts and combo items have no object names, so they are set by index.
    ui.tabWidget_2->setTabText(0, BilingualText{"Spatial Effect", "空间效果"}.in(chinese));
    ui.tabWidget_2->setTabText(1, BilingualText{"Vol", "音量"}.in(chinese));
    ui.combobox_surround_mode->setItemText(0, BilingualText{"OFF", "关"}.in(chinese));
    ui.combobox_surround_mode->setItemText(1, BilingualText{"Mode A", "模式 A"}.in(chinese));
    ui.combobox_surround_mode->setItemText(2, BilingualText{"Mode B", "模式 B"}.in(chinese));
}

void FormSurroundParams::tick()
{
    m_sends.run();
    // The spatial delay rows are visible only while the surround mode equals kModeA. Visibility is
    // rechecked every tick, after the sends.
    const bool spatial = m_params.surroundMode.value == kModeA;
    for (QWidget* widget :
         {static_cast<QWidget*>(m_ui->label_2), static_cast<QWidget*>(m_ui->label_3),
          static_cast<QWidget*>(m_ui->spinbox_leftdelay), static_cast<QWidget*>(m_ui->spinbox_rightdelay)})
        widget->setVisible(spatial);
}

// Nothing from outside changes the page.
void FormSurroundParams::onRefresh(int, int, int) { }
