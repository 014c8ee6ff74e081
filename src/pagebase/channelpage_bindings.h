#pragma once

#include "device/pageparam.h"
#include "pagebase/channelpage_byteviews.h"
#include "pagebase/channelpage_editgate.h"

#include <QList>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;

// Ties a page parameter to the widgets that show it. An operator edit on one
// of them stores the byte, shows it on the others and raises the parameter's
// counter; show() fills the widgets from the byte without counting an edit.
class ParamBinding
{
public:
    virtual ~ParamBinding();
    ParamBinding(const ParamBinding&) = delete;
    ParamBinding& operator=(const ParamBinding&) = delete;

    virtual void show() = 0;

    // Runs after each accepted edit, with the stored byte; for rules that
    // derive further values from an edit.
    void setOnEdit(std::function<void(quint8)> onEdit) { m_onEdit = std::move(onEdit); }

protected:
    ParamBinding(PageParam& param, EditGate& gate);

    void track(QMetaObject::Connection connection) { m_connections.push_back(connection); }
    // Stores byte as an edit and hands it to the edit rule.
    void store(int byte);

    PageParam& m_param;
    EditGate& m_gate;

private:
    std::vector<QMetaObject::Connection> m_connections;
    std::function<void(quint8)> m_onEdit;
};

// A value widget and, optionally, its twin (slider and spin box, slider and
// combo box). Edits count only while the edited widget holds the keyboard
// focus. After an edit both widgets show the stored byte, so a typed value
// between two steps is replaced by the step that was stored; that change of
// the focused box counts as a second edit. A new maximum that clamps the
// focused widget counts as an edit as well.
//
// With keepTypedValues() the edited widget is left as the operator set it:
// only the twin shows the stored byte, and a typed value is one edit.
class TwinBinding : public ParamBinding
{
public:
    TwinBinding(PageParam& param, EditGate& gate, std::unique_ptr<ByteView> first,
                std::unique_ptr<ByteView> second = nullptr);

    void show() override;
    void setByteMaximum(int byte);
    TwinBinding& keepTypedValues()
    {
        m_keepsTypedValues = true;
        return *this;
    }

private:
    void takeEdit(ByteView& source);
    ByteView* twinOf(const ByteView& view) const;

    std::unique_ptr<ByteView> m_first;
    std::unique_ptr<ByteView> m_second;
    bool m_keepsTypedValues = false;
};

// Buttons that choose a value: a group of buttons whose index is the byte
// (phase "0"/"180", modes), or a single check box (1 = checked).
class ChoiceBinding : public ParamBinding
{
public:
    enum class Gate {
        Focus, // a click counts while the button holds the focus (as value widgets)
        Always, // every click counts
    };

    ChoiceBinding(PageParam& param, EditGate& gate, QList<QAbstractButton*> buttons, Gate clickGate);

    // What show() does with a byte past the last button.
    enum class PastLast {
        CheckLast, // the last button stands for every higher byte
        KeepButtons, // no button changes (a byte no button stands for)
    };

    // Checks the button of the byte and unchecks the others.
    void show() override;
    void setPastLast(PastLast rule) { m_pastLast = rule; }

private:
    void takeClick(QAbstractButton* button);

    QList<QAbstractButton*> m_buttons;
    Gate m_clickGate;
    PastLast m_pastLast = PastLast::CheckLast;
};

// Widgets that each set the parameter on their own (a list of times and a
// slider for the same time): an edit on one stores its byte and rewrites no
// widget, neither the others nor itself, so a box keeps what is typed into it.
class SharedBinding : public ParamBinding
{
public:
    SharedBinding(PageParam& param, EditGate& gate, std::vector<std::unique_ptr<ByteView>> views);

    void show() override;
    void setByteMaximum(int byte);

private:
    void takeEdit(ByteView& source);

    std::vector<std::unique_ptr<ByteView>> m_views;
};

// The bindings of one page, all passing edits through the page's gate.
class BindingList
{
public:
    explicit BindingList(EditGate& gate)
        : m_gate(gate)
    { }

    TwinBinding& twin(PageParam& param, std::unique_ptr<ByteView> first,
                      std::unique_ptr<ByteView> second = nullptr);
    ChoiceBinding& choice(PageParam& param, QList<QAbstractButton*> buttons, ChoiceBinding::Gate clickGate);
    SharedBinding& shared(PageParam& param, std::unique_ptr<ByteView> first,
                          std::unique_ptr<ByteView> second = nullptr,
                          std::unique_ptr<ByteView> third = nullptr);

    void showAll();

private:
    EditGate& m_gate;
    std::vector<std::unique_ptr<ParamBinding>> m_bindings;
};
