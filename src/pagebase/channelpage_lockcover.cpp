/*
 * Shows or hides an optional panel over a group of controls and disables the controls while it is
 * shown.
 */
#include "pagebase/channelpage_lockcover.h"

#include <QWidget>

LockCover::LockCover(QWidget* cover, QList<QWidget*> covered, quint16 lockMask)
    : m_cover(cover)
    , m_covered(std::move(covered))
    , m_lockMask(lockMask)
{
    m_cover->hide();
}

LockCover::LockCover(QList<QWidget*> covered, quint16 lockMask)
    : m_cover(nullptr)
    , m_covered(std::move(covered))
    , m_lockMask(lockMask)
{ }

void LockCover::setShown(bool shown)
{
    m_shown = shown;
    // Without a panel, only the controls change.
    if (m_cover)
        m_cover->setVisible(shown);
    for (QWidget* widget : m_covered)
        widget->setEnabled(!shown);
}
