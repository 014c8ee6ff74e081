#pragma once

#include "device/pageparam.h"
#include "device/programimage.h"
#include "pagebase/channelpage_bindings.h"

class CompressorCur;
class LockCover;
class ProgramFields;
class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QDoubleSpinBox;
class SendOrder;

// A channel's compressor on a page: the on/off buttons, the threshold (slider,
// box in dBu and the curve's threshold handle) and the ratio (slider, combo
// box and the curve's ratio handle).
//
// Every click on the buttons counts, also on the one already checked. Slider
// and box edits move the curve at once. The curve itself emits nothing: a
// drag leaves the dragged handle in its moved mark, and the page's tick hands
// it over with takeCurveDrag() like an edit of the matching controls, at the
// point of its send order where the page wants it. The mark starts cleared,
// so only a real drag is handed over.
class CompressorBinding
{
public:
    // The compressor's channel id and where a program keeps its three bytes.
    struct Channel
    {
        quint8 id;
        int onOffset;
        int thresholdOffset;
        int ratioOffset;
    };
    static constexpr Channel kMusic{1, ProgramImage::mainCompressor, ProgramImage::mainCompThreshold,
                                    ProgramImage::mainCompRatio};
    static constexpr Channel kSub{2, ProgramImage::subCompressor, ProgramImage::subCompThreshold,
                                  ProgramImage::subCompRatio};

    struct Params
    {
        PageParam& on; // 1 on, 0 off
        PageParam& threshold; // v x 0.5 - 20 dBu, 0..72
        PageParam& ratio; // "2:1" .. "128:1"
    };

    struct Widgets
    {
        QAbstractButton* off;
        QAbstractButton* on;
        QAbstractSlider* thresholdSlider;
        QDoubleSpinBox* thresholdBox;
        QAbstractSlider* ratioSlider;
        QComboBox* ratioBox;
        CompressorCur* curve;
    };

    static const ByteScale kThresholdDbu;

    // thresholdDragRaises: how many sends a dragged threshold is counted for.
    CompressorBinding(EditGate& gate, Channel channel, Params params, Widgets widgets,
                      int thresholdDragRaises);

    // Shows the three bytes on the controls and the curve.
    void show();
    // Adds the sends in the order on, threshold, ratio.
    void addSends(SendOrder& sends) const;
    void addProgramFields(ProgramFields& fields) const;
    // Takes over what a drag on the curve changed since the last call.
    void takeCurveDrag();

private:
    void showCurve();

    Channel m_channel;
    Params m_params;
    CompressorCur* m_curve;
    int m_thresholdDragRaises;
    BindingList m_bindings;
    TwinBinding* m_threshold = nullptr;
    TwinBinding* m_ratio = nullptr;
};
