#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_lockcover.h"
#include "pagebase/channelpage_sendorder.h"
#include "pages/channelpage_programfields.h"

#include <array>
#include <memory>

class QSpinBox;
class Ui_FormMikeParams;

// The microphone parameter page: noise gate, optimize mode and enhance, in
// the page's narrow visible column under one lock cover.
//
// Outside that column the form also carries the editor of the multi-point
// microphone compressor: a curve of six knee points, ON / OFF and Reset. The
// page sends the curve as one block (identifier, mode, the six knees as
// input and output level bytes, a tail byte) whenever a drag or Reset asks
// for it, and the block without its tail byte after each ON / OFF click. The
// twelve knee boxes only show the knees. Programs carry no curve.
//
// The form's "Input" and "Feedback cancel" tabs and its read test group are
// built as well, and are inert (see prepareUnseenParts).
class FormMikeParams : public ChannelPage
{
    Q_OBJECT

public:
    struct Params
    {
        PageParam noiseGate{0}; // "Off", "On"
        PageParam optimize{0}; // "Off", "Classical", "Professional"
        PageParam enhance{0}; // -50 % .. +50 %, 50 = 0 %
        // The compressor's mode: 1 "ON" (as the form starts), 0 "OFF". Its
        // counter paces the block without tail byte.
        PageParam compMode{1};
    };

    static constexpr int kBlockSize = 15;
    static constexpr quint8 kBlockId = 0x70;
    static constexpr int kKneeCount = 6;

    explicit FormMikeParams(QWidget* parent = nullptr);
    ~FormMikeParams() override;

    const Params& params() const { return m_params; }

    // Shows the three microphone parameters (not the compressor).
    void updateDisplay();

protected:
    void tick() override;
    void onProgramLoaded(const ProgramImage& program) override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private slots:
    void on_btn_reset_clicked();

private:
    void bindWidgets();
    void buildSendOrder();
    void fillEnhanceItems();
    // The knees into the input and output level boxes of their rows.
    void showKnees();
    void sendBlock(int length);

    std::unique_ptr<Ui_FormMikeParams> m_ui;
    Params m_params;
    BindingList m_bindings; // the three microphone parameters
    BindingList m_blockBindings; // the compressor's mode
    SendOrder m_sends;
    ProgramFields m_programFields;
    std::unique_ptr<LockCover> m_paramCover;
    std::array<QSpinBox*, kKneeCount> m_kneeInputs{};
    std::array<QSpinBox*, kKneeCount> m_kneeOutputs{};
    std::array<quint8, kBlockSize> m_compBlock{};
};
