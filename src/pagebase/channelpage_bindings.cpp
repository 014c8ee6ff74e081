#include "pagebase/channelpage_bindings.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

ParamBinding::ParamBinding(PageParam& param, EditGate& gate)
    : m_param(param)
    , m_gate(gate)
{ }

// The widgets may outlive the binding (they go with the page's widget tree,
// after the page's members).
ParamBinding::~ParamBinding()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

void ParamBinding::store(int byte)
{
    m_param.value = quint8(byte);
    m_param.raise();
    if (m_onEdit)
        m_onEdit(m_param.value);
}

// ---- TwinBinding ----------------------------------------------------------------

TwinBinding::TwinBinding(PageParam& param, EditGate& gate, std::unique_ptr<ByteView> first,
                         std::unique_ptr<ByteView> second)
    : ParamBinding(param, gate)
    , m_first(std::move(first))
    , m_second(std::move(second))
{
    track(m_first->onChange([this] { takeEdit(*m_first); }));
    if (m_second)
        track(m_second->onChange([this] { takeEdit(*m_second); }));
}

void TwinBinding::show()
{
    const EditGate::Writing writing(m_gate);
    m_first->showByte(m_param.value);
    if (m_second)
        m_second->showByte(m_param.value);
}

// A value clamped by the new maximum is the operator's edit when its widget
// holds the focus (the focus gate decides, as for any change); on the other
// widgets it is dropped, and the byte waits for the next edit.
void TwinBinding::setByteMaximum(int byte)
{
    m_first->setByteMaximum(byte);
    if (m_second)
        m_second->setByteMaximum(byte);
}

namespace {

// What a value widget shows, to tell whether showing the stored byte changed it.
QVariant shownValue(const QWidget* widget)
{
    const QVariant value = widget->property("value");
    return value.isValid() ? value : widget->property("currentIndex");
}

} // namespace

void TwinBinding::takeEdit(ByteView& source)
{
    if (!m_gate.acceptsChange(source.widget()))
        return;
    const std::optional<int> byte = source.byte();
    if (!byte)
        return;
    const QVariant typed = shownValue(source.widget());
    store(*byte);
    if (m_keepsTypedValues) {
        if (ByteView* twin = twinOf(source)) {
            const EditGate::Writing writing(m_gate);
            twin->showByte(m_param.value);
        }
        return;
    }
    // Both widgets now show what is sent, the edited one included.
    show();
    // A value typed between two steps snaps back to the step stored; the
    // focused box changed once more, and that change is an edit too.
    if (source.widget()->hasFocus() && shownValue(source.widget()) != typed)
        store(*byte);
}

ByteView* TwinBinding::twinOf(const ByteView& view) const
{
    return &view == m_first.get() ? m_second.get() : m_first.get();
}

// ---- ChoiceBinding ----------------------------------------------------------------

ChoiceBinding::ChoiceBinding(PageParam& param, EditGate& gate, QList<QAbstractButton*> buttons,
                             Gate clickGate)
    : ParamBinding(param, gate)
    , m_buttons(std::move(buttons))
    , m_clickGate(clickGate)
{
    for (QAbstractButton* button : m_buttons)
        track(
            QObject::connect(button, &QAbstractButton::clicked, [this, button](bool) { takeClick(button); }));
}

void ChoiceBinding::show()
{
    const EditGate::Writing writing(m_gate);
    if (m_buttons.size() == 1) {
        m_buttons.front()->setChecked(m_param.value != 0);
        return;
    }
    if (m_pastLast == PastLast::KeepButtons && m_param.value >= m_buttons.size())
        return;
    const int chosen = qMin(int(m_param.value), int(m_buttons.size()) - 1);
    // Check first: an exclusive group refuses to uncheck its checked button.
    m_buttons.at(chosen)->setChecked(true);
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (i != chosen)
            m_buttons.at(i)->setChecked(false);
    }
}

void ChoiceBinding::takeClick(QAbstractButton* button)
{
    const bool accepted = m_clickGate == Gate::Always ? m_gate.acceptsClick() : m_gate.acceptsChange(button);
    if (!accepted)
        return;
    if (m_buttons.size() == 1)
        store(button->isChecked() ? 1 : 0);
    else
        store(int(m_buttons.indexOf(button)));
}

// ---- SharedBinding ----------------------------------------------------------------

SharedBinding::SharedBinding(PageParam& param, EditGate& gate, std::vector<std::unique_ptr<ByteView>> views)
    : ParamBinding(param, gate)
    , m_views(std::move(views))
{
    for (const auto& view : m_views) {
        ByteView* source = view.get();
        track(source->onChange([this, source] { takeEdit(*source); }));
    }
}

void SharedBinding::show()
{
    const EditGate::Writing writing(m_gate);
    for (const auto& view : m_views)
        view->showByte(m_param.value);
}

void SharedBinding::setByteMaximum(int byte)
{
    const EditGate::Writing writing(m_gate);
    for (const auto& view : m_views)
        view->setByteMaximum(byte);
}

void SharedBinding::takeEdit(ByteView& source)
{
    if (!m_gate.acceptsChange(source.widget()))
        return;
    if (const std::optional<int> byte = source.byte())
        store(*byte);
}

// ---- BindingList ----------------------------------------------------------------

TwinBinding& BindingList::twin(PageParam& param, std::unique_ptr<ByteView> first,
                               std::unique_ptr<ByteView> second)
{
    auto binding = std::make_unique<TwinBinding>(param, m_gate, std::move(first), std::move(second));
    TwinBinding& result = *binding;
    m_bindings.push_back(std::move(binding));
    return result;
}

ChoiceBinding& BindingList::choice(PageParam& param, QList<QAbstractButton*> buttons,
                                   ChoiceBinding::Gate clickGate)
{
    auto binding = std::make_unique<ChoiceBinding>(param, m_gate, std::move(buttons), clickGate);
    ChoiceBinding& result = *binding;
    m_bindings.push_back(std::move(binding));
    return result;
}

SharedBinding& BindingList::shared(PageParam& param, std::unique_ptr<ByteView> first,
                                   std::unique_ptr<ByteView> second, std::unique_ptr<ByteView> third)
{
    std::vector<std::unique_ptr<ByteView>> views;
    for (std::unique_ptr<ByteView>* view : {&first, &second, &third}) {
        if (*view)
            views.push_back(std::move(*view));
    }
    auto binding = std::make_unique<SharedBinding>(param, m_gate, std::move(views));
    SharedBinding& result = *binding;
    m_bindings.push_back(std::move(binding));
    return result;
}

void BindingList::showAll()
{
    for (const auto& binding : m_bindings)
        binding->show();
}
