#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage_bindings.h"

#include <QByteArray>
#include <QString>

class EditGate;
class Ui_FormCinemaVol;

// The six-channel gain strip (main left and right, surround left and right,
// centre, subwoofer) and the test aid that the cinema page's form keeps in a
// container that is never drawn.
//
// The strip keeps a gain byte and a mute byte per channel: an edit of a
// slider or gain box (while it holds the focus) stores the gain and shows it
// on the channel's other widget, a click of a mute button stores the mute,
// and each raises its counter. Nothing sends, loads or shows these bytes, so
// no edit of the strip reaches the processor.
//
// The test aid's button, when clicked, takes the text of its line edit and
// shows the first ten bytes of it as numbers on itself.
class CinemaStrip
{
public:
    struct Params
    {
        // Gains in the music volume scale (60 is 0 dB); mutes 1 for muted.
        PageParam mainLeftGain{60};
        PageParam mainLeftMute{0};
        PageParam mainRightGain{60};
        PageParam mainRightMute{0};
        PageParam surLeftGain{60};
        PageParam surLeftMute{0};
        PageParam surRightGain{60};
        PageParam surRightMute{0};
        PageParam centerGain{60};
        PageParam centerMute{0};
        PageParam subGain{60};
        PageParam subMute{0};
    };

    CinemaStrip(EditGate& gate, Ui_FormCinemaVol& ui);

    const Params& params() const { return m_params; }

private:
    Params m_params;
    BindingList m_bindings;
};

// The test aid's text: bytes 0 to 9 of text as signed decimal numbers (0 past
// the end), each followed by a blank; "AB" gives "65 66 0 0 0 0 0 0 0 0 ".
QString testAidText(const QByteArray& text);
