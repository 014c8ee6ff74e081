#include "pages/formmikeparams.h"

#include "controls/compressorcurves.h"
#include "controls/valuetables.h"
#include "device/commandset.h"
#include "device/devicerecords.h"
#include "device/programimage.h"
#include "pages/formmikeparams_unseenparts.h"

#include "ui_formmikeparams.h"

namespace {

// The page has no texts that change with the language.
constexpr quint8 kLanguageMemoStart = 0xEB;

// Microphone parameter ids.
constexpr quint8 kNoiseGateId = 4;
constexpr quint8 kOptimizeId = 6;
constexpr quint8 kEnhanceId = 7;

// Enhance bytes past the last item up to this one are shown as no item and
// kept; higher ones are no amount at all.
constexpr quint8 kEnhanceBound = 126;
constexpr int kEnhanceItems = 101;

// A drag or Reset asks the tick for the whole block.
constexpr quint8 kSendRequest = 10;
// The mode block goes without the tail byte.
constexpr int kModeBlockSize = FormMikeParams::kBlockSize - 1;

} // namespace

FormMikeParams::FormMikeParams(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_FormMikeParams>())
    , m_bindings(editGate())
    , m_blockBindings(editGate())
{
    m_ui->setupUi(this);
    Ui_FormMikeParams& ui = *m_ui;
    m_kneeInputs = {ui.PX, ui.PX_2, ui.PX_3, ui.PX_4, ui.PX_5, ui.PX_6};
    m_kneeOutputs = {ui.PY, ui.PY_2, ui.PY_3, ui.PY_4, ui.PY_5, ui.PY_6};
    prepareUnseenParts(ui);
    fillEnhanceItems();

    m_paramCover = followsLockFlags(std::make_unique<LockCover>(
        ui.THR_mike,
        QList<QWidget*>{ui.label_40, ui.comboBox_noisegate, ui.label_41, ui.comboBox_option,
                        ui.label_noisegate_2, ui.comboBox_enhance},
        LockFlag::kMicParams));

    bindWidgets();
    buildSendOrder();
    m_programFields.add(m_params.noiseGate, ProgramImage::micNoiseGate);
    m_programFields.add(m_params.optimize, ProgramImage::micOptimize);
    m_programFields.addZeroAbove(m_params.enhance, ProgramImage::micEnhance, kEnhanceBound);

    updateDisplay();
    attachToDevice();
}

FormMikeParams::~FormMikeParams() = default;

void FormMikeParams::fillEnhanceItems()
{
    QComboBox* enhance = m_ui->comboBox_enhance;
    enhance->clear();
    QStringList items = g_percentTexts.mid(0, kEnhanceItems);
    items.first() += QLatin1Char('(') + tr("Off") + QLatin1Char(')');
    enhance->addItems(items);
}

void FormMikeParams::bindWidgets()
{
    Ui_FormMikeParams& ui = *m_ui;
    m_bindings.twin(m_params.noiseGate, comboView(ui.comboBox_noisegate));
    m_bindings.twin(m_params.optimize, comboView(ui.comboBox_option));
    m_bindings.twin(m_params.enhance, comboView(ui.comboBox_enhance));
    // Every click counts, also on the button already checked.
    m_blockBindings.choice(m_params.compMode, {ui.radioButton_2, ui.radioButton},
                           ChoiceBinding::Gate::Always);
}

void FormMikeParams::buildSendOrder()
{
    Params& p = m_params;
    const auto mic = &IDEVICE::setMicParam;
    m_sends.add(p.noiseGate, mic, kNoiseGateId);
    m_sends.add(p.optimize, mic, kOptimizeId);
    m_sends.add(p.enhance, mic, kEnhanceId);

    MikeMultComp* curve = m_ui->MultComp;
    m_sends.addRequest(
        [curve] {
            if (curve->movedIndex < 0)
                return false;
            curve->movedIndex = -1;
            return true;
        },
        [this] { showKnees(); });
    m_sends.addRequest(
        [curve] {
            if (curve->sendRequest == 0)
                return false;
            curve->sendRequest = 0;
            return true;
        },
        [this] { sendBlock(kBlockSize); });
    m_sends.add(p.compMode, [this](quint8) { sendBlock(kModeBlockSize); });
}

void FormMikeParams::updateDisplay()
{
    m_bindings.showAll();
}

void FormMikeParams::on_btn_reset_clicked()
{
    MikeMultComp* curve = m_ui->MultComp;
    curve->resetKnees();
    showKnees();
    curve->sendRequest = kSendRequest;
}

void FormMikeParams::showKnees()
{
    const MikeMultComp* curve = m_ui->MultComp;
    for (int k = 0; k < kKneeCount; ++k) {
        m_kneeInputs[k]->setValue(curve->knees[k].x());
        m_kneeOutputs[k]->setValue(curve->knees[k].y());
    }
}

// Packed anew for every send, so each copy carries the knees of its tick.
void FormMikeParams::sendBlock(int length)
{
    const MikeMultComp* curve = m_ui->MultComp;
    m_compBlock[0] = kBlockId;
    m_compBlock[1] = m_params.compMode.value;
    for (int k = 0; k < kKneeCount; ++k) {
        m_compBlock[2 + 2 * k] = quint8(curve->knees[k].x());
        m_compBlock[3 + 2 * k] = quint8(MikeMultComp::kSquare - curve->knees[k].y());
    }
    m_compBlock[kBlockSize - 1] = curve->tailByte;
    device().sendCommand(CMD_MIC_PARAM, uchar(length), m_compBlock.data());
}

void FormMikeParams::tick()
{
    m_sends.run();
}

void FormMikeParams::onProgramLoaded(const ProgramImage& program)
{
    m_programFields.load(program);
    updateDisplay();
}

// Besides the lock covers the page follows only loaded programs (onProgramLoaded).
void FormMikeParams::onRefresh(int, int, int) { }
