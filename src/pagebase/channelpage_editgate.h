#pragma once

#include <QWidget>

// Tells operator edits apart from the page's own widget writes.
//
// A value signal is an edit only when its widget holds the keyboard focus:
// the operator is working on it. While the page itself fills widgets (a twin,
// a loaded program, a new maximum that clamps a value), nothing counts as an
// edit, not even on the widget that happens to hold the focus, so a page
// never echoes back what it just received.
class EditGate
{
public:
    class Writing
    {
    public:
        explicit Writing(EditGate& gate)
            : m_gate(gate)
        {
            ++m_gate.m_writing;
        }
        ~Writing() { --m_gate.m_writing; }
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;

    private:
        EditGate& m_gate;
    };

    // A spin box that takes its typed value as it loses the focus: by then
    // the focus has moved on, yet the value is the operator's.
    class Committing
    {
    public:
        explicit Committing(const QWidget* box)
            : m_previous(s_committing)
        {
            s_committing = box;
        }
        ~Committing() { s_committing = m_previous; }
        Committing(const Committing&) = delete;
        Committing& operator=(const Committing&) = delete;

    private:
        const QWidget* m_previous;
    };

    // Use as `const EditGate::Writing writing(gate);` around widget writes.
    bool isWriting() const { return m_writing > 0; }

    // A change of source's value is the operator's.
    bool acceptsChange(const QWidget* source) const
    {
        return !isWriting() && (source->hasFocus() || source == s_committing);
    }
    // A click counts whoever has the focus (buttons that act on every click).
    bool acceptsClick() const { return !isWriting(); }

private:
    int m_writing = 0;
    // Widgets live on the GUI thread only.
    static inline const QWidget* s_committing = nullptr;
};
