/*
 * Builds the volume strip from its UI. Each of the three volumes gets a twin binding of slider and
 * dB spin box plus a lock cover; FBX gets a combo binding and its own cover. The constructor
 * registers the sends and program fields, shows the bytes and attaches to the device. After that,
 * tick() runs the sends, a loaded program is copied in and redisplayed, and setup values arriving
 * through onRefresh() lower a volume's byte maximum.
 */
#include "pages/form3vol.h"

#include "device/devicerecords.h"
#include "device/programimage.h"

#include "ui_form3vol.h"

namespace {

// The strip has no texts that change with the language.
constexpr quint8 kLanguageMemoStart = 0xEE;

// Byte 21, the start value, reads -30.5 + 21 x 0.5 = -20.0 dB on this scale and -15.0 dB on the
// microphone scale.
const ByteScale kVolumeDb = ByteScale::linear(-30.5, 0.5);
const ByteScale kMikeVolumeDb = ByteScale::linear(-25.5, 0.5);

constexpr quint8 kMusicVolumeId = 0x00;
constexpr quint8 kMikeVolumeId = 0x01;
constexpr quint8 kFbxId = 0x05;
constexpr quint8 kEffectVolumeId = 0x10;
// "5(M)": a program byte above it is no level.
constexpr quint8 kFbxLast = 5;

} // namespace

Form3Vol::Form3Vol(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_Form3Vol>())
    , m_bindings(editGate())
{
    m_ui->setupUi(this);
    Ui_Form3Vol& ui = *m_ui;
    Params& p = m_params;

    // Each Volume keeps its parameter, its binding, the slider that gives the step maximum, and
    // the cover that blocks its steps.
    const auto volume = [this](Volume& v, PageParam& param, QAbstractSlider* slider, QDoubleSpinBox* box,
                               ByteScale scale, QWidget* cover, quint16 lockBit) {
        v.param = &param;
        v.slider = slider;
        v.binding = &m_bindings.twin(param, sliderView(slider), doubleSpinView(box, scale));
        v.cover = followsLockFlags(std::make_unique<LockCover>(cover, QList<QWidget*>{slider, box}, lockBit));
    };
    volume(m_music, p.musicVol, ui.sldrmusicvol, ui.spinBox_musicvol, kVolumeDb, ui.THR_music,
           LockFlag::kMusicVolume);
    volume(m_mike, p.mikeVol, ui.sldrmikevol, ui.spinBox_mikevol, kMikeVolumeDb, ui.THR_mike,
           LockFlag::kMicVolume);
    volume(m_effect, p.effectVol, ui.sldreffectvol, ui.spinBox_effectvol, kVolumeDb, ui.THR_effect,
           LockFlag::kEffectVolume);
    m_bindings.twin(p.fbx, comboView(ui.comboBox_FBX));
    m_fbxCover = followsLockFlags(
        std::make_unique<LockCover>(ui.THR_FBX, QList<QWidget*>{ui.comboBox_FBX}, LockFlag::kFeedback));

    const auto mic = &IDEVICE::setMicParam;
    // Sends are registered in the order music, effect, mike, FBX, which differs from the order of
    // the program fields below.
    m_sends.add(p.musicVol, &IDEVICE::setMusicParam, kMusicVolumeId);
    m_sends.add(p.effectVol, mic, kEffectVolumeId);
    m_sends.add(p.mikeVol, mic, kMikeVolumeId);
    m_sends.add(p.fbx, mic, kFbxId);

    m_programFields.add(p.mikeVol, ProgramImage::micGain);
    m_programFields.add(p.musicVol, ProgramImage::musicInputGain);
    // An FBX byte above 5 loads as 0, that is, Off.
    m_programFields.addZeroAbove(p.fbx, ProgramImage::fbx, kFbxLast);
    m_programFields.add(p.effectVol, ProgramImage::micEffectGain);

    updateDisplay();
    attachToDevice();
}

Form3Vol::~Form3Vol() = default;

void Form3Vol::updateDisplay()
{
    m_bindings.showAll();
}

void Form3Vol::music_dec_slot()
{
    stepDown(m_music);
}

void Form3Vol::music_add_slot()
{
    stepUp(m_music);
}

void Form3Vol::mike_dec_slot()
{
    stepDown(m_mike);
}

void Form3Vol::mike_add_slot()
{
    stepUp(m_mike);
}

void Form3Vol::effect_dec_slot()
{
    stepDown(m_effect);
}

void Form3Vol::effect_add_slot()
{
    stepUp(m_effect);
}

// A step counts even where the volume already stands at its end, so the
// operator can send it again. A step never moves the volume the other way.
void Form3Vol::stepDown(Volume& volume)
{
    // A shown cover blocks hot-key steps just as it blocks edits on its controls.
    if (volume.cover->isShown())
        return;
    PageParam& param = *volume.param;
    param.value = quint8(qMax(param.value - 1, 0));
    // raise() runs even when the value was already 0, so a step at the bottom is still counted.
    param.raise();
    volume.binding->show();
}

// The top end is what the slider allows, a lowered setup maximum included. A
// volume above it (a program's byte, a maximum lowered later) stays where it
// is: nothing to send.
void Form3Vol::stepUp(Volume& volume)
{
    if (volume.cover->isShown())
        return;
    PageParam& param = *volume.param;
    const int maximum = volume.slider->maximum();
    // Example with maximum 50: a value of 60 is left where it is, 49 becomes 50, and 50 stays 50
    // but is still raised.
    if (param.value > maximum)
        return;
    param.value = quint8(qMin(param.value + 1, maximum));
    param.raise();
    volume.binding->show();
}

void Form3Vol::tick()
{
    m_sends.run();
}

void Form3Vol::onProgramLoaded(const ProgramImage& program)
{
    m_programFields.load(program);
    updateDisplay();
}

void Form3Vol::onRefresh(int code, int a, int b)
{
    switch (code) {
    case RC_SETUP_VALUE:
        takeSetupValue(a, b);
        break;
    default:
        break;
    }
}

// value and index arrive as onRefresh's a and b; any index other than the three maxima is ignored.
void Form3Vol::takeSetupValue(int value, int index)
{
    switch (index) {
    case kMikeMaximumIndex:
        m_mike.binding->setByteMaximum(value);
        break;
    case kMusicMaximumIndex:
        m_music.binding->setByteMaximum(value);
        break;
    case kEffectMaximumIndex:
        m_effect.binding->setByteMaximum(value);
        break;
    default:
        break;
    }
}
