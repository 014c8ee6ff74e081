#pragma once

// Checks a page's widgets against the rows of its form, and operates
// controls that no operator can reach, for the tests of pages whose forms
// carry parts that are never seen.
//
//   const QList<FormRow> kRows = {
//       {"groupBox_2", "QGroupBox", "FormMikeParams", {250, 320, 131, 81}, "GroupBox"},
//       {"spinbox_ratio1", "QSpinBox", "verticalLayoutWidget", {}, "1..128 = 100:128"},
//   };
//   QCOMPARE(formMismatches(page, kRows), QStringList());

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

struct FormRow
{
    const char* name;
    const char* className;
    const char* parent; // the parent widget's object name
    QRect geometry; // null where a layout places the widget
    const char* shown; // what describeWidget() gives
    const char* shownChinese = nullptr; // where the Chinese texts differ
};

// What a widget shows and holds, as one text: a label's, button's or line
// edit's text, with " [x]" for a checked button; a group box's title; a
// spin box's or slider's "minimum..maximum = value" with the spin box's
// prefix and suffix around the value; a combo box's items joined by "|" and
// " @" with the current index; a text edit's plain text; "" for others.
QString describeWidget(const QWidget* widget);

// The rows whose widget in page differs (missing, class, parent, geometry,
// what it shows in the language given), one line each. Rows of one parent
// must be its children in the rows' order.
QStringList formMismatches(const QWidget& page, const QList<FormRow>& rows, bool chinese = false);

// The names that are not children of their parent in this order.
QStringList orderMismatches(const QWidget& page, const QStringList& names);

// The descendants of containers that the form names (not the inner parts
// that widgets make for themselves), the containers first.
QList<QWidget*> namedWidgets(const QList<QWidget*>& containers);

// Changes each control once, as directly as a program can: slider and spin
// box one step, the next combo item, a click, another current cell or tab,
// typed text. A control that can take the focus gets it first.
void operateEach(const QList<QWidget*>& controls);
