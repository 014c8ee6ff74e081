#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_lockcover.h"
#include "pagebase/channelpage_sendorder.h"
#include "pages/channelpage_balance.h"
#include "pages/channelpage_compressor.h"
#include "pages/channelpage_programfields.h"
#include "pages/formcinemavol_strip.h"

#include <memory>

class Ui_FormCinemaVol;

// The cinema (theatre-mode) page of the main outputs: output, music,
// microphone direct and microphone effect gains, the main left and right
// delays, the music balance and the music compressor with its curve, all
// sent in the music parameter group and to the music compressor.
//
// The page has English texts only. The music page edits the balance and the
// compressor from a copy of its own; each page shows the other's edit only
// after the next program load. One lock cover hides the whole page while the
// processor locks the music parameters. The form's six-channel strip is never
// seen and sends nothing (CinemaStrip).
class FormCinemaVol : public ChannelPage
{
    Q_OBJECT

public:
    struct Params
    {
        PageParam musicGain{41}; // v x 0.5 - 30.5 dB, 0 mute
        PageParam directGain{41}; // as musicGain
        PageParam effectGain{41}; // as musicGain
        PageParam leftDelay{0}; // tenths of a millisecond
        PageParam outputGain{41}; // as musicGain
        PageParam rightDelay{0}; // as leftDelay
        PageParam compOn{0};
        PageParam compThreshold{20}; // v x 0.5 - 20 dBu
        PageParam compRatio{0}; // "2:1" .. "128:1"
        PageParam balance{MusicBalanceBinding::kBothSides};
    };

    explicit FormCinemaVol(QWidget* parent = nullptr);
    ~FormCinemaVol() override;

    const Params& params() const { return m_params; }
    const CinemaStrip::Params& stripParams() const { return m_strip->params(); }

    void updateDisplay();

protected:
    void tick() override;
    void onProgramLoaded(const ProgramImage& program) override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private:
    void bindWidgets();
    void buildSendOrder();
    void buildProgramFields();

    std::unique_ptr<Ui_FormCinemaVol> m_ui;
    Params m_params;
    BindingList m_bindings;
    SendOrder m_sends;
    ProgramFields m_programFields;
    std::unique_ptr<LockCover> m_paramCover;
    std::unique_ptr<CompressorBinding> m_compressor;
    std::unique_ptr<MusicBalanceBinding> m_balance;
    std::unique_ptr<CinemaStrip> m_strip;
};
