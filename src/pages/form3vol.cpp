#include "pages/form3vol.h"

Form3Vol::Form3Vol(QWidget* parent)
    : PlaceholderPage(parent)
{
}

void Form3Vol::step(Volume& volume, int delta, quint8 maximum)
{
    const int value = qBound(0, int(volume.value) + delta, int(maximum));
    volume.value = quint8(value);
    if (volume.pending < 0xff)
        ++volume.pending;
}

void Form3Vol::music_dec_slot() { step(m_music, -1, kMusicMax); }
void Form3Vol::music_add_slot() { step(m_music, +1, kMusicMax); }
void Form3Vol::mike_dec_slot() { step(m_mike, -1, kMikeMax); }
void Form3Vol::mike_add_slot() { step(m_mike, +1, kMikeMax); }
void Form3Vol::effect_dec_slot() { step(m_effect, -1, kEffectMax); }
void Form3Vol::effect_add_slot() { step(m_effect, +1, kEffectMax); }
