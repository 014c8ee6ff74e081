#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_lockcover.h"
#include "pagebase/channelpage_sendorder.h"
#include "pages/channelpage_balance.h"
#include "pages/channelpage_compressor.h"
#include "pages/channelpage_programfields.h"

#include <memory>

class Ui_FormMainParams;

// The music parameter page: the music key (15 pitch buttons), the noise gate,
// and, outside the part of the page that the page host shows, the enhancer,
// the balance and the music compressor, which work all the same.
//
// Pitch buttons act on every click and on every repeat of a held button, so
// a key is sent again even when it did not change. The cinema page edits the
// balance and the compressor from a copy of its own; each page shows the
// other's edit only after the next program load. The noise gate and the
// pitch buttons have a lock cover each. The form's limiter and input groups
// are built as well, and are inert (see prepareUnseenParts).
class FormMainParams : public ChannelPage
{
    Q_OBJECT

public:
    struct Params
    {
        PageParam noiseGate{0}; // 0 off, 1 on
        PageParam balance{MusicBalanceBinding::kBothSides};
        PageParam enhance{0}; // 0 off, 1 on
        PageParam pitch{7}; // 0..6 lower the key by 7..1 steps, 7 keeps it, 8..14 raise it
        PageParam compOn{0};
        PageParam compThreshold{20}; // v x 0.5 - 20 dBu
        PageParam compRatio{0}; // "2:1" .. "128:1"
    };

    explicit FormMainParams(QWidget* parent = nullptr);
    ~FormMainParams() override;

    const Params& params() const { return m_params; }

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
    void buildProgramFields();

    std::unique_ptr<Ui_FormMainParams> m_ui;
    Params m_params;
    BindingList m_bindings;
    SendOrder m_sends;
    ProgramFields m_programFields;
    std::unique_ptr<LockCover> m_paramCover;
    std::unique_ptr<LockCover> m_pitchCover;
    std::unique_ptr<CompressorBinding> m_compressor;
    std::unique_ptr<MusicBalanceBinding> m_balance;
};
