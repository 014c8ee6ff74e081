#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_lockcover.h"
#include "pagebase/channelpage_sendorder.h"
#include "pages/channelpage_programfields.h"

#include <memory>

class Ui_FormCenterParams;

// The centre output page: the output gain, the gains at which the microphone
// direct sound, the microphone effect and the music are mixed into the
// centre, and the centre delay, each a slider with a spin box. The output
// row and the other four rows have a lock cover each.
class FormCenterParams : public ChannelPage
{
    Q_OBJECT

public:
    struct Params
    {
        PageParam musicGain{41}; // v x 0.5 - 30.5 dB, 0 mute
        PageParam directGain{41}; // as musicGain
        PageParam effectGain{41}; // as musicGain
        PageParam outputGain{41}; // as musicGain
        PageParam centerDelay{0}; // tenths of a millisecond
    };

    // RC_SETUP_VALUE index of the centre maximum.
    static constexpr int kMaximumIndex = 3;

    explicit FormCenterParams(QWidget* parent = nullptr);
    ~FormCenterParams() override;

    const Params& params() const { return m_params; }

    void updateDisplay();

protected:
    void tick() override;
    void onProgramLoaded(const ProgramImage& program) override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private:
    std::unique_ptr<Ui_FormCenterParams> m_ui;
    Params m_params;
    BindingList m_bindings;
    SendOrder m_sends;
    ProgramFields m_programFields;
    std::unique_ptr<LockCover> m_volumeCover;
    std::unique_ptr<LockCover> m_paramCover;
    TwinBinding* m_outputGain = nullptr;
};
