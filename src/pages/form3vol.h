#pragma once

#include "shell/placeholderpage.h"

#include <QtGlobal>

// Three-volume bar: microphone, music and effect volume. For now it holds the
// three volume bytes and their pending counters and takes the volume steps of
// the page host's hot keys; the sliders, spin boxes, lock covers and the
// sending on the tick come with the page itself.
class Form3Vol : public PlaceholderPage
{
    Q_OBJECT

public:
    static constexpr quint8 kMusicMax = 61;
    static constexpr quint8 kMikeMax = 63;
    static constexpr quint8 kEffectMax = 61;

    explicit Form3Vol(QWidget* parent = nullptr);

    quint8 musicVolume() const { return m_music.value; }
    quint8 mikeVolume() const { return m_mike.value; }
    quint8 effectVolume() const { return m_effect.value; }

public slots:
    void music_dec_slot();
    void music_add_slot();
    void mike_dec_slot();
    void mike_add_slot();
    void effect_dec_slot();
    void effect_add_slot();

private:
    struct Volume
    {
        quint8 value = 0;
        quint8 pending = 0;
    };

    static void step(Volume& volume, int delta, quint8 maximum);

    Volume m_music;
    Volume m_mike;
    Volume m_effect;
};
