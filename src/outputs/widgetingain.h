#pragma once

#include "pagebase/channelpage.h"

#include <memory>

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
class CWidgetInGain : public ChannelPage
{
    Q_OBJECT

public:
    explicit CWidgetInGain(QWidget* parent = nullptr);
    ~CWidgetInGain() override;

    QSlider* slider() const;
    COutGainSpinBox* spinBox() const;

    int m_input = 0;
    int m_gain = 80;
    int m_pending = 0;

protected:
    void tick() override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private slots:
    void onGainChanged(int value);

private:
    std::unique_ptr<Ui::WidgetInGain> m_ui;
};
