#include "pages/auxdialog.h"

#include "common/bilingualtext.h"
#include "common/userprompts.h"

#include "ui_auxdialog.h"

#include <QHideEvent>
#include <QLabel>
#include <QSlider>

namespace {

// The dialog has no language switching.
constexpr quint8 kLanguageMemoStart = 0xEE;

constexpr BilingualText kReadTitle{"Read", "读参数"};
constexpr BilingualText kReadFailed{"The parameters could not be read: the unit did not answer.",
                                    "读参数失败：机器没有应答。"};

constexpr quint8 kStartValues[AuxDialog::kParamCount] = {5, 5, 5, 92, 5, 64, 64, 0};

// A value label: the byte in decimal, whatever the slider's end.
class DecimalLabelView : public ByteView
{
public:
    explicit DecimalLabelView(QLabel* label)
        : m_label(label)
    { }

    QWidget* widget() const override { return m_label; }
    std::optional<int> byte() const override { return std::nullopt; }
    void showByte(int byte) override { m_label->setText(QString::number(byte)); }
    void setByteMaximum(int) override { }
    QMetaObject::Connection onChange(std::function<void()>) override { return {}; }

private:
    QLabel* m_label;
};

} // namespace

AuxDialog::AuxDialog(QWidget* parent)
    : ChannelDialog(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_AuxDialog>())
    , m_bindings(editGate())
{
    m_ui->setupUi(this);
    Ui_AuxDialog& ui = *m_ui;
    m_sliders = {ui.horizontalSlider,   ui.horizontalSlider_2, ui.horizontalSlider_3, ui.horizontalSlider_4,
                 ui.horizontalSlider_5, ui.horizontalSlider_6, ui.horizontalSlider_7, ui.horizontalSlider_8};
    m_labels = {ui.text_label1, ui.text_label2, ui.text_label3, ui.text_label4,
                ui.text_label5, ui.text_label6, ui.text_label7, ui.text_label8};
    for (int i = 0; i < kParamCount; ++i) {
        PageParam& param = m_params.at(std::size_t(i));
        param.value = kStartValues[i];
        QSlider* slider = m_sliders.at(std::size_t(i));
        m_bindings.twin(param, sliderView(slider),
                        std::make_unique<DecimalLabelView>(m_labels.at(std::size_t(i))));
        // A click, drag, key or wheel step on a slider makes it the edited one.
        connect(slider, &QSlider::actionTriggered, slider,
                [slider] { slider->setFocus(Qt::MouseFocusReason); });
        m_sends.add(param, &IDEVICE::setAuxParam, quint8(i));
    }
    connect(ui.pushButton, &QPushButton::clicked, this, [] { device().requestAuxBlock(); });
    connect(ui.pushButton_2, &QPushButton::clicked, this, &QDialog::close);
    ui.pushButton->hide();

    attachToDevice();
    requestBlockWhenOnline();
}

AuxDialog::~AuxDialog() = default;

void AuxDialog::requestBlockWhenOnline()
{
    showRows(false);
    m_readFailed = false;
    m_ticksToFailure = 0;
    if (device().getOnline() > 0) {
        m_ticksToFailure = kBlockWaitTicks;
        device().requestAuxBlock();
    }
}

void AuxDialog::showRows(bool known)
{
    if (known) {
        m_bindings.showAll();
    } else {
        for (QLabel* label : m_labels)
            label->clear();
    }
    for (QSlider* slider : m_sliders)
        slider->setEnabled(known);
}

void AuxDialog::tick()
{
    m_sends.run();
    if (m_ticksToFailure > 0 && --m_ticksToFailure == 0)
        readFailed();
}

// Every way of closing (its button, Escape, the window's close) ends the
// modal run by hiding the dialog. A hide by the window system, as when the
// desktop minimises it, leaves it open.
void AuxDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        m_ticksToFailure = 0;
    ChannelDialog::hideEvent(event);
}

// The wait ends before the warning, whose modal loop goes on ticking.
void AuxDialog::readFailed()
{
    m_readFailed = true;
    userPrompts().warning(this, kReadTitle.in(device().isChinese()), kReadFailed.in(device().isChinese()));
}

// Any block read shows the processor's values, except after this opening's
// read failed: the operator was told that it brought nothing.
void AuxDialog::onRefresh(int code, int, int)
{
    if (code != RC_AUX_BLOCK || m_readFailed)
        return;
    m_ticksToFailure = 0;
    for (std::size_t i = 0; i < m_params.size(); ++i)
        m_params.at(i).value = device().getAuxParam(uchar(i));
    showRows(true);
}
