/*
 * Binds the hidden six-channel strip of the cinema form and wires the test aid. The constructor
 * runs one table of channels through the same two bindings, then connects the button to
 * testAidText.
 */
#include "pages/formcinemavol_strip.h"

#include "ui_formcinemavol.h"

namespace {

// testAidText always prints this many numbers and pads short text with 0.
constexpr int kTestAidBytes = 10;

} // namespace

CinemaStrip::CinemaStrip(EditGate& gate, Ui_FormCinemaVol& ui)
    : m_bindings(gate)
{
    struct Channel
    {
        PageParam& gain;
        PageParam& mute;
        QSlider* slider;
        QSpinBox* box;
        QPushButton* muteButton;
    };
    Params& p = m_params;
    // One row per channel, in the order of Params: the gain and mute params with the channel's
    // slider, gain box and mute button.
    const Channel channels[] = {
        {p.mainLeftGain, p.mainLeftMute, ui.slider_music_left_gain, ui.spinbox_music_left_gain,
         ui.btn_music_left_gain},
        {p.mainRightGain, p.mainRightMute, ui.slider_music_right_gain, ui.spinbox_music_right_gain,
         ui.btn_music_right_gain},
        {p.surLeftGain, p.surLeftMute, ui.slider_sur_left_gain, ui.spinbox_sur_left_gain,
         ui.btn_sur_left_gain},
        {p.surRightGain, p.surRightMute, ui.slider_sur_right_gain, ui.spinbox_sur_right_gain,
         ui.btn_sur_right_gain},
        {p.centerGain, p.centerMute, ui.slider_cent_gain, ui.spinbox_cent_gain, ui.btn_cent_gain},
        {p.subGain, p.subMute, ui.slider_sub_gain, ui.spinbox_sub_gain, ui.btn_sub_gain},
    };
    for (const Channel& channel : channels) {
        m_bindings.twin(channel.gain, sliderView(channel.slider), spinView(channel.box));
        // Each mute is a one-button choice that stores on every click.
        m_bindings.choice(channel.mute, {channel.muteButton}, ChoiceBinding::Gate::Always);
    }

    QPushButton* button = ui.pushButton;
    const QLineEdit* edit = ui.lineEdit;
    // With the button as context object, the connection ends with the button; each click rereads
    // the edit's current text.
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, edit] { button->setText(testAidText(edit->text().toLocal8Bit())); });
}

QString testAidText(const QByteArray& text)
{
    QString numbers;
    for (int i = 0; i < kTestAidBytes; ++i) {
        // Bytes are read signed, so a byte of 0xC3 prints -61.
        const qint8 byte = i < text.size() ? qint8(text.at(i)) : qint8(0);
        numbers += QString::number(byte) + QLatin1Char(' ');
    }
    return numbers;
}
