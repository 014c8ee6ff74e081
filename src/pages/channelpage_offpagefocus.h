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
// whose rectangle has nothing left in it takes no focus. The check runs
// whenever the page is shown or resized; a control that comes back into the
// shown area gets its own focus policy back.
//
// Focus given by program (QWidget::setFocus) is not refused.
class OffPageFocus : public QObject
{
public:
    explicit OffPageFocus(QWidget* page);

    // Checks every control of the page again (for a page that moves its
    // controls itself).
    void apply();

    // The part of widget's rectangle that shows inside page, in widget's own
    // coordinates; empty when none of it does.
    static QRect shownPart(const QWidget* widget, const QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page;
    // Controls this keeps from the focus, with their own policies.
    QHash<QWidget*, QPair<QPointer<QWidget>, Qt::FocusPolicy>> m_withheld;
};
