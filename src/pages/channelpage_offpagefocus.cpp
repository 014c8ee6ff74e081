/*
 * Withholds keyboard focus from page controls that lie wholly outside the page's visible
 * rectangle, and gives it back when they return. The event filter on the page calls apply() on
 * each Show and Resize. apply() measures every non-window descendant with shownPart() and records
 * in m_withheld the focus policy it replaces, so a later pass can restore exactly that policy.
 */
#include "pages/channelpage_offpagefocus.h"

#include <QEvent>
#include <QWidget>

#include <iterator>

OffPageFocus::OffPageFocus(QWidget* page)
    : QObject(page)
    , m_page(page)
{
    // The filter lets this object see the page's events before the page does; as the page's child
    // it is deleted with the page.
    page->installEventFilter(this);
}

// Example: a 50x20 control at (300, 10) on a page 200 wide becomes (300, 10, 50, 20), is clipped
// by the page's (0, 0, 200, h) to nothing, and the result is empty.
QRect OffPageFocus::shownPart(const QWidget* widget, const QWidget* page)
{
    // Walk up to the page, clipping by each container in its coordinates.
    QRect part = widget->rect();
    for (const QWidget* w = widget; w != page; w = w->parentWidget()) {
        // If the walk reaches a window or a parentless widget before the page, it stops and
        // returns the rectangle as clipped so far.
        if (!w->parentWidget() || w->isWindow())
            return part;
        part.translate(w->pos());
        part &= w->parentWidget()->rect();
        if (part.isEmpty())
            return {};
    }
    return part.translated(-widget->mapTo(page, QPoint(0, 0)));
}

void OffPageFocus::apply()
{
    // Forget controls that are gone, before their addresses can be reused.
    for (auto it = m_withheld.begin(); it != m_withheld.end();)
        it = it->first ? std::next(it) : m_withheld.erase(it);

    const QList<QWidget*> controls = m_page->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->isWindow())
            continue;
        const bool offPage = shownPart(control, m_page).isEmpty();
        const auto withheld = m_withheld.find(control);
        if (withheld != m_withheld.end()) {
            if (!offPage) {
                control->setFocusPolicy(withheld->second);
                m_withheld.erase(withheld);
            }
        } else if (offPage && control->focusPolicy() != Qt::NoFocus) {
            // The raw address is the key, and the QPointer lets a later apply() see whether the
            // control still exists. A control already at NoFocus is never recorded, so apply()
            // never gives it another policy.
            m_withheld.insert(control, {QPointer<QWidget>(control), control->focusPolicy()});
            control->setFocusPolicy(Qt::NoFocus);
        }
    }
}

bool OffPageFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        apply();
    return QObject::eventFilter(watched, event);
}
