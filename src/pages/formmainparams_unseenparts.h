#pragma once

class Ui_FormMainParams;

// Readies the parts of the music page's form that the page leaves inert: the
// limiter group and the input group (phases, low cut, delay, the attack and
// release of the compressor and the send controls). They keep their state,
// but no edit of theirs is stored or sent.
//
// The delay box shows milliseconds and the second threshold dBu; the
// limiter, low-cut and send groups are hidden.
void prepareUnseenParts(Ui_FormMainParams& ui);
