/*
 * Builds the theatre-mode page of the main outputs. The constructor wires the form, binds each
 * PageParam to its widgets, lists the music parameter sends and the program image fields, shows
 * the values and attaches to the device. Each tick hands over the compressor's curve drag and then
 * runs the send order. A loaded program fills m_params through the field list and is redrawn. The
 * balance and compressor bindings add their own sends and fields, so they must exist before
 * buildSendOrder and buildProgramFields run.
 */
#include "pages/formcinemavol.h"

#include "device/devicerecords.h"
#include "device/programimage.h"

#include "ui_formcinemavol.h"

namespace {

// The page has no texts to relabel; any start value will do.
constexpr quint8 kLanguageMemoStart = 0xED;

// A gain byte v shows as v x 0.5 - 30.5 dB: the default 41 shows -10 dB, and 61 shows 0 dB.
const ByteScale kGainDb = ByteScale::linear(-30.5, 0.5);
// Delay bytes step 0.1 ms from 0, so a byte of 25 shows 2.5 ms.
const ByteScale kDelayMs = ByteScale::nearest(0.0, 0.1);

// Music parameter ids of the main outputs in theatre mode.
constexpr quint8 kOutputGainId = 0x20;
constexpr quint8 kMusicGainId = 0x21;
constexpr quint8 kDirectGainId = 0x22;
constexpr quint8 kEffectGainId = 0x23;
constexpr quint8 kLeftDelayId = 0x24;
constexpr quint8 kRightDelayId = 0x25;

// A dragged threshold goes out on two ticks, from the tick of the drag.
constexpr int kThresholdDragSends = 2;

constexpr MusicBalanceBinding::SideNames kBalanceSides{"R", "L&R  ", "L"};

} // namespace

FormCinemaVol::FormCinemaVol(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_FormCinemaVol>())
    , m_bindings(editGate())
{
    m_ui->setupUi(this);

    Ui_FormCinemaVol& ui = *m_ui;
    // The cover follows the music-parameter lock flag over the gains, the balance slider and the
    // limit groups; the two delay rows are not in its list.
    m_paramCover = followsLockFlags(std::make_unique<LockCover>(
        ui.THR_param,
        QList<QWidget*>{ui.sldr_output, ui.spinBox_output, ui.sldr_direct, ui.spinBox_direct, ui.sldr_effect,
                        ui.spinBox_effect, ui.sldr_music, ui.spinBox_music, ui.sldr_balancd,
                        ui.groupBox_music_limit, ui.groupBox, ui.groupBox_2, ui.groupBox_3},
        LockFlag::kMusicParams));

    // bindWidgets creates m_balance and m_compressor, which the next two calls dereference, so
    // this order must stay.
    bindWidgets();
    buildSendOrder();
    buildProgramFields();
    // The strip gets its own binding list behind the same edit gate, and its params never enter
    // m_sends or m_programFields.
    m_strip = std::make_unique<CinemaStrip>(editGate(), ui);

    updateDisplay();
    attachToDevice();
    // The test aid's edit and button stay hidden; CinemaStrip connects the button.
    ui.lineEdit->hide();
    ui.pushButton->hide();
}

FormCinemaVol::~FormCinemaVol() = default;

void FormCinemaVol::bindWidgets()
{
    Ui_FormCinemaVol& ui = *m_ui;
    Params& p = m_params;

    // A typed gain or delay stays as typed; the slider shows the step sent.
    const auto row = [this](PageParam& param, QAbstractSlider* slider, QDoubleSpinBox* box, ByteScale scale) {
        // Each row binds one param to a slider holding the raw byte and a spin box showing it
        // through scale.
        m_bindings.twin(param, sliderView(slider), doubleSpinView(box, scale)).keepTypedValues();
    };
    row(p.outputGain, ui.sldr_output, ui.spinBox_output, kGainDb);
    row(p.directGain, ui.sldr_direct, ui.spinBox_direct, kGainDb);
    row(p.effectGain, ui.sldr_effect, ui.spinBox_effect, kGainDb);
    row(p.musicGain, ui.sldr_music, ui.spinBox_music, kGainDb);
    row(p.leftDelay, ui.sldr_music_delay, ui.spinBox_music_delay, kDelayMs);
    row(p.rightDelay, ui.sldr_music_delay_2, ui.spinBox_music_delay_2, kDelayMs);
    m_balance = std::make_unique<MusicBalanceBinding>(m_bindings, p.balance, ui.sldr_balancd,
                                                      ui.comboBox_balance, kBalanceSides);

    // kThresholdDragSends pairs with tick, which takes the drag before the sends run.
    m_compressor = std::make_unique<CompressorBinding>(
        editGate(), CompressorBinding::kMusic,
        CompressorBinding::Params{p.compOn, p.compThreshold, p.compRatio},
        CompressorBinding::Widgets{ui.radio_comp_off, ui.radio_comp_on, ui.slider_comp_threshold1,
                                   ui.spinbox_comp_threshold, ui.slider_comp_ratio1, ui.spinbox_comp_ratio1,
                                   ui.Compwidget},
        kThresholdDragSends);
}

void FormCinemaVol::buildSendOrder()
{
    Params& p = m_params;
    // All six go through setMusicParam with their own ids; the balance and then the compressor
    // append their sends after them.
    const auto musicParam = &IDEVICE::setMusicParam;

    m_sends.add(p.musicGain, musicParam, kMusicGainId);
    m_sends.add(p.directGain, musicParam, kDirectGainId);
    m_sends.add(p.effectGain, musicParam, kEffectGainId);
    m_sends.add(p.outputGain, musicParam, kOutputGainId);
    m_sends.add(p.leftDelay, musicParam, kLeftDelayId);
    m_sends.add(p.rightDelay, musicParam, kRightDelayId);
    m_balance->addSend(m_sends);
    m_compressor->addSends(m_sends);
}

void FormCinemaVol::buildProgramFields()
{
    m_compressor->addProgramFields(m_programFields);
    m_balance->addProgramField(m_programFields);
    m_programFields.add(m_params.leftDelay, ProgramImage::mainLeftDelay);
    m_programFields.add(m_params.outputGain, ProgramImage::mainGain);
    m_programFields.add(m_params.effectGain, ProgramImage::mainEffectGain);
    m_programFields.add(m_params.directGain, ProgramImage::mainDirectGain);
    m_programFields.add(m_params.musicGain, ProgramImage::mainMusicGain);
    m_programFields.add(m_params.rightDelay, ProgramImage::mainRightDelay);
}

void FormCinemaVol::updateDisplay()
{
    m_compressor->show();
    m_bindings.showAll();
}

void FormCinemaVol::tick()
{
    // The drag is handed over before the compressor's sends, which come
    // last: it goes out in the tick that takes it.
    m_compressor->takeCurveDrag();
    m_sends.run();
}

void FormCinemaVol::onProgramLoaded(const ProgramImage& program)
{
    // Each field copies its ProgramImage byte into m_params; updateDisplay then redraws the
    // compressor and every binding.
    m_programFields.load(program);
    updateDisplay();
}

// Besides the lock covers the page follows only loaded programs (onProgramLoaded).
void FormCinemaVol::onRefresh(int, int, int) { }
