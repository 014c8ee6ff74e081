/*
 * Edits and sends the subwoofer channel values and its sing and dance operation settings. Widgets
 * reach the Params copy through two binding lists: one for the channel values, one for the
 * operation settings. On each tick, SendOrder sends every parameter that was edited. Channel
 * values come in through ProgramFields when a program loads. Operation settings come in through
 * RC_SETUP_VALUE and RC_SETUP_BLOCK refreshes. Each setting the page sends is written as a setup
 * item and announced again. The sing and dance buttons follow the mode combo on every tick.
 */
#include "pages/formsubparams.h"

#include "common/bilingualtext.h"
#include "controls/compressorcurves.h"
#include "device/devicerecords.h"
#include "device/programimage.h"

#include "ui_formsubparams.h"

#include <algorithm>

namespace {

constexpr quint8 kLanguageMemoStart = 37;

// Matches the header's formulas: output byte 41 is 41 x 0.5 - 20.5 = 0 dB, input byte 41 is 41 x
// 0.5 - 30.5 = -10 dB, and the delay counts tenths of a millisecond.
const ByteScale kOutputGainDb = ByteScale::linear(-20.5, 0.5);
const ByteScale kInputGainDb = ByteScale::linear(-30.5, 0.5);
const ByteScale kDelayMs = ByteScale::nearest(0.0, 0.1);

// A dragged threshold goes out once, in the tick of the drag.
constexpr int kThresholdDragSends = 1;

// Ceiling for sing and dance levels read from the setup block: 61 x 0.5 - 20.5 = 10 dB.
constexpr quint8 kMaxLevel = 61;
// Highest mode byte. Any larger loaded mode is clamped to Manual.
constexpr quint8 kManual = 1;

// Subwoofer parameter ids.
constexpr quint8 kOutputGainId = 0;
constexpr quint8 kPhaseId = 1;
constexpr quint8 kDirectGainId = 2;
constexpr quint8 kMusicGainId = 3;
constexpr quint8 kDelayId = 4;

// Raised and pressed key images, chosen by updateOperationButtons.
const QString kRaisedKey = QStringLiteral("image: url(:/r7/R7/sub_pop.png);");
const QString kPressedKey = QStringLiteral("image: url(:/r7/R7/sub_down.png);");

using Caption = BilingualText;

constexpr Caption kThresholdCaption{"Threshold", "阈值"};
constexpr Caption kRatioCaption{"Ratio", "压缩比"};
constexpr Caption kCompressorCaption{"Compressor", "压缩器"};
constexpr Caption kPhaseCaption{"Phase", "相位"};
constexpr Caption kDelayCaption{"Delay", "延时"};
constexpr Caption kOnCaption{"ON", "开"};
constexpr Caption kOffCaption{"OFF", "关"};

} // namespace

FormSubParams::FormSubParams(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_FormSubParams>())
    , m_bindings(editGate())
    , m_operationBindings(editGate())
{
    m_ui->setupUi(this);

    // The output-gain row follows the subwoofer volume lock. The rest of the page follows the
    // separate parameter lock below.
    m_volumeCover = followsLockFlags(std::make_unique<LockCover>(
        m_ui->THR_vol, QList<QWidget*>{m_ui->sldr_outputgain, m_ui->spinBox_outputgain},
        LockFlag::kSubVolume));
    m_paramCover = followsLockFlags(std::make_unique<LockCover>(
        m_ui->THR_param,
        QList<QWidget*>{m_ui->sldr_directgain, m_ui->spinBox_direct_gain, m_ui->sldr_musicgain,
                        m_ui->spinBox_music_gain, m_ui->groupBox_sub_phase12, m_ui->sldr_delay,
                        m_ui->spinBox_delay, m_ui->groupBox_2, m_ui->groupBox_comp},
        LockFlag::kSubParams));

    bindWidgets();
    buildSendOrder();

    // Only channel values become program fields. The operation settings are untouched by a program
    // load.
    m_compressor->addProgramFields(m_programFields);
    m_programFields.add(m_params.phase, ProgramImage::subPhase);
    m_programFields.add(m_params.delay, ProgramImage::subMusicDelay);
    m_programFields.add(m_params.outputGain, ProgramImage::subGain);
    m_programFields.add(m_params.directGain, ProgramImage::subMicDirectGain);
    m_programFields.add(m_params.musicGain, ProgramImage::subMusicGain);

    updateDisplay();
    // Initial checks only. In Manual, updateOperationButtons replaces them with the checks that
    // singDanceChoice implies.
    m_ui->pushButton_sing->setChecked(true);
    m_ui->pushButton_dance->setChecked(false);
    updateOperationButtons();
    attachToDevice();
}

FormSubParams::~FormSubParams() = default;

void FormSubParams::bindWidgets()
{
    Ui_FormSubParams& ui = *m_ui;
    Params& p = m_params;
    using Gate = ChoiceBinding::Gate;

    // Kept so that a maximum announcement can limit this row's range.
    m_outputGain = &m_bindings.twin(p.outputGain, sliderView(ui.sldr_outputgain),
                                    doubleSpinView(ui.spinBox_outputgain, kOutputGainDb));
    m_bindings.twin(p.directGain, sliderView(ui.sldr_directgain),
                    doubleSpinView(ui.spinBox_direct_gain, kInputGainDb));
    m_bindings.twin(p.musicGain, sliderView(ui.sldr_musicgain),
                    doubleSpinView(ui.spinBox_music_gain, kInputGainDb));
    m_bindings.choice(p.phase, {ui.btn_phase_0, ui.btn_phase_180}, Gate::Always);
    m_bindings.twin(p.delay, sliderView(ui.sldr_delay), doubleSpinView(ui.spinBox_delay, kDelayMs));

    m_compressor = std::make_unique<CompressorBinding>(
        editGate(), CompressorBinding::kSub,
        CompressorBinding::Params{p.compOn, p.compThreshold, p.compRatio},
        CompressorBinding::Widgets{ui.btn_comp_off, ui.btn_comp_on, ui.slider_comp_threshold,
                                   ui.spinbox_comp_threshold, ui.slider_comp_ratio, ui.spinbox_comp_ratio,
                                   ui.Compwidget},
        kThresholdDragSends);

    // The operation settings come with the setup record, not with a program,
    // so updateDisplay() must not show them: they have a list of their own.
    m_singLevel = &m_operationBindings.twin(p.singLevel, doubleSpinView(ui.spinbox_sub_sing, kOutputGainDb));
    m_danceLevel
        = &m_operationBindings.twin(p.danceLevel, doubleSpinView(ui.spinbox_sub_dance, kOutputGainDb));
    m_subMode = &m_operationBindings.twin(p.subMode, comboView(ui.comboBox_sub_mode));
    // A new mode starts from the dance setting.
    m_subMode->setOnEdit([this](quint8) { m_params.singDanceChoice.value = 1; });
    m_operationBindings.choice(p.singDanceChoice, {ui.pushButton_sing, ui.pushButton_dance}, Gate::Always);
}

void FormSubParams::buildSendOrder()
{
    Params& p = m_params;

    // Each operation setting sent is announced, for the device setup page.
    const auto setupItem = [](quint8 item, int announcedIndex) {
        // The sent indexes differ from the loaded indexes that takeSetupValue handles. If such an
        // announcement reaches this page, it falls to the default case there.
        return [item, announcedIndex](quint8 value) {
            device().setSetupItem(item, value);
            device().notifyRefresh(RC_SETUP_VALUE, value, announcedIndex);
        };
    };
    const auto subParam = &IDEVICE::setSubParam;

    m_sends.add(p.singLevel, setupItem(kSingItem, kSentSingIndex));
    m_sends.add(p.danceLevel, setupItem(kDanceItem, kSentDanceIndex));
    m_sends.add(p.subMode, setupItem(kModeItem, kSentModeIndex));
    // The choice is no setup item: the chosen setting's level goes again.
    m_sends.add(p.singDanceChoice, [this](quint8 choice) {
        // Choice 0 resends the sing level under the sing item; any other value resends the dance
        // level under the dance item.
        if (choice == 0)
            device().setSetupItem(kSingItem, m_params.singLevel.value);
        else
            device().setSetupItem(kDanceItem, m_params.danceLevel.value);
    });
    m_compressor->addSends(m_sends);
    m_sends.add(p.delay, subParam, kDelayId);
    m_sends.add(p.phase, subParam, kPhaseId);
    m_sends.add(p.directGain, subParam, kDirectGainId);
    m_sends.add(p.musicGain, subParam, kMusicGainId);
    m_sends.add(p.outputGain, subParam, kOutputGainId);
}

void FormSubParams::updateDisplay()
{
    m_bindings.showAll();
    m_compressor->show();
}

void FormSubParams::setLanguageTexts()
{
    const bool chinese = isChineseShown();
    const auto text = [chinese](const Caption& caption) { return caption.in(chinese); };
    // The title stays in Chinese in both languages.
    m_ui->label_title->setText(QStringLiteral("超低音"));
    m_ui->cthr->setText(text(kThresholdCaption));
    m_ui->crat->setText(text(kRatioCaption));
    m_ui->groupBox_comp->setTitle(text(kCompressorCaption));
    m_ui->groupBox_phase->setText(text(kPhaseCaption));
    m_ui->label_delay->setText(text(kDelayCaption));
    m_ui->btn_comp_on->setText(text(kOnCaption));
    m_ui->btn_comp_off->setText(text(kOffCaption));
}

void FormSubParams::tick()
{
    updateOperationButtons();
    // Before the sends: a drag goes out in the tick that takes it.
    m_compressor->takeCurveDrag();
    m_sends.run();
}

// In Auto the processor chooses: both buttons are off and raised. In Manual
// the chosen setting's button is checked and pressed.
void FormSubParams::updateOperationButtons()
{
    QPushButton* sing = m_ui->pushButton_sing;
    QPushButton* dance = m_ui->pushButton_dance;
    // Read from the combo, not from subMode, so an unsent combo change already takes effect. Index
    // 0 is Auto.
    const bool manual = m_ui->comboBox_sub_mode->currentIndex() != 0;
    const bool danceChosen = m_params.singDanceChoice.value != 0;

    sing->setEnabled(manual);
    dance->setEnabled(manual);
    if (manual) {
        sing->setChecked(!danceChosen);
        dance->setChecked(danceChosen);
    }

    // For example, Manual with singDanceChoice 1 gives state 2: dance pressed, sing raised.
    const int state = manual ? (danceChosen ? 2 : 1) : 0;
    // This runs every tick, so style sheets are only reset when the state changes.
    if (state == m_buttonState)
        return;
    m_buttonState = state;
    sing->setStyleSheet(state == 1 ? kPressedKey : kRaisedKey);
    dance->setStyleSheet(state == 2 ? kPressedKey : kRaisedKey);
}

void FormSubParams::onProgramLoaded(const ProgramImage& program)
{
    m_programFields.load(program);
    updateDisplay();
}

void FormSubParams::onRefresh(int code, int a, int b)
{
    switch (code) {
    case RC_SETUP_VALUE:
        // a carries the value and b the announcement index.
        takeSetupValue(a, b);
        break;
    case RC_SETUP_BLOCK:
        takeSetupBlock();
        break;
    default:
        break;
    }
}

void FormSubParams::takeSetupValue(int value, int index)
{
    const quint8 byte = quint8(value);
    switch (index) {
    case kMaximumIndex:
        // The maximum limits the output gain and both operation levels.
        m_outputGain->setByteMaximum(byte);
        m_singLevel->setByteMaximum(byte);
        m_danceLevel->setByteMaximum(byte);
        break;
    case kLoadedSingIndex:
        m_params.singLevel.value = byte;
        m_singLevel->show();
        break;
    case kLoadedDanceIndex:
        m_params.danceLevel.value = byte;
        m_danceLevel->show();
        break;
    case kLoadedModeIndex:
        // For example, a loaded byte of 3 becomes 1, Manual.
        m_params.subMode.value = std::min(byte, kManual);
        m_subMode->show();
        break;
    default:
        break;
    }
}

// Levels above the subwoofer maximum are shown and kept at the maximum.
void FormSubParams::takeSetupBlock()
{
    // Zero-filled, so any item the device leaves unwritten reads as 0.
    quint8 items[SETUP_BLOCK_READ_SIZE] = {};
    device().getSetupBlock(items);
    const quint8 maximum = items[kMaximumItem];
    // For example, item 70 with maximum 50 gives 50, and item 40 with maximum 80 gives 40.
    const auto level = [maximum](quint8 item) { return std::min(std::min(item, kMaxLevel), maximum); };

    m_params.singLevel.value = level(items[kSingItem]);
    m_params.danceLevel.value = level(items[kDanceItem]);
    m_params.subMode.value = std::min(items[kModeItem], kManual);
    m_singLevel->show();
    m_danceLevel->show();
    m_subMode->show();
}
