#pragma once

#include "device/bytescale.h"

#include <QList>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <optional>

class QAbstractSlider;
class QAbstractSpinBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QWidget;

// One widget that shows a parameter byte, whatever its kind: a slider or knob
// shows the byte itself, a spin box shows it in its unit, a combo box as the
// current item.
class ByteView
{
public:
    virtual ~ByteView() = default;

    virtual QWidget* widget() const = 0;
    // The byte the widget shows now; none when it shows no item at all.
    virtual std::optional<int> byte() const = 0;
    virtual void showByte(int byte) = 0;
    // Limits what the widget can show to byte (a setup maximum).
    virtual void setByteMaximum(int byte) = 0;
    // Calls changed whenever the widget's value changes, for whatever reason.
    virtual QMetaObject::Connection onChange(std::function<void()> changed) = 0;
};

std::unique_ptr<ByteView> sliderView(QAbstractSlider* slider);
std::unique_ptr<ByteView> spinView(QSpinBox* box, ByteScale scale = ByteScale::identity());
std::unique_ptr<ByteView> doubleSpinView(QDoubleSpinBox* box, ByteScale scale);
std::unique_ptr<ByteView> comboView(QComboBox* combo);
// A combo box whose items stand for codes: item i is codes[i]; any other
// index (no item) is otherCode. A byte that is none of the codes shows no item.
std::unique_ptr<ByteView> comboCodeView(QComboBox* combo, QList<int> codes, int otherCode);

// A spin box without keyboard tracking takes a typed value also when the
// focus leaves it; the change then still counts as the operator's edit.
void takeTypedValueOnFocusOut(QAbstractSpinBox* box);
