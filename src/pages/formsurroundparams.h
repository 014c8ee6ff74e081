#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_sendorder.h"

#include <memory>

class Ui_FormSurroundParams;

// The surround parameter page: how much of the microphone direct sound, echo
// and reverb and of the music goes to the surround outputs (level, left/right
// ratio, phase, mute), the surround mode and, in "Mode A", the left and right
// spatial-effect amounts.
//
// Every value lives only in the page: no refresh changes it, a loaded
// program included. The spatial-effect controls show while the mode is
// "Mode A".
class FormSurroundParams : public ChannelPage
{
    Q_OBJECT

public:
    // One source feeding the surround outputs.
    struct Source
    {
        PageParam level{60}; // (v - 60) x 0.5 dB
        PageParam mute{0};
        PageParam ratio{20}; // "R  0%" .. "LR100%" .. "L 0%"
        PageParam phase{0}; // 1 = 180 degrees
    };

    struct Params
    {
        Source direct;
        Source echo;
        Source reverb;
        Source music;
        PageParam spatialLeft{0}; // percent
        PageParam spatialRight{0}; // percent
        PageParam surroundMode{0}; // "OFF", "Mode A", "Mode B"
    };

    static constexpr quint8 kModeA = 1;

    explicit FormSurroundParams(QWidget* parent = nullptr);
    ~FormSurroundParams() override;

    const Params& params() const { return m_params; }

protected:
    void setLanguageTexts() override;
    void tick() override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private:
    void bindWidgets();
    void buildSendOrder();

    std::unique_ptr<Ui_FormSurroundParams> m_ui;
    Params m_params;
    BindingList m_bindings;
    SendOrder m_sends;
};
