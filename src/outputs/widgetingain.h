#pragma once

#include "device/idevice.h"

#include <QWidget>

class COutGainSpinBox;
class QSlider;

namespace Ui {
class WidgetInGain;
}

// One input gain: a vertical slider and a spin box in half-dB steps (0 is
// -40.0 dB, 80 is 0.0 dB, 92 is +6.0 dB), whose edits are written to the
// device model on the heartbeat. The page host makes two; each hides itself
// when made and nothing shows it again, so it never takes the operator's
// clicks. Slider and box are not kept in step: each edit, whoever made it,
// counts once and the tick writes the newest value while it differs from the
// model's.
class CWidgetInGain : public QWidget, public IDISPWIDGET
{
    Q_OBJECT

public:
    explicit CWidgetInGain(QWidget* parent = nullptr);
    ~CWidgetInGain() override;

    void refresh(int code, int a, int b) override { emit notifyRefresh(code, a, b); }
    void timeOut() override { emit notifyTimeOut(); }

    QSlider* slider() const;
    COutGainSpinBox* spinBox() const;

    int m_input = 0;
    int m_gain = 80;
    int m_pending = 0;

signals:
    void notifyRefresh(int code, int a, int b);
    void notifyTimeOut();

private slots:
    void onGainChanged(int value);
    void onRefresh(int code, int a, int b);
    void onTimeOut();

private:
    Ui::WidgetInGain* m_ui;
};
