#pragma once

#include <QList>
#include <QtGlobal>

class QWidget;

// A flat panel over a group of controls, shown while the processor locks
// that group (a bit of the device information's lock flag word). While it is
// shown the controls under it are disabled as well, so neither the mouse nor
// the keyboard reaches them. It stops new edits only: an edit made just
// before the lock is still pending and the page's tick sends it.
// The panel itself lies on top of the controls in the form.
class LockCover
{
public:
    // lockMask: the bits of the lock flag word that show the cover; 0 for a
    // cover that the page shows and hides by its own rules.
    LockCover(QWidget* cover, QList<QWidget*> covered, quint16 lockMask = 0);
    // Without a panel: the lock only disables the controls.
    LockCover(QList<QWidget*> covered, quint16 lockMask);

    void followLockFlags(quint16 lockFlags) { setShown((lockFlags & m_lockMask) != 0); }
    void setShown(bool shown);
    bool isShown() const { return m_shown; }

private:
    QWidget* m_cover;
    QList<QWidget*> m_covered;
    quint16 m_lockMask;
    bool m_shown = false;
};
