#pragma once

#include <cstddef>
#include <vector>

class IDISPWIDGET;

// The ordered list of display listeners and its broadcast walk.
//
// Listeners come and go while a broadcast runs: a dialog opened from a refresh
// handler registers, a page deleted from one unregisters, and handlers
// broadcast again from inside a broadcast. A walk therefore only visits the
// entries that were present when it started; an entry removed during any walk
// is blanked rather than erased, so indexes stay put and the removed listener
// is never called again, and the blanks are swept once the outermost walk ends.
// The list belongs to the GUI thread.
class DispWidgetList
{
public:
    // Appends; duplicates are kept, null is ignored.
    void add(IDISPWIDGET* w);
    // Takes out the first occurrence; nothing when absent.
    void remove(IDISPWIDGET* w);
    // Listeners currently registered, counting duplicates.
    int count() const;

    template <typename Call> void forEach(Call call)
    {
        WalkScope scope(*this);
        const std::size_t end = m_entries.size();
        for (std::size_t i = 0; i < end; ++i) {
            if (IDISPWIDGET* w = m_entries[i])
                call(w);
        }
    }

private:
    // Keeps the walk depth right even when a listener throws.
    class WalkScope
    {
    public:
        explicit WalkScope(DispWidgetList& list)
            : m_list(list)
        {
            ++m_list.m_walkDepth;
        }
        ~WalkScope() { m_list.endWalk(); }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        DispWidgetList& m_list;
    };

    void endWalk();

    std::vector<IDISPWIDGET*> m_entries;
    int m_walkDepth = 0;
    bool m_hasBlanks = false;
};
