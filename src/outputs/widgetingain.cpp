#include "outputs/widgetingain.h"

#include "device/velmora.h"
#include "ui_widgetingain.h"

namespace {

constexpr int kGainMaximum = 92;
constexpr int kUnityGain = 80;
// The control has no texts of its own: the language flag changes nothing.
constexpr quint8 kNoTexts = 0;

} // namespace

CWidgetInGain::CWidgetInGain(QWidget* parent)
    : ChannelPage(parent, kNoTexts)
    , m_ui(std::make_unique<Ui::WidgetInGain>())
{
    m_ui->setupUi(this);
    connect(m_ui->sldrInGain, &QSlider::valueChanged, this, &CWidgetInGain::onGainChanged);
    connect(m_ui->spbxInGain, qOverload<int>(&QSpinBox::valueChanged), this, &CWidgetInGain::onGainChanged);

    // Connected first, so that the start value counts as two edits, as every
    // change of either widget does.
    m_ui->sldrInGain->setRange(0, kGainMaximum);
    m_ui->spbxInGain->setRange(0, kGainMaximum);
    m_ui->sldrInGain->setValue(kUnityGain);
    m_ui->spbxInGain->setValue(kUnityGain);

    attachToDevice();
    hide();
}

CWidgetInGain::~CWidgetInGain() = default;

QSlider* CWidgetInGain::slider() const
{
    return m_ui->sldrInGain;
}

COutGainSpinBox* CWidgetInGain::spinBox() const
{
    return m_ui->spbxInGain;
}

void CWidgetInGain::onGainChanged(int value)
{
    m_gain = value;
    ++m_pending;
}

void CWidgetInGain::onRefresh(int, int, int)
{
    setEnabled(!editsHeldOff(device()));
}

void CWidgetInGain::tick()
{
    if (m_pending <= 0)
        return;
    IDEVICE& model = device();
    if (m_gain != model.getInputGain(m_input)) {
        model.setInputGain(m_input, m_gain);
        m_gain = model.getInputGain(m_input);
    }
    --m_pending;
}
