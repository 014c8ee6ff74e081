#pragma once

class Ui_FormMikeParams;

// Readies the parts of the microphone page's form that lie outside its shown
// column and that the page leaves inert: the "Input" and "Feedback cancel"
// tabs, with the feedback filter table and the limiter and two-stage
// compressor group, and the read test group. They keep their state, but no
// edit of theirs is stored or sent.
//
// The filter table gets its numbered first column and its compact rows;
// the test group, the limiter group, the low-cut group and the filter read
// button are hidden.
void prepareUnseenParts(Ui_FormMikeParams& ui);
