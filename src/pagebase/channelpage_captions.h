#pragma once

#include "common/bilingualtext.h"

#include <QList>

class QWidget;

// The text of one widget of a page's form, found by its object name: a
// label's or button's text, or a group box's title.
struct Caption
{
    const char* objectName;
    BilingualText text;
};

// Sets each caption's widget among page's descendants to its text in the
// language chosen; names that match no widget are passed over.
void applyCaptions(QWidget* page, const QList<Caption>& captions, bool chinese);
