#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the keyboard away from controls that a page carries outside the
// area it is shown in: such a control is never seen, yet Tab or the wheel
// could give it the focus and let keys edit it unseen. The shown area is the
// page's own rectangle (the size its form gives it, or the geometry its host
// places it at), narrowed by every container on the way down; a control
// whose rectangle has nothing left in it takes no focus. A control that
// comes back into the shown area gets its own focus policy back.
//
// Geometry settles late: hosts place hidden pages just before showing them,
// layouts (a tab widget's pages among them) size their children after the
// page is shown, and a tab page takes its place only when it is chosen. So
// the page and every container under it are checked again whenever one of
// them is shown, moved or resized, each time for what lies under it.
//
// A page inside another page (a page host's pages, a strip inside a form)
// judges its own controls; the outer page leaves them to it.
//
// Focus given by program (QWidget::setFocus) is not refused.
class OffPageFocus : public QObject
{
    Q_OBJECT

public:
    explicit OffPageFocus(QWidget* page);

    // Checks every control of the page again.
    void apply();

    // The part of widget's rectangle that shows inside page, in widget's own
    // coordinates; empty when none of it does.
    static QRect shownPart(const QWidget* widget, const QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Checks the controls under container (container itself too, unless it
    // is the page) and watches them for later changes.
    void checkUnder(QWidget* container);
    void check(QWidget* control);
    // A widget under the page that has its own rule, or is a window of its own.
    bool judgesItself(const QWidget* widget) const;
    // The widget is the page or lies under it, and no widget on the way
    // judges itself.
    bool isJudgedHere(const QWidget* widget) const;

    QWidget* m_page;
    // Controls this keeps from the focus, with their own policies.
    QHash<QWidget*, QPair<QPointer<QWidget>, Qt::FocusPolicy>> m_withheld;
};
