#pragma once

// Drives a spin box the way an operator does: select the number, type over
// it, press Enter.

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTest>

namespace SpinBoxTyping {

inline QLineEdit* editorOf(QAbstractSpinBox& box)
{
    return box.findChild<QLineEdit*>();
}

// Shows the box in an active window with keyboard focus, so key and focus
// handling runs as on the desktop.
inline bool showFocused(QAbstractSpinBox& box)
{
    box.show();
    box.activateWindow();
    box.setFocus();
    return QTest::qWaitForWindowActive(&box);
}

// Replaces the number part (prefix and suffix stay) by typing text.
inline void typeOver(QAbstractSpinBox& box, const QString& text)
{
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, text);
}

inline void pressEnter(QAbstractSpinBox& box)
{
    QTest::keyClick(&box, Qt::Key_Return);
}

// Puts text into the editor as it stands (no per-key validation) and
// finishes editing, as after a paste.
inline void enterWholeText(QAbstractSpinBox& box, const QString& text)
{
    editorOf(box)->setText(text);
    pressEnter(box);
}

} // namespace SpinBoxTyping
