/*
 * Builds the centre parameter page from its UI: five rows, each a slider and spin box bound to one
 * byte, under two lock covers. The constructor registers each row's send to the centre parameter
 * setter and its program field, then shows the bytes and attaches to the device. After that,
 * tick() runs the sends, a loaded program is copied in and redisplayed, and a setup value can
 * lower the output gain's byte maximum.
 */
#include "pages/formcenterparams.h"

#include "device/devicerecords.h"
#include "device/programimage.h"

#include "ui_formcenterparams.h"

namespace {

// The page has no texts that change with the language.
constexpr quint8 kLanguageMemoStart = 0xEC;

// A gain byte of 61 reads -30.5 + 61 x 0.5 = 0.0 dB.
const ByteScale kGainDb = ByteScale::linear(-30.5, 0.5);
const ByteScale kDelayMs = ByteScale::nearest(0.0, 0.1);

// Centre parameter ids.
constexpr quint8 kOutputGainId = 0;
constexpr quint8 kDirectGainId = 1;
constexpr quint8 kEffectGainId = 2;
constexpr quint8 kMusicGainId = 3;
constexpr quint8 kDelayId = 4;

} // namespace

FormCenterParams::FormCenterParams(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_FormCenterParams>())
    , m_bindings(editGate())
{
    m_ui->setupUi(this);
    // The page host shows the page with its group.
    hide();
    Ui_FormCenterParams& ui = *m_ui;
    Params& p = m_params;

    // One cover guards only the output row; the other guards the four remaining rows and their
    // labels.
    m_volumeCover = followsLockFlags(std::make_unique<LockCover>(
        ui.THR_vol, QList<QWidget*>{ui.label_6, ui.sldr_output, ui.spinBox_output}, LockFlag::kCentreVolume));
    m_paramCover = followsLockFlags(std::make_unique<LockCover>(
        ui.THR_param,
        QList<QWidget*>{ui.label_7, ui.sldr_direct, ui.spinBox_direct, ui.label_8, ui.sldr_effect,
                        ui.spinBox_effect, ui.label_9, ui.sldr_music, ui.spinBox_music, ui.label_10,
                        ui.sldr_music_delay, ui.spinBox_music_delay},
        LockFlag::kCentreParams));

    // A typed value stays as typed; the slider shows the step sent.
    const auto row = [this](PageParam& param, QAbstractSlider* slider, QDoubleSpinBox* box,
                            ByteScale scale) -> TwinBinding& {
        return m_bindings.twin(param, sliderView(slider), doubleSpinView(box, scale)).keepTypedValues();
    };
    // Only the output row's binding is kept, because it is the only one whose maximum a setup
    // value changes.
    m_outputGain = &row(p.outputGain, ui.sldr_output, ui.spinBox_output, kGainDb);
    row(p.directGain, ui.sldr_direct, ui.spinBox_direct, kGainDb);
    row(p.effectGain, ui.sldr_effect, ui.spinBox_effect, kGainDb);
    row(p.musicGain, ui.sldr_music, ui.spinBox_music, kGainDb);
    row(p.centerDelay, ui.sldr_music_delay, ui.spinBox_music_delay, kDelayMs);

    const auto centre = &IDEVICE::setCenterParam;
    // Sends are registered in the order music, direct, effect, output, delay, not in id order.
    m_sends.add(p.musicGain, centre, kMusicGainId);
    m_sends.add(p.directGain, centre, kDirectGainId);
    m_sends.add(p.effectGain, centre, kEffectGainId);
    m_sends.add(p.outputGain, centre, kOutputGainId);
    m_sends.add(p.centerDelay, centre, kDelayId);

    // A byte past a slider's end is kept as it came: the slider shows its end.
    m_programFields.add(p.outputGain, ProgramImage::centerGain);
    m_programFields.add(p.directGain, ProgramImage::centerMicDirectGain);
    m_programFields.add(p.effectGain, ProgramImage::centerEffectGain);
    m_programFields.add(p.musicGain, ProgramImage::centerMusicGain);
    m_programFields.add(p.centerDelay, ProgramImage::centerDelay);

    updateDisplay();
    attachToDevice();
}

FormCenterParams::~FormCenterParams() = default;

void FormCenterParams::updateDisplay()
{
    m_bindings.showAll();
}

void FormCenterParams::tick()
{
    m_sends.run();
}

void FormCenterParams::onProgramLoaded(const ProgramImage& program)
{
    m_programFields.load(program);
    updateDisplay();
}

void FormCenterParams::onRefresh(int code, int a, int b)
{
    switch (code) {
    case RC_SETUP_VALUE:
        // Only a setup value at kMaximumIndex is used, as the output gain's new byte maximum;
        // other indexes are ignored.
        if (b == kMaximumIndex)
            m_outputGain->setByteMaximum(a);
        break;
    default:
        break;
    }
}
