#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_lockcover.h"
#include "pagebase/channelpage_sendorder.h"
#include "pages/channelpage_programfields.h"

#include <memory>

class EffectParamTree;
class Ui_FormMikeEffect;

// The microphone effect page: direct sound, echo (one line, or two in the
// dual-echo mode) and reverb of the microphones, sent with the microphone
// parameter command. It also keeps values for controls outside its visible
// area (effect ratio, feedback canceller, echo/reverb depth) and the effect
// parameter tree; those are stored and counted but never sent.
//
// The whole page hides behind its lock cover while the processor locks the
// effect parameters; the second echo's controls hide behind their own cover
// unless the echo type is "Dual echo".
class FormMikeEffect : public ChannelPage
{
    Q_OBJECT

public:
    // The page's copy of every parameter, in the processor's encoding.
    struct Params
    {
        PageParam directGain{100}; // percent
        PageParam directPhase{0}; // 0 = 0 degrees, 1 = 180 degrees
        PageParam directImage{3}; // "-3" .. "+3"
        PageParam echoGain{41}; // v x 0.5 - 30.5 dB, 0 mute
        PageParam echoPhase{0};
        PageParam echoTime{20}; // (v + 20) x 5 ms
        PageParam echoDepth{60}; // percent
        PageParam echo2Time{20};
        PageParam echo2Depth{60};
        PageParam echoToReverb{0}; // off / on
        PageParam echoType{0}; // mono, stereo, dual echo
        PageParam reverbGain{41}; // as echo gain
        PageParam reverbPhase{0};
        PageParam reverbPreDelay{0}; // v x 10 ms
        PageParam reverbTime{32}; // v / 10 + 0.5 s
        PageParam reverbType{0}; // off, room, ... vocal
        // Kept, counted, never sent.
        PageParam effectRatio{10};
        PageParam fbcOn{0};
        PageParam fbcLevel{0};
        PageParam fbcMode{0};
        PageParam echoReverbDepth{30};
    };

    static constexpr int kDualEcho = 2;

    explicit FormMikeEffect(QWidget* parent = nullptr);
    ~FormMikeEffect() override;

    const Params& params() const { return m_params; }
    const EffectParamTree& paramTree() const { return *m_tree; }

    // Shows every parameter byte on its widgets.
    void updateDisplay();

protected:
    void changeEvent(QEvent* event) override;
    void tick() override;
    void onProgramLoaded(const ProgramImage& program) override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private:
    void bindWidgets();
    void buildSendOrder();
    void buildProgramFields();
    void deriveSecondEcho();
    void resetReverbTimes();
    void showEchoLines();

    std::unique_ptr<Ui_FormMikeEffect> m_ui;
    Params m_params;
    BindingList m_bindings;
    SendOrder m_sends;
    ProgramFields m_programFields;
    std::unique_ptr<LockCover> m_paramCover;
    std::unique_ptr<LockCover> m_echo2Cover;
    std::unique_ptr<EffectParamTree> m_tree;
    TwinBinding* m_echo2Time = nullptr;
    TwinBinding* m_echo2Depth = nullptr;
    TwinBinding* m_reverbPreDelay = nullptr;
    TwinBinding* m_reverbTime = nullptr;
    // Echo type and language the echo captions were last set for.
    int m_echoCaptionsType = -1;
    bool m_echoCaptionsChinese = false;
};
