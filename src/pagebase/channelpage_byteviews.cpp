#include "pagebase/channelpage_byteviews.h"

#include "controls/spinboxparsing.h"
#include "pagebase/channelpage_editgate.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QSpinBox>

#include <cmath>

namespace {

// Without keyboard tracking a spin box takes a typed value when editing
// finishes: on Enter, or when the focus leaves it (Tab, a click elsewhere).
// Qt reads the text only after the focus has moved on, so the value is read
// here, while the box still counts as the edited widget.
class TypedValueOnFocusOut : public QObject
{
public:
    explicit TypedValueOnFocusOut(QAbstractSpinBox* box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::FocusOut && !m_box->keyboardTracking()) {
            const EditGate::Committing committing(m_box);
            m_box->interpretText();
        }
        return false;
    }

private:
    QAbstractSpinBox* m_box;
};

// Numbers show and take a point whatever the desktop's locale, as in the
// value spin boxes of the controls.
void usePointForNumbers(QAbstractSpinBox* box)
{
    box->setLocale(SpinBoxText::numberLocale());
}

// A box with keyboard tracking takes a typed value at the keystroke; Enter
// then emits the same value again, which changes nothing and is no edit.
template <class Box> QMetaObject::Connection onValueChange(Box* box, std::function<void()> changed)
{
    return QObject::connect(box, &Box::valueChanged,
                            [changed = std::move(changed), last = box->value()](auto value) mutable {
                                if (value == last)
                                    return;
                                last = value;
                                changed();
                            });
}

class SliderView : public ByteView
{
public:
    explicit SliderView(QAbstractSlider* slider)
        : m_slider(slider)
    { }

    QWidget* widget() const override { return m_slider; }
    std::optional<int> byte() const override { return m_slider->value(); }
    void showByte(int byte) override { m_slider->setValue(byte); }
    void setByteMaximum(int byte) override { m_slider->setMaximum(byte); }
    QMetaObject::Connection onChange(std::function<void()> changed) override
    {
        return QObject::connect(m_slider, &QAbstractSlider::valueChanged, [changed](int) { changed(); });
    }

private:
    QAbstractSlider* m_slider;
};

class SpinView : public ByteView
{
public:
    SpinView(QSpinBox* box, ByteScale scale)
        : m_box(box)
        , m_scale(scale)
    {
        new TypedValueOnFocusOut(box);
        usePointForNumbers(box);
    }

    QWidget* widget() const override { return m_box; }
    std::optional<int> byte() const override { return m_scale.byteOf(m_box->value()); }
    void showByte(int byte) override { m_box->setValue(int(std::lround(m_scale.shown(byte)))); }
    void setByteMaximum(int byte) override { m_box->setMaximum(int(std::lround(m_scale.shown(byte)))); }
    QMetaObject::Connection onChange(std::function<void()> changed) override
    {
        return onValueChange(m_box, std::move(changed));
    }

private:
    QSpinBox* m_box;
    ByteScale m_scale;
};

class DoubleSpinView : public ByteView
{
public:
    DoubleSpinView(QDoubleSpinBox* box, ByteScale scale)
        : m_box(box)
        , m_scale(scale)
    {
        new TypedValueOnFocusOut(box);
        usePointForNumbers(box);
    }

    QWidget* widget() const override { return m_box; }
    std::optional<int> byte() const override { return m_scale.byteOf(m_box->value()); }
    void showByte(int byte) override { m_box->setValue(m_scale.shown(byte)); }
    void setByteMaximum(int byte) override { m_box->setMaximum(m_scale.shown(byte)); }
    QMetaObject::Connection onChange(std::function<void()> changed) override
    {
        return onValueChange(m_box, std::move(changed));
    }

private:
    QDoubleSpinBox* m_box;
    ByteScale m_scale;
};

// A byte past the last item leaves the box showing no item (index -1); that
// index is not a byte.
class ComboView : public ByteView
{
public:
    explicit ComboView(QComboBox* combo)
        : m_combo(combo)
    { }

    QWidget* widget() const override { return m_combo; }
    std::optional<int> byte() const override
    {
        const int index = m_combo->currentIndex();
        return index < 0 ? std::nullopt : std::optional<int>(index);
    }
    void showByte(int byte) override { m_combo->setCurrentIndex(byte < m_combo->count() ? byte : -1); }
    void setByteMaximum(int) override { }
    QMetaObject::Connection onChange(std::function<void()> changed) override
    {
        return QObject::connect(m_combo, &QComboBox::currentIndexChanged, [changed](int) { changed(); });
    }

private:
    QComboBox* m_combo;
};

class ComboCodeView : public ByteView
{
public:
    ComboCodeView(QComboBox* combo, QList<int> codes, int otherCode)
        : m_combo(combo)
        , m_codes(std::move(codes))
        , m_otherCode(otherCode)
    { }

    QWidget* widget() const override { return m_combo; }
    std::optional<int> byte() const override
    {
        const int index = m_combo->currentIndex();
        return index >= 0 && index < m_codes.size() ? m_codes.at(index) : m_otherCode;
    }
    void showByte(int byte) override { m_combo->setCurrentIndex(int(m_codes.indexOf(byte))); }
    void setByteMaximum(int) override { }
    QMetaObject::Connection onChange(std::function<void()> changed) override
    {
        return QObject::connect(m_combo, &QComboBox::currentIndexChanged, [changed](int) { changed(); });
    }

private:
    QComboBox* m_combo;
    QList<int> m_codes;
    int m_otherCode;
};

} // namespace

std::unique_ptr<ByteView> sliderView(QAbstractSlider* slider)
{
    return std::make_unique<SliderView>(slider);
}

std::unique_ptr<ByteView> spinView(QSpinBox* box, ByteScale scale)
{
    return std::make_unique<SpinView>(box, scale);
}

std::unique_ptr<ByteView> doubleSpinView(QDoubleSpinBox* box, ByteScale scale)
{
    return std::make_unique<DoubleSpinView>(box, scale);
}

std::unique_ptr<ByteView> comboView(QComboBox* combo)
{
    return std::make_unique<ComboView>(combo);
}

std::unique_ptr<ByteView> comboCodeView(QComboBox* combo, QList<int> codes, int otherCode)
{
    return std::make_unique<ComboCodeView>(combo, std::move(codes), otherCode);
}

void takeTypedValueOnFocusOut(QAbstractSpinBox* box)
{
    new TypedValueOnFocusOut(box);
}
