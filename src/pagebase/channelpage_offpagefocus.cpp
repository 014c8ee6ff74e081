/*
 * Takes the focus policy away from controls whose rectangle lies wholly outside the page's shown
 * area, and gives it back when they return. An event filter on the page and on every container
 * under it rechecks the subtree whenever one of them is shown, moved or resized, and starts
 * watching each child widget as it is added. Withheld policies are kept in a hash by address; a
 * guarded pointer in each entry tells a live control from a dead one whose address was reused.
 */
#include "pagebase/channelpage_offpagefocus.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

#include <iterator>

OffPageFocus::OffPageFocus(QWidget* page)
    : QObject(page)
    , m_page(page)
{
    page->installEventFilter(this);
}

QRect OffPageFocus::shownPart(const QWidget* widget, const QWidget* page)
{
    // Walk up to the page, clipping by each container in its coordinates.
    QRect part = widget->rect();
    for (const QWidget* w = widget; w != page; w = w->parentWidget()) {
        if (!w->parentWidget() || w->isWindow())
            return part;
        // Each step moves the rectangle into the parent's coordinates and cuts it to the parent's
        // rectangle. For example, a 100-wide child at x=380 in a 400-wide parent keeps x 380 to
        // 400, so 20 wide.
        part.translate(w->pos());
        part &= w->parentWidget()->rect();
        if (part.isEmpty())
            return {};
    }
    // The loop left the part in the page's coordinates, so it is shifted back by the widget's
    // offset in the page.
    return part.translated(-widget->mapTo(page, QPoint(0, 0)));
}

void OffPageFocus::apply()
{
    // Forget controls that are gone, before their addresses can be reused.
    for (auto it = m_withheld.begin(); it != m_withheld.end();)
        it = it->first ? std::next(it) : m_withheld.erase(it);
    checkUnder(m_page);
}

bool OffPageFocus::judgesItself(const QWidget* widget) const
{
    return widget != m_page
        && (widget->isWindow() || widget->findChild<OffPageFocus*>(QString(), Qt::FindDirectChildrenOnly));
}

bool OffPageFocus::isJudgedHere(const QWidget* widget) const
{
    for (const QWidget* w = widget; w != m_page; w = w->parentWidget()) {
        // Reaching a null parent before the page means the widget is not under it.
        if (!w || judgesItself(w))
            return false;
    }
    return true;
}

void OffPageFocus::checkUnder(QWidget* container)
{
    if (judgesItself(container))
        return;
    if (container != m_page)
        check(container);
    container->installEventFilter(this);
    const QList<QWidget*> children = container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        checkUnder(child);
}

void OffPageFocus::check(QWidget* control)
{
    const bool offPage = shownPart(control, m_page).isEmpty();
    auto withheld = m_withheld.find(control);
    // A control that is gone may have left its address to this one.
    if (withheld != m_withheld.end() && withheld->first != control) {
        m_withheld.erase(withheld);
        withheld = m_withheld.end();
    }
    if (withheld != m_withheld.end()) {
        if (!offPage) {
            control->setFocusPolicy(withheld->second);
            m_withheld.erase(withheld);
        }
    } else if (offPage && control->focusPolicy() != Qt::NoFocus) {
        m_withheld.insert(control, {QPointer<QWidget>(control), control->focusPolicy()});
        control->setFocusPolicy(Qt::NoFocus);
    }
}

bool OffPageFocus::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool placed = type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize;
    if ((!placed && type != QEvent::ChildAdded) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* const widget = static_cast<QWidget*>(watched);
    if (!isJudgedHere(widget))
        return QObject::eventFilter(watched, event);
    if (placed) {
        if (widget == m_page)
            apply();
        else
            checkUnder(widget);
    } else if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) {
        // Watched from the start, so that its first showing is checked.
        child->installEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}
