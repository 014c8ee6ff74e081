/*
 * Helpers for page tests: describeWidget turns what a widget shows into one comparable string, and
 * formMismatches and orderMismatches look widgets up by object name and report each difference as
 * one line. Both return an empty list when everything matches, so a test compares against an empty
 * QStringList. namedWidgets collects a page's named widgets, and operateEach changes each of them
 * once.
 */
#include "support/formrows.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

QString rectText(const QRect& rect)
{
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

QString comboText(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    // E.g. items A and B with B current give "A|B @1"; an empty combo gives " @-1".
    return items.join(QLatin1Char('|')) + QStringLiteral(" @%1").arg(combo->currentIndex());
}

int childIndex(const QWidget* widget)
{
    // Index among all of the parent's child objects, not only widgets, which follows the order in
    // which they became children; the widget must have a parent.
    return widget->parentWidget()->children().indexOf(const_cast<QWidget*>(widget));
}

} // namespace

QString describeWidget(const QWidget* widget)
{
    // The first matching cast wins, so the order of these checks decides which text a widget gets.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text() + (button->isChecked() ? QStringLiteral(" [x]") : QString());
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (const auto* box = qobject_cast<const QSpinBox*>(widget)) {
        return QStringLiteral("%1..%2 = %3%4%5")
            .arg(box->minimum())
            .arg(box->maximum())
            .arg(box->prefix())
            .arg(box->value())
            .arg(box->suffix());
    }
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget))
        return QStringLiteral("%1..%2 = %3")
            .arg(slider->minimum())
            .arg(slider->maximum())
            .arg(slider->value());
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return comboText(combo);
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return edit->toPlainText();
    return QString();
}

QStringList formMismatches(const QWidget& page, const QList<FormRow>& rows, bool chinese)
{
    QStringList mismatches;
    // The row seen last of each parent.
    QHash<const QWidget*, const QWidget*> lastOfParent;
    for (const FormRow& row : rows) {
        const QString name = QLatin1String(row.name);
        const QWidget* widget = page.findChild<QWidget*>(name);
        if (!widget) {
            mismatches.append(name + QStringLiteral(": missing"));
            continue;
        }
        // Compares the exact class name, so a subclass of the expected class is reported.
        if (QLatin1String(widget->metaObject()->className()) != QLatin1String(row.className))
            mismatches.append(name + QStringLiteral(": class ") + widget->metaObject()->className());
        const QWidget* parent = widget->parentWidget();
        // Read before this row is recorded, so it is the previous row under the same parent, or
        // null for the first.
        const QWidget* previous = lastOfParent.value(parent);
        // The order check runs only when the parent is right; a wrong parent skips it.
        if (!parent || parent->objectName() != QLatin1String(row.parent))
            mismatches.append(name + QStringLiteral(": parent ")
                              + (parent ? parent->objectName() : QString()));
        else if (previous && childIndex(previous) > childIndex(widget))
            mismatches.append(name + QStringLiteral(": created before ") + previous->objectName());
        // Recorded even when the parent is wrong, so later rows under that parent are compared
        // against this widget.
        lastOfParent.insert(parent, widget);
        // A null geometry in the row skips the check.
        if (!row.geometry.isNull() && widget->geometry() != row.geometry)
            mismatches.append(name + QStringLiteral(": geometry ") + rectText(widget->geometry()));
        // The Chinese text is expected only when it was asked for and the row has one; otherwise
        // the default text is expected.
        const char* expected = chinese && row.shownChinese ? row.shownChinese : row.shown;
        if (describeWidget(widget) != QString::fromUtf8(expected))
            mismatches.append(name + QStringLiteral(": shows \"") + describeWidget(widget)
                              + QLatin1Char('"'));
    }
    return mismatches;
}

QStringList orderMismatches(const QWidget& page, const QStringList& names)
{
    QStringList mismatches;
    const QWidget* previous = nullptr;
    // Each consecutive pair must share a parent and be in child order; a missing name sets
    // previous to null, so the next name is checked against nothing.
    for (const QString& name : names) {
        const QWidget* widget = page.findChild<QWidget*>(name);
        if (!widget)
            mismatches.append(name + QStringLiteral(": missing"));
        else if (previous
                 && (previous->parentWidget() != widget->parentWidget()
                     || childIndex(previous) > childIndex(widget)))
            mismatches.append(name + QStringLiteral(": not after ") + previous->objectName());
        previous = widget;
    }
    return mismatches;
}

QList<QWidget*> namedWidgets(const QList<QWidget*>& containers)
{
    // Containers come first, then each one's named descendants at any depth, leaving out names
    // that begin with "qt_"; a widget under two containers appears twice.
    QList<QWidget*> widgets = containers;
    for (const QWidget* container : containers) {
        for (QWidget* widget : container->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                widgets.append(widget);
        }
    }
    return widgets;
}

void operateEach(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
            // Steps up unless already at the maximum, then down, so the value changes whenever the
            // range holds more than one value.
            slider->triggerAction(slider->value() < slider->maximum() ? QAbstractSlider::SliderSingleStepAdd
                                                                      : QAbstractSlider::SliderSingleStepSub);
        } else if (auto* box = qobject_cast<QSpinBox*>(control)) {
            box->stepBy(box->value() < box->maximum() ? 1 : -1);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Moves to the next item, wrapping from the last to the first.
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->click();
        } else if (auto* table = qobject_cast<QTableWidget*>(control)) {
            // Always row 3, column 1, whatever is current.
            table->setCurrentCell(3, 1);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
            tabs->setCurrentIndex((tabs->currentIndex() + 1) % tabs->count());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(QStringLiteral("AB"));
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
            edit->appendPlainText(QStringLiteral("AB"));
        }
    }
}
