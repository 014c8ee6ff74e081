// The five volume pages: one table each.

#include "device/devicerecords.h"
#include "pages/formcentervol.h"
#include "pages/formmainvol.h"
#include "pages/formmikevol.h"
#include "pages/formsubvol.h"
#include "pages/formsurroundvol.h"

#include "ui_formcentervol.h"
#include "ui_formmainvol.h"
#include "ui_formmikevol.h"
#include "ui_formsubvol.h"
#include "ui_formsurroundvol.h"

namespace {

// One caption shared by every Mute button.
constexpr BilingualText kMute{"Mute", "静音"};

// RC_SETUP_VALUE indexes.
constexpr int kMikeMaximum = 0;
constexpr int kMusicMaximum = 1;
constexpr int kSubMaximum = 2;
// Index 3 is taken one step down, like index 1.
constexpr int kCenterMaximum = 3;
// Indexes 0 and 4 limit the two microphone rows, each without a shift.
constexpr int kEffectMaximum = 4;

// The music and centre maxima count on v x 0.5 - 30.5 dB, the knob's gain
// box on (v - 60) x 0.5 dB: one step lower.
constexpr int kThirtyAndAHalfToKnob = 1;

// Passed to the knob's setSweepMode; rows without one keep sweep mode 0 and are left alone.
constexpr quint8 kFineSweep = 10;
constexpr quint8 kCoarseSweep = 30;

// Only the input row is limited, by setup value 1 less one step: an announced 50 becomes 49.
// groupBox_3 is disabled while the music-volume lock bit is set.
const VolumePageTable kMainVol{
    0xED,
    {{"slider_input_gain", "spinbox_input_gain", "btn_input_mute", kFineSweep, kMusicMaximum,
      kThirtyAndAHalfToKnob},
     {"slider_left_gain", "spinbox_left_gain", "btn_left_mute"},
     {"slider_right_gain", "spinbox_right_gain", "btn_right_mute"}},
    {{"label1", {"Music Input Vol", "音乐输入音量"}},
     {"label2", {"Left Vol", "左音量"}},
     {"label3", {"Right Vol", "右音量"}},
     {"btn_input_mute", kMute},
     {"btn_left_mute", kMute},
     {"btn_right_mute", kMute}},
    "groupBox_3",
    LockFlag::kMusicVolume,
};

// The maxima are taken as announced.
const VolumePageTable kMikeVol{
    0x25,
    {{"slider_input", "spinBox_input", "mute_input", kFineSweep, kMikeMaximum},
     {"slider_effect", "spinBox_effect", "mute_effect", kFineSweep, kEffectMaximum}},
    {{"label1", {"MIC Input Vol", "话筒输入音量"}},
     {"label2", {"MIC effect Vol", "话筒效果音量"}},
     {"mute_effect", kMute},
     {"mute_input", kMute}},
};

// The centre page has no locked group and starts hidden.
const VolumePageTable kCenterVol{
    0xEB,
    {{"slider_gain", "spinbox_gain", "btn_mute", kFineSweep, kCenterMaximum, kThirtyAndAHalfToKnob}},
    {{"label_2", {"Center Vol", "中置音量"}}, {"btn_mute", kMute}},
    nullptr,
    0,
    true,
};

// Only the subwoofer row is limited, by setup value 2 taken as announced; the mike and music rows
// keep maximumIndex -1 and are never limited.
const VolumePageTable kSubVol{
    0x27,
    {{"slider_gain", "spinbox_gain", "btn_mute", kCoarseSweep, kSubMaximum},
     {"slider_mike_gain", "spinbox_mike_gain", "btn_mike_mute"},
     {"slider_music_gain", "spinbox_music_gain", "btn_music_mute"}},
    {{"label1", {"Mike Vol", "麦克风音量"}},
     {"label2", {"Music Vol", "音乐音量"}},
     {"label3", {"Subwoofer Vol", "超低音音量"}},
     {"btn_mike_mute", kMute},
     {"btn_music_mute", kMute},
     {"btn_mute", kMute}},
};

// No limit and no locked group; it shares language memo start 0x25 with kMikeVol.
const VolumePageTable kSurroundVol{
    0x25,
    {{"slider_gain", "spinbox_gain", "btn_mute", kCoarseSweep}},
    {{"btn_mute", kMute}, {"label", {"Surround Vol", "环绕声音量"}}},
};

} // namespace

// Each constructor hands its table to VolumePage and then builds its own form class, which
// setUpForm follows with bindForm.
FormMainVol::FormMainVol(QWidget* parent)
    : VolumePage(parent, kMainVol)
{
    setUpForm<Ui_FormMainVol>();
}

FormMikeVol::FormMikeVol(QWidget* parent)
    : VolumePage(parent, kMikeVol)
{
    setUpForm<Ui_FormMikeVol>();
}

FormCenterVol::FormCenterVol(QWidget* parent)
    : VolumePage(parent, kCenterVol)
{
    setUpForm<Ui_FormCenterVol>();
}

FormSubVol::FormSubVol(QWidget* parent)
    : VolumePage(parent, kSubVol)
{
    setUpForm<Ui_FormSubVol>();
}

FormSurroundVol::FormSurroundVol(QWidget* parent)
    : VolumePage(parent, kSurroundVol)
{
    setUpForm<Ui_FormSurroundVol>();
}
