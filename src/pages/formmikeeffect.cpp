/*
 * Builds the microphone effect page: the direct sound, echo and reverb rows, an effect ratio,
 * feedback controls and a parameter tree. The constructor binds widgets to m_params, then builds
 * both the send order and the program fields from the one kSentParams table, and creates the tree.
 * Two edit hooks change other params on screen only: choosing dual echo derives echo 2 from echo
 * 1, and a new reverb type resets the pre-delay and the time. Each tick first relabels the echo
 * lines from a cached type and language, then runs the sends.
 */
#include "pages/formmikeeffect.h"

#include "common/bilingualtext.h"
#include "device/devicerecords.h"
#include "device/programimage.h"
#include "pages/effectparamtree.h"

#include "ui_formmikeeffect.h"

#include <QEvent>

namespace {

constexpr quint8 kLanguageMemoStart = 0xED;

// Percent boxes show the byte unchanged.
const ByteScale kPercent = ByteScale::identity();
// Echo time is 100 ms plus 5 ms per step, so byte 20 shows 200 ms.
const ByteScale kEchoTimeMs = ByteScale::linear(100.0, 5.0);
// Pre-delay goes in 10 ms steps from 0.
const ByteScale kPreDelayMs = ByteScale::linear(0.0, 10.0);
// Reverb time is 0.5 s plus 0.1 s per step, so byte 32 shows 3.7 s.
const ByteScale kReverbSeconds = ByteScale::linear(0.5, 0.1);
const ByteScale kEffectGainDb = ByteScale::linear(-30.5, 0.5);

// Echo 2 follows echo 1 in the dual-echo mode: 15 ms shorter, 5 % deeper.
constexpr int kEcho2TimeOffset = 3;
constexpr int kEcho2DepthOffset = 5;
constexpr int kMaxPercent = 100;
// A new reverb type starts from no pre-delay and 3.7 s.
constexpr quint8 kReverbTypeStartTime = 32;

using Params = FormMikeEffect::Params;

// Microphone parameter ids, in the order the tick sends them.
struct SentParam
{
    // Member pointer into Params, used both for sending and for loading.
    PageParam Params::*param;
    quint8 id;
    // Offset of the param's byte in ProgramImage.
    int imageOffset;
};

// One table drives both buildSendOrder and buildProgramFields, so a row added here is sent and
// loaded alike. The effect ratio, feedback and echo-reverb depth params have no row here, so they
// are only stored and shown.
constexpr SentParam kSentParams[] = {
    {&Params::directGain, 0x11, ProgramImage::micDirectGain},
    {&Params::directPhase, 0x12, ProgramImage::micDirectPhase},
    {&Params::directImage, 0x08, ProgramImage::micDirectMarcoDelay},
    {&Params::echoGain, 0x20, ProgramImage::echoGain},
    {&Params::echoPhase, 0x21, ProgramImage::echoPhase},
    {&Params::echoTime, 0x22, ProgramImage::echoTime},
    {&Params::echoDepth, 0x23, ProgramImage::echoDepth},
    {&Params::echo2Time, 0x26, ProgramImage::echo2Time},
    {&Params::echo2Depth, 0x27, ProgramImage::echo2Depth},
    {&Params::echoToReverb, 0x24, ProgramImage::echoToReverb},
    {&Params::echoType, 0x25, ProgramImage::echoType},
    {&Params::reverbGain, 0x40, ProgramImage::reverbGain},
    {&Params::reverbPhase, 0x41, ProgramImage::reverbPhase},
    {&Params::reverbPreDelay, 0x42, ProgramImage::reverbPreDelay},
    {&Params::reverbTime, 0x43, ProgramImage::reverbTime},
    {&Params::reverbType, 0x44, ProgramImage::reverbType},
};

// Lists whose last item stands for every higher byte of a program.
constexpr quint8 kEchoToReverbLimit = 1;
constexpr quint8 kEchoTypeLimit = FormMikeEffect::kDualEcho;

// Captions of the echo lines: the first pair for one echo, both for two.
struct EchoCaptions
{
    BilingualText time1;
    BilingualText depth1;
    BilingualText time2;
    BilingualText depth2;
};

// The single-echo captions leave time2 and depth2 empty; showEchoLines reads them only in dual
// mode.
constexpr EchoCaptions kSingleEchoCaptions{
    {"ECHO Delay", "回声延时"}, {"ECHO Depth", "回声深度"}, {nullptr, nullptr}, {nullptr, nullptr}};
constexpr EchoCaptions kDualEchoCaptions{{"ECHO1 Delay", "回声1延时"},
                                         {"ECHO1 Depth", "回声1深度"},
                                         {"ECHO2 Delay", "回声2延时"},
                                         {"ECHO2 Depth", "回声2深度"}};

} // namespace

FormMikeEffect::FormMikeEffect(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_FormMikeEffect>())
    , m_bindings(editGate())
{
    m_ui->setupUi(this);
    m_ui->spinbox_dis->show();
    m_ui->spinbox_dis_com->hide();

    // No lock flag drives this cover; only showEchoLines shows or hides it, by echo type.
    m_echo2Cover = std::make_unique<LockCover>(
        m_ui->THR_ECHO2,
        QList<QWidget*>{m_ui->label_4, m_ui->sld_echo_delay_2, m_ui->spinBox_echo_delay_2, m_ui->label_13,
                        m_ui->sldr_echo_depth_2, m_ui->spinBox_echo_depth_2});
    // Follows the effect lock flag over the three groups and the direct image combo box.
    m_paramCover = followsLockFlags(std::make_unique<LockCover>(
        m_ui->THR_param,
        QList<QWidget*>{m_ui->groupBox, m_ui->groupBox_3, m_ui->groupBox_2, m_ui->comboBox_Direct_marcodelay},
        LockFlag::kEffectParams));

    bindWidgets();
    buildSendOrder();
    buildProgramFields();

    // Built after the bindings, behind the same edit gate; selectFirstGroup gives the editors a
    // group before the first display.
    m_tree = std::make_unique<EffectParamTree>(EffectParamTree::Editors{m_ui->treeWidget, m_ui->spinbox_dis,
                                                                        m_ui->spinbox_dis_com,
                                                                        m_ui->slider_param},
                                               editGate());
    m_tree->selectFirstGroup();

    updateDisplay();
    showEchoLines();
    attachToDevice();
}

FormMikeEffect::~FormMikeEffect() = default;

void FormMikeEffect::bindWidgets()
{
    Ui_FormMikeEffect& ui = *m_ui;
    Params& p = m_params;
    using Gate = ChoiceBinding::Gate;

    m_bindings.twin(p.directGain, sliderView(ui.sld_direct_gain), spinView(ui.spinBox_direct_gain, kPercent));
    m_bindings.choice(p.directPhase, {ui.btn_direct_phase_0, ui.btn_direct_phase_180}, Gate::Focus);
    m_bindings.twin(p.directImage, comboView(ui.comboBox_Direct_marcodelay));

    m_bindings.twin(p.echoGain, sliderView(ui.sldr_echo_vol),
                    doubleSpinView(ui.spinBox_echo_vol, kEffectGainDb));
    m_bindings.choice(p.echoPhase, {ui.btn_echo_phase_0, ui.btn_echo_phase_180}, Gate::Focus);
    m_bindings.twin(p.echoTime, sliderView(ui.sld_echo_delay), spinView(ui.spinBox_echo_delay, kEchoTimeMs));
    m_bindings.twin(p.echoDepth, sliderView(ui.sldr_echo_depth), spinView(ui.spinBox_echo_depth, kPercent));
    // The pointers let deriveSecondEcho redraw only the echo-2 rows.
    m_echo2Time = &m_bindings.twin(p.echo2Time, sliderView(ui.sld_echo_delay_2),
                                   spinView(ui.spinBox_echo_delay_2, kEchoTimeMs));
    m_echo2Depth = &m_bindings.twin(p.echo2Depth, sliderView(ui.sldr_echo_depth_2),
                                    spinView(ui.spinBox_echo_depth_2, kPercent));
    m_bindings.twin(p.echoToReverb, comboView(ui.comboBox_echo_to_rev));
    TwinBinding& echoType = m_bindings.twin(p.echoType, comboView(ui.comboBox_echo_type));
    // Runs on an edit of the echo type; choosing any other type leaves echo 2 as it was.
    echoType.setOnEdit([this](quint8 type) {
        if (type == kDualEcho)
            deriveSecondEcho();
    });

    m_bindings.twin(p.reverbGain, sliderView(ui.sldr_rev_vol),
                    doubleSpinView(ui.spinBox_rev_vol, kEffectGainDb));
    m_bindings.choice(p.reverbPhase, {ui.btn_rev_phase_0, ui.btn_rev_phase_180}, Gate::Focus);
    m_reverbPreDelay = &m_bindings.twin(p.reverbPreDelay, sliderView(ui.sldr_rev_predelay),
                                        spinView(ui.spinBox_rev_predelay, kPreDelayMs));
    m_reverbTime = &m_bindings.twin(p.reverbTime, sliderView(ui.sldr_rev_delay),
                                    doubleSpinView(ui.SpinBox_rev_delay, kReverbSeconds));
    TwinBinding& reverbType = m_bindings.twin(p.reverbType, comboView(ui.comboBox_rev_type));
    // Any edit of the reverb type, whatever the new value, resets both times.
    reverbType.setOnEdit([this](quint8) { resetReverbTimes(); });

    m_bindings.twin(p.effectRatio, sliderView(ui.horizontalSlider), comboView(ui.comboBox));
    m_bindings.choice(p.fbcOn, {ui.checkBox_FBC_SW}, Gate::Always);
    m_bindings.twin(p.fbcLevel, comboView(ui.comboBox_FBC_PREC));
    m_bindings.choice(p.fbcMode, {ui.radioButton, ui.radioButton_2, ui.radioButton_3}, Gate::Always);
    m_bindings.twin(p.echoReverbDepth, sliderView(ui.Slider_echoreverbdepth),
                    spinView(ui.spinBox_echoreverbdepth, kPercent));
}

void FormMikeEffect::buildSendOrder()
{
    // Each row sends its byte through setMicParam under its id, in table order.
    for (const SentParam& sent : kSentParams)
        m_sends.add(m_params.*sent.param, &IDEVICE::setMicParam, sent.id);
}

void FormMikeEffect::buildProgramFields()
{
    for (const SentParam& sent : kSentParams) {
        // 0xff caps nothing, since no byte is above it.
        quint8 limit = 0xff;
        if (sent.param == &Params::echoToReverb)
            limit = kEchoToReverbLimit;
        else if (sent.param == &Params::echoType)
            limit = kEchoTypeLimit;
        m_programFields.add(m_params.*sent.param, sent.imageOffset, limit);
    }
}

// Only shown: the derived echo reaches the processor with its next edit.
void FormMikeEffect::deriveSecondEcho()
{
    // Example: time 20 (200 ms) and depth 98 give echo 2 a time of 17 (185 ms) and a depth of 100,
    // the cap. A time below 3 gives 0 rather than wrapping the byte.
    const quint8 time = m_params.echoTime.value;
    m_params.echo2Time.value = time >= kEcho2TimeOffset ? quint8(time - kEcho2TimeOffset) : 0;
    m_params.echo2Depth.value = quint8(qMin(m_params.echoDepth.value + kEcho2DepthOffset, kMaxPercent));
    m_echo2Time->show();
    m_echo2Depth->show();
}

// Only shown: the processor sets its own times for a new reverb type.
void FormMikeEffect::resetReverbTimes()
{
    // Writes the params directly, outside the bindings, then redraws only the two rows.
    m_params.reverbPreDelay.value = 0;
    m_params.reverbTime.value = kReverbTypeStartTime;
    m_reverbPreDelay->show();
    m_reverbTime->show();
}

void FormMikeEffect::updateDisplay()
{
    m_bindings.showAll();
}

void FormMikeEffect::changeEvent(QEvent* event)
{
    ChannelPage::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets the form's texts, echo captions included, so the tree texts are
        // rewritten and the caption cache is cleared.
        m_ui->retranslateUi(this);
        m_tree->rewriteGroupTexts();
        // -1 matches no index of a filled combo box, so the next showEchoLines relabels.
        m_echoCaptionsType = -1;
    }
}

void FormMikeEffect::tick()
{
    // The labels follow the combo box's shown index rather than m_params.echoType.
    showEchoLines();
    m_sends.run();
}

void FormMikeEffect::showEchoLines()
{
    const int echoType = m_ui->comboBox_echo_type->currentIndex();
    const bool chinese = isChineseShown();
    // Cached on type and language, so the call on each tick writes labels only after one of them
    // changes.
    if (echoType == m_echoCaptionsType && chinese == m_echoCaptionsChinese)
        return;
    m_echoCaptionsType = echoType;
    m_echoCaptionsChinese = chinese;

    const bool dual = echoType == kDualEcho;
    const EchoCaptions& captions = dual ? kDualEchoCaptions : kSingleEchoCaptions;
    m_ui->label_2->setText(captions.time1.in(chinese));
    m_ui->label_8->setText(captions.depth1.in(chinese));
    // In single mode label_4 and label_13 keep their last text, but they lie under the echo-2
    // cover.
    if (dual) {
        m_ui->label_4->setText(captions.time2.in(chinese));
        m_ui->label_13->setText(captions.depth2.in(chinese));
    }
    // The cover hides the echo-2 widgets in every mode but dual.
    m_echo2Cover->setShown(!dual);
}

void FormMikeEffect::onProgramLoaded(const ProgramImage& program)
{
    // The fields load with the limits set in buildProgramFields; the echo captions follow on the
    // next tick.
    m_programFields.load(program);
    updateDisplay();
}

// Besides the lock covers the page follows only loaded programs (onProgramLoaded).
void FormMikeEffect::onRefresh(int, int, int) { }
