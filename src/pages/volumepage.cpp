/*
 * Runs each volume page from its table: bindForm finds every channel's widgets by objectName after
 * setupUi has built them and binds them, tick ties the widgets' enabled state to the mute bytes,
 * and onRefresh lowers gain maxima from setup values. m_widgets is filled in channel order, so it
 * shares its index with m_channels.
 */
#include "pages/volumepage.h"

#include "controls/rotaryslider.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QSpinBox>

// m_table is held by reference, so the table must outlive the page; m_channels gets one entry per
// table row.
VolumePage::VolumePage(QWidget* parent, const VolumePageTable& table)
    : ChannelPage(parent, table.languageMemoStart)
    , m_table(table)
    , m_channels(table.channels.size())
    , m_bindings(editGate())
{ }

VolumePage::~VolumePage() = default;

template <class T> T* VolumePage::formWidget(const char* name) const
{
    T* widget = findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(widget, "VolumePage", name);
    return widget;
}

void VolumePage::bindForm()
{
    if (m_table.startsHidden)
        setVisible(false);
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        const VolumePageTable::Channel& row = m_table.channels[i];
        auto* knob = formWidget<QRotarySlider>(row.knob);
        auto* box = formWidget<QSpinBox>(row.gainBox);
        if (row.sweepMode != 0) {
            knob->setSweepMode(row.sweepMode);
            knob->update();
        }
        // One gain byte drives both the knob and the box.
        TwinBinding& gain = m_bindings.twin(m_channels[i].gain, sliderView(knob), spinView(box));
        m_bindings.choice(m_channels[i].mute, {formWidget<QAbstractButton>(row.muteButton)},
                          ChoiceBinding::Gate::Always);
        m_widgets.push_back(ChannelWidgets{knob, box, &gain});
    }
    if (m_table.lockedGroup)
        m_lock = followsLockFlags(std::make_unique<LockCover>(
            QList<QWidget*>{formWidget<QGroupBox>(m_table.lockedGroup)}, m_table.lockMask));
    m_bindings.showAll();
    attachToDevice();
}

void VolumePage::setLanguageTexts()
{
    applyCaptions(this, m_table.texts, isChineseShown());
}

void VolumePage::tick()
{
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        // A mute byte of 2 leaves the channel enabled.
        const bool enabled = m_channels[i].mute.value != 1;
        m_widgets[i].knob->setEnabled(enabled);
        m_widgets[i].gainBox->setEnabled(enabled);
    }
    // Counted down unsent (see the class comment).
    for (Channel& channel : m_channels) {
        channel.mute.takeSend();
        channel.gain.takeSend();
    }
}

void VolumePage::onRefresh(int code, int a, int b)
{
    if (code == RC_SETUP_VALUE) {
        for (std::size_t i = 0; i < m_channels.size(); ++i) {
            const VolumePageTable::Channel& row = m_table.channels[i];
            // For the main page's input row (index 1, shift 1) an announced 40 gives a byte
            // maximum of 39; an announced 0 stays 0 through qMax.
            if (row.maximumIndex == b)
                m_widgets[i].gain->setByteMaximum(qMax(0, a - row.maximumShift));
        }
    }
}
