#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_lockcover.h"
#include "pagebase/channelpage_sendorder.h"
#include "pages/channelpage_programfields.h"

#include <memory>

class QAbstractSlider;
class Ui_Form3Vol;

// The strip above the channel pages that is always on screen: music,
// microphone and effect volume, each a slider with a spin box in dB, and the
// feedback-canceller level (FBX). The page host steps the three volumes with
// its Ctrl hot keys through the public step slots.
//
// Each control has its own lock cover; a covered control takes neither
// edits nor hot-key steps (an edit made before the lock is still sent).
class Form3Vol : public ChannelPage
{
    Q_OBJECT

public:
    struct Params
    {
        PageParam musicVol{21}; // v x 0.5 - 30.5 dB, 0 mute
        PageParam mikeVol{21}; // v x 0.5 - 25.5 dB, 0 mute
        PageParam effectVol{21}; // v x 0.5 - 30.5 dB, 0 mute
        PageParam fbx{0}; // "Off", "1(S)" .. "5(M)"
    };

    // RC_SETUP_VALUE indexes of the maxima.
    static constexpr int kMikeMaximumIndex = 0;
    static constexpr int kMusicMaximumIndex = 1;
    static constexpr int kEffectMaximumIndex = 4;

    explicit Form3Vol(QWidget* parent = nullptr);
    ~Form3Vol() override;

    const Params& params() const { return m_params; }
    quint8 musicVolume() const { return m_params.musicVol.value; }
    quint8 mikeVolume() const { return m_params.mikeVol.value; }
    quint8 effectVolume() const { return m_params.effectVol.value; }

    void updateDisplay();

public slots:
    // One step down, or one step up as far as the control's maximum (a
    // lowered setup maximum included). A volume above the maximum steps down
    // from where it stands and never steps up.
    void music_dec_slot();
    void music_add_slot();
    void mike_dec_slot();
    void mike_add_slot();
    void effect_dec_slot();
    void effect_add_slot();

protected:
    void tick() override;
    void onProgramLoaded(const ProgramImage& program) override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private:
    // A volume with what its hot-key steps need.
    struct Volume
    {
        PageParam* param = nullptr;
        TwinBinding* binding = nullptr;
        QAbstractSlider* slider = nullptr;
        std::unique_ptr<LockCover> cover;
    };

    void stepDown(Volume& volume);
    void stepUp(Volume& volume);
    void takeSetupValue(int value, int index);

    std::unique_ptr<Ui_Form3Vol> m_ui;
    Params m_params;
    BindingList m_bindings;
    SendOrder m_sends;
    ProgramFields m_programFields;
    Volume m_music;
    Volume m_mike;
    Volume m_effect;
    std::unique_ptr<LockCover> m_fbxCover;
};
