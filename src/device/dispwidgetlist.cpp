/*
 * Keeps the listener vector and defers erasure: remove blanks an entry while m_walkDepth is above
 * zero, count skips blanks, and endWalk sweeps them once the depth is back to zero.
 */
#include "device/dispwidgetlist.h"

#include <algorithm>

void DispWidgetList::add(IDISPWIDGET* w)
{
    if (w)
        m_entries.push_back(w);
}

void DispWidgetList::remove(IDISPWIDGET* w)
{
    if (!w)
        return;
    auto it = std::find(m_entries.begin(), m_entries.end(), w);
    if (it == m_entries.end())
        return;
    if (m_walkDepth > 0) {
        *it = nullptr;
        m_hasBlanks = true;
    } else {
        m_entries.erase(it);
    }
}

int DispWidgetList::count() const
{
    return int(
        std::count_if(m_entries.begin(), m_entries.end(), [](const IDISPWIDGET* w) { return w != nullptr; }));
}

void DispWidgetList::endWalk()
{
    // Inner walks leave the sweep to the outermost one.
    if (--m_walkDepth > 0 || !m_hasBlanks)
        return;
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), nullptr), m_entries.end());
    m_hasBlanks = false;
}
