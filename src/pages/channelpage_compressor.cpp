/*
 * Ties a compressor's on switch, threshold and ratio to their controls and to a curve widget, and
 * adds their sends and program fields. An edit on the threshold or ratio control redraws the
 * curve. A drag on the curve is taken by takeCurveDrag, which sets the byte, raises it for sending
 * and updates the controls.
 */
#include "pages/channelpage_compressor.h"

#include "controls/compressorcurves.h"
#include "pagebase/channelpage_sendorder.h"
#include "pages/channelpage_programfields.h"

#include <QAbstractButton>

const ByteScale CompressorBinding::kThresholdDbu = ByteScale::linear(-20.0, 0.5);

namespace {

constexpr float kMinThreshold = -20.0f;
constexpr float kMaxThreshold = 16.0f;

} // namespace

CompressorBinding::CompressorBinding(EditGate& gate, Channel channel, Params params, Widgets widgets,
                                     int thresholdDragRaises)
    : m_channel(channel)
    , m_params(params)
    , m_curve(widgets.curve)
    , m_thresholdDragRaises(thresholdDragRaises)
    , m_bindings(gate)
{
    m_curve->minThreshold = kMinThreshold;
    m_curve->maxThreshold = kMaxThreshold;
    m_curve->ratioPointEnabled = 1;
    // A movedPoint of -1 means no drag is waiting to be taken.
    m_curve->movedPoint = -1;

    m_bindings.choice(params.on, {widgets.off, widgets.on}, ChoiceBinding::Gate::Always);
    m_threshold = &m_bindings.twin(params.threshold, sliderView(widgets.thresholdSlider),
                                   doubleSpinView(widgets.thresholdBox, kThresholdDbu));
    // Edits of either control redraw the curve at once, ahead of the tick's send.
    m_threshold->setOnEdit([this](quint8) { showCurve(); });
    m_ratio = &m_bindings.twin(params.ratio, sliderView(widgets.ratioSlider), comboView(widgets.ratioBox));
    m_ratio->setOnEdit([this](quint8) { showCurve(); });
}

void CompressorBinding::show()
{
    m_bindings.showAll();
    showCurve();
}

void CompressorBinding::showCurve()
{
    m_curve->threshold = float(kThresholdDbu.shown(m_params.threshold.value));
    m_curve->ratioIndex = m_params.ratio.value;
    m_curve->update();
}

void CompressorBinding::addSends(SendOrder& sends) const
{
    const quint8 id = m_channel.id;
    sends.add(m_params.on, &IDEVICE::setCompressorOn, id);
    sends.add(m_params.threshold, &IDEVICE::setCompressorThreshold, id);
    sends.add(m_params.ratio, &IDEVICE::setCompressorRatio, id);
}

void CompressorBinding::addProgramFields(ProgramFields& fields) const
{
    fields.add(m_params.on, m_channel.onOffset);
    fields.add(m_params.threshold, m_channel.thresholdOffset);
    fields.add(m_params.ratio, m_channel.ratioOffset);
}

// The curve keeps the handle where it was dragged; the controls show the
// step that is sent.
void CompressorBinding::takeCurveDrag()
{
    const qint8 moved = m_curve->movedPoint;
    // A negative value means no handle was dragged since the last take.
    if (moved < 0)
        return;
    // Cleared first, so each drag is taken only once.
    m_curve->movedPoint = -1;
    if (moved == CompressorCur::kThresholdHandle) {
        const float aboveMinimum = m_curve->threshold - m_curve->minThreshold;
        // For example, a handle at -5 gives 2 × 15 = byte 30. The cast truncates, so -4.8 (30.4)
        // also gives 30.
        m_params.threshold.value = quint8(int(2.0f * aboveMinimum));
        // Raised as many times as the page asked for; with zero the value changes but no raise is
        // made.
        for (int i = 0; i < m_thresholdDragRaises; ++i)
            m_params.threshold.raise();
        m_threshold->show();
    } else if (moved == CompressorCur::kRatioHandle) {
        m_params.ratio.value = m_curve->ratioIndex;
        m_params.ratio.raise();
        m_ratio->show();
    }
}
