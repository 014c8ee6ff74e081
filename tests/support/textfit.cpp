/*
 * Finds the texts in a shown window that do not fit, by measuring where each widget draws its text
 * and how much room it gives it. textsOf picks a measuring function by widget class. Each one
 * fills a style option the way the widget's own painting would, asks the style for the content
 * rectangle, and places every text the widget can show with placed(). judged() checks each placed
 * text against its own room and against the part its parents leave visible (shownPart).
 * TextFit::check gathers the worst cut per widget into m_cuts, which cutWidgets and report read
 * back in the order found.
 */
#include "support/textfit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

// Spin boxes with more steps than this are judged at both ends of their range.
constexpr int kMostStepsWalked = 1000;

// Where a text is drawn in its widget (the advance box, and the rows its
// glyphs cover) and the room the widget gives it, in the widget's
// coordinates.
struct PlacedText
{
    // The text as it is drawn, with mnemonics or markup already removed.
    QString text;
    // The advance box, aligned inside room the way the widget aligns it.
    QRect drawn;
    QRect room;
    // Has the columns of drawn and the rows the glyphs really cover, so empty space above or below
    // the glyphs can be clipped without counting as a cut.
    QRect ink;
};

// A doubled "&&" turns into a literal "&", and a single "&" is dropped; for example "Save &&
// E&xit" becomes "Save & Exit". The \x01 placeholder keeps escaped ampersands from being removed.
QString withoutMnemonics(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The room a text takes: its advance, or as far as its glyphs reach where
// the last one hangs over (an italic-like "f").
QSize textSize(const QFontMetrics& metrics, const QString& text)
{
    int width = 0;
    // Width is the widest line and height is one font height per line; for example "ab\ncd" is two
    // lines tall.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QRect glyphs = metrics.boundingRect(line);
        width = std::max({width, metrics.horizontalAdvance(line), glyphs.right() + 1});
    }
    return {width, metrics.height() * int(lines.size())};
}

// Places size inside room with the widget's layout direction and alignment, then works out the
// rows the ink covers.
PlacedText placed(const QWidget* widget, const QString& text, Qt::Alignment alignment, const QSize& size,
                  const QRect& room)
{
    const QFontMetrics metrics = widget->fontMetrics();
    const QRect drawn = QStyle::alignedRect(widget->layoutDirection(), alignment, size, room);
    QString oneLine = text;
    // Newlines become spaces so the tight box is measured across all glyphs at once.
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QRect glyphs = metrics.tightBoundingRect(oneLine);
    // glyphs.top is measured from the baseline and is negative above it. With drawn.top 10, ascent
    // 12 and glyphs.top -9, the ink starts at row 13; the bottom row is worked out the same way
    // from the last line's descent.
    const int top = drawn.top() + metrics.ascent() + glyphs.top();
    const int bottom = drawn.bottom() + 1 - metrics.descent() + glyphs.bottom();
    return {text, drawn, room, QRect(drawn.left(), top, drawn.width(), bottom - top + 1)};
}

QList<PlacedText> labelTexts(const QLabel* label)
{
    if (label->text().isEmpty())
        return {};
    QString text = label->text();
    // Rich text is measured as its plain text. Mnemonics are stripped only when there is a buddy,
    // because only then does the label treat "&" as a marker.
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    else if (label->buddy())
        text = withoutMnemonics(text);

    const QFontMetrics metrics = label->fontMetrics();
    const int margin = label->margin();
    // The margin is taken off all four sides of the contents rectangle.
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    // A negative indent on a framed label stands for half the width of an "x".
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    const Qt::Alignment alignment = label->alignment();
    if (indent > 0) {
        if (alignment & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (alignment & Qt::AlignRight)
            room.setRight(room.right() - indent);
    }
    QSize size = textSize(metrics, text);
    // A wrapping label is measured inside its room, so only a word longer than the room makes it
    // too wide.
    if (label->wordWrap())
        size = metrics.boundingRect(room, int(alignment) | Qt::TextWordWrap, text).size();
    return {placed(label, text, alignment, size, room)};
}

QList<PlacedText> buttonTexts(const QAbstractButton* button)
{
    if (button->text().isEmpty())
        return {};
    // The option is filled like the button's own paint call, so the style gives back the same
    // contents rectangle.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    Qt::Alignment alignment = Qt::AlignCenter;
    // Check boxes and radio buttons draw their text on the left after the indicator; push buttons
    // center it.
    if (qobject_cast<const QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    QRect room = button->style()->subElementRect(contents, &option, button);
    QSize size = textSize(button->fontMetrics(), withoutMnemonics(button->text()));
    // An icon next to the text takes its width plus 4 px of spacing.
    if (!button->icon().isNull())
        size.rwidth() += button->iconSize().width() + 4;
    return {placed(button, withoutMnemonics(button->text()), alignment, size, room)};
}

QList<PlacedText> comboTexts(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.iconSize = combo->iconSize();
    option.subControls = QStyle::SC_All;
    // A style sheet that gives the box only a border leaves the closed box's
    // text to the application style, which lays it out in an edit field of
    // its own; the text must fit both. It starts a pixel in and is clipped
    // to the field.
    QRect room
        = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    room &= QApplication::style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                  combo);
    room.setLeft(room.left() + 1);
    QList<PlacedText> texts;
    // Every item is judged, since the closed box can show any one of them.
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        const QSize size = textSize(combo->fontMetrics(), text);
        texts.append(placed(combo, text, Qt::AlignLeft | Qt::AlignVCenter, size, room));
    }
    return texts;
}

// Every text the box can show: prefix, value and suffix over its range
// (walked whole where that is short), and the special-value text.
QStringList spinBoxShownTexts(QAbstractSpinBox* box)
{
    QStringList texts;
    // Stepping through values must not send valueChanged to the application; the start value is
    // restored afterwards.
    const QSignalBlocker quiet(box);
    if (auto* spin = qobject_cast<QSpinBox*>(box)) {
        const int start = spin->value();
        // Number of single steps across the range, worked out in 64 bits so that max minus min
        // cannot overflow. For example, 0 to 100 in steps of 5 is 20 steps, so all 21 values are
        // walked; a longer range gets only its two ends.
        const qint64 steps = (qint64(spin->maximum()) - spin->minimum()) / qMax(1, spin->singleStep());
        QList<int> values{spin->minimum(), spin->maximum()};
        if (steps <= kMostStepsWalked) {
            values.clear();
            for (int v = spin->minimum(); v <= spin->maximum(); v += qMax(1, spin->singleStep()))
                values.append(v);
        }
        for (int v : values) {
            spin->setValue(v);
            texts.append(spin->text());
        }
        spin->setValue(start);
    } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(box)) {
        const double start = spin->value();
        // For example, 0 to 1 in steps of 0.25 gives 4 steps, and i runs from 0 to 4: 0, 0.25,
        // 0.5, 0.75 and 1.
        const double steps = (spin->maximum() - spin->minimum()) / spin->singleStep();
        QList<double> values{spin->minimum(), spin->maximum()};
        if (steps <= kMostStepsWalked) {
            values.clear();
            for (int i = 0; i <= int(steps); ++i)
                values.append(spin->minimum() + i * spin->singleStep());
        }
        for (double v : values) {
            spin->setValue(v);
            texts.append(spin->text());
        }
        spin->setValue(start);
    } else {
        texts.append(box->text());
    }
    // The special-value text takes the place of the minimum value, so it is judged as well.
    if (!box->specialValueText().isEmpty())
        texts.append(box->specialValueText());
    // A text that repeats is judged only once.
    texts.removeDuplicates();
    return texts;
}

QList<PlacedText> spinBoxTexts(QAbstractSpinBox* box)
{
    const auto* edit = box->findChild<QLineEdit*>();
    if (!edit)
        return {};
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth
        = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    // The room comes from the inner line edit, whose style option is built the way the line edit
    // paints itself.
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    room = room.marginsRemoved(edit->textMargins());
    // The line edit keeps two pixels clear on either side; a text that needs
    // more than the rest, with a pixel for the cursor, scrolls and loses one
    // end.
    room.adjust(2, 0, -2, 0);
    // Moved into the spin box's own coordinates, because its texts are judged against the spin
    // box's shown part.
    room.translate(edit->pos());
    QList<PlacedText> texts;
    const QStringList shown = spinBoxShownTexts(box);
    for (const QString& text : shown) {
        // The extra pixel is for the text cursor.
        const QSize size = textSize(edit->fontMetrics(), text) + QSize(1, 0);
        texts.append(placed(box, text, box->alignment(), size, room));
    }
    return texts;
}

QList<PlacedText> groupTitle(const QGroupBox* group)
{
    if (group->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (group->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect label
        = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    const QSize size = textSize(group->fontMetrics(), withoutMnemonics(group->title()));
    return {placed(group, withoutMnemonics(group->title()), Qt::AlignLeft | Qt::AlignVCenter, size,
                   QRect(label.left(), label.top(), group->width() - label.left(), label.height()))};
}

// Any other widget class has no texts to judge.
QList<PlacedText> textsOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return labelTexts(label);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return buttonTexts(button);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return comboTexts(combo);
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget))
        return spinBoxTexts(box);
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return groupTitle(group);
    return {};
}

// A text that does not read whole, and the room it has.
struct CutText
{
    const PlacedText* text = nullptr;
    // The width the text actually has: its own box, or the visible part of its ink.
    int room = 0;
    bool byParent = false;
    // The number of pixels by which the text is too wide.
    int shortBy() const { return text->drawn.width() - room; }
};

CutText judged(const PlacedText& text, const QRect& shown)
{
    // A text wider than its own box is reported first, before any clipping by a parent is checked.
    if (text.drawn.width() > text.room.width())
        return {&text, text.room.width(), false};
    // A text wholly outside the shown part is off the page, not cut.
    const QRect ink(text.drawn.left(), text.ink.top(), text.drawn.width(), text.ink.height());
    if (shown.intersects(ink) && !shown.contains(ink))
        return {&text, (shown & ink).width(), true};
    return {};
}

} // namespace

// The part of widget, in its own coordinates, that its parents up to its
// window leave visible.
QRect shownPart(const QWidget* widget)
{
    QRect part = widget->rect();
    // Each step moves the rectangle into the parent's coordinates and clips it to the parent; the
    // last line moves it back into the widget's own coordinates.
    for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
        part.translate(w->pos());
        part &= w->parentWidget()->rect();
    }
    return part.translated(-widget->mapTo(widget->window(), QPoint(0, 0)));
}

int TextFit::check(const QString& scene, QWidget* window)
{
    // Pending layout and resize events are handled first, so geometries are final before anything
    // is measured.
    QCoreApplication::processEvents();
    int looked = 0;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // Hidden widgets, widgets in other top-level windows, and widgets already reported in an
        // earlier check are skipped.
        if (!widget->isVisible() || widget->window() != window || m_seen.contains(widget))
            continue;
        const QRect shown = shownPart(widget);
        if (shown.isEmpty())
            continue;
        const QList<PlacedText> texts = textsOf(widget);
        looked += int(texts.size());
        CutText worst;
        int count = 0;
        for (const PlacedText& text : texts) {
            const CutText cut = judged(text, shown);
            if (!cut.text)
                continue;
            ++count;
            // Only the text that falls shortest by the most pixels is described; the rest are
            // counted.
            if (!worst.text || cut.shortBy() > worst.shortBy())
                worst = cut;
        }
        if (!worst.text)
            continue;
        // Only widgets with a cut are marked as seen, so a widget that fit can still be caught in
        // a later scene.
        m_seen.insert(widget);
        QString description = QStringLiteral("%1: %2 (%3) \"%4\" needs %5 px, has %6: %7")
                                  .arg(scene, widget->objectName(),
                                       QLatin1String(widget->metaObject()->className()), worst.text->text)
                                  .arg(worst.text->drawn.width())
                                  .arg(worst.room)
                                  .arg(worst.byParent ? QStringLiteral("cut off by a parent")
                                                      : QStringLiteral("wider than its box"));
        if (count > 1)
            description += QStringLiteral(" (and %1 more of its texts)").arg(count - 1);
        // One entry per widget, in the order findChildren returned them.
        m_cuts.append({widget->objectName(), description});
    }
    return looked;
}

QStringList TextFit::cutWidgets() const
{
    QStringList names;
    for (const Cut& cut : m_cuts)
        names.append(cut.widget);
    return names;
}

QByteArray TextFit::report() const
{
    // Each description is written as one log line, without quotes around it.
    for (const Cut& cut : m_cuts)
        qWarning().noquote() << cut.description;
    return QStringLiteral("%1 widgets show a text that does not read whole (listed above)")
        .arg(m_cuts.size())
        .toUtf8();
}
