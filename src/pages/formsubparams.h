#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_lockcover.h"
#include "pagebase/channelpage_sendorder.h"
#include "pages/channelpage_compressor.h"
#include "pages/channelpage_programfields.h"

#include <memory>

class Ui_FormSubParams;

// The subwoofer parameter page: output, microphone direct and music gains,
// phase, delay and compressor of the subwoofer output, and its operation
// settings that live in the device setup record (sing and dance levels,
// automatic or manual operation and, in manual operation, the choice between
// sing and dance).
//
// The channel values come with a loaded program; the operation settings come
// with the setup block and the setup values that the device setup page
// announces, and each one the page sends it announces in turn, so that the
// setup page keeps its copy of the setup record current. The output-gain row
// and the rest of the page have a lock cover each.
class FormSubParams : public ChannelPage
{
    Q_OBJECT

public:
    struct Params
    {
        PageParam outputGain{41}; // v x 0.5 - 20.5 dB, 0 mute
        PageParam phase{0}; // 0 = 0 degrees, 1 = 180 degrees
        PageParam directGain{41}; // v x 0.5 - 30.5 dB, 0 mute
        PageParam musicGain{41}; // as directGain
        PageParam delay{0}; // tenths of a millisecond
        PageParam compOn{0};
        PageParam compThreshold{40}; // v x 0.5 - 20 dBu
        PageParam compRatio{0}; // "2:1" .. "128:1"
        PageParam singLevel{41}; // setup item 13, v x 0.5 - 20.5 dB
        PageParam danceLevel{41}; // setup item 14
        PageParam subMode{0}; // setup item 15: 0 "Auto", 1 "Manual"
        PageParam singDanceChoice{1}; // 0 sing, 1 dance
    };

    // Setup items of the operation settings and the indexes of their
    // RC_SETUP_VALUE announcements.
    static constexpr quint8 kSingItem = 13;
    static constexpr quint8 kDanceItem = 14;
    static constexpr quint8 kModeItem = 15;
    static constexpr quint8 kMaximumItem = 5;
    static constexpr int kMaximumIndex = 2;
    static constexpr int kLoadedSingIndex = 0x20;
    static constexpr int kLoadedDanceIndex = 0x21;
    static constexpr int kLoadedModeIndex = 0x22;
    static constexpr int kSentSingIndex = 0x30;
    static constexpr int kSentDanceIndex = 0x31;
    static constexpr int kSentModeIndex = 0x32;

    explicit FormSubParams(QWidget* parent = nullptr);
    ~FormSubParams() override;

    const Params& params() const { return m_params; }

    // Shows the eight channel values (not the operation settings).
    void updateDisplay();

protected:
    void setLanguageTexts() override;
    void tick() override;
    void onProgramLoaded(const ProgramImage& program) override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private:
    void bindWidgets();
    void buildSendOrder();
    void updateOperationButtons();
    void takeSetupValue(int value, int index);
    void takeSetupBlock();

    std::unique_ptr<Ui_FormSubParams> m_ui;
    Params m_params;
    BindingList m_bindings; // the channel values
    BindingList m_operationBindings; // the operation settings
    SendOrder m_sends;
    ProgramFields m_programFields;
    std::unique_ptr<LockCover> m_volumeCover;
    std::unique_ptr<LockCover> m_paramCover;
    std::unique_ptr<CompressorBinding> m_compressor;
    TwinBinding* m_outputGain = nullptr;
    TwinBinding* m_singLevel = nullptr;
    TwinBinding* m_danceLevel = nullptr;
    TwinBinding* m_subMode = nullptr;
    // What the sing and dance buttons last showed: -1 none yet, 0 Auto,
    // 1 Manual with sing, 2 Manual with dance.
    int m_buttonState = -1;
};
