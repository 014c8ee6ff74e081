#include "outputs/widgetingain.h"

#include "app/velmora.h"
#include "ui_widgetingain.h"

namespace {

constexpr int kGainMaximum = 92;
constexpr int kUnityGain = 80;

} // namespace

CWidgetInGain::CWidgetInGain(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::WidgetInGain)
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

    connect(this, &CWidgetInGain::notifyRefresh, this, &CWidgetInGain::onRefresh);
    connect(this, &CWidgetInGain::notifyTimeOut, this, &CWidgetInGain::onTimeOut);
    device().addDispWidget(this);
    hide();
}

CWidgetInGain::~CWidgetInGain()
{
    device().removeDispWidget(this);
    delete m_ui;
}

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
    IDEVICE& model = device();
    setEnabled(!(model.getEditEnable() > 0 && model.getEditLock() == 0));
}

void CWidgetInGain::onTimeOut()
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
