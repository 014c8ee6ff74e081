#pragma once

#include "device/pageparam.h"
#include "pagebase/channeldialog.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_sendorder.h"

#include <array>
#include <memory>

class QLabel;
class QSlider;
class Ui_AuxDialog;

// The auxiliary parameter dialog (F12): the first eight bytes of the
// processor's auxiliary block, each on a slider with its byte in decimal
// beside it; an edit is sent at the tick with setAuxParam.
//
// The dialog shows only what the processor reports: at each opening its
// sliders are disabled and the value labels empty until the block read for
// that opening arrives. A read that brings no block within kBlockWaitTicks
// heartbeats fails with a warning; the rows then stay blank until the next
// opening, whatever comes later. Closing the dialog ends the wait, so the
// warning never comes over a closed dialog. Offline nothing is read, so
// nothing fails.
// Only the rows of bytes 3 to 6 lie in its area.
class AuxDialog : public ChannelDialog
{
    Q_OBJECT

public:
    static constexpr int kParamCount = 8;
    // Three seconds of 50 ms heartbeats. The 64-byte answer takes about
    // 20 ms at 38400 baud and comes within the engine's 500 ms reply wait;
    // the rest leaves room for edits still queued ahead of the read and a
    // busy PC.
    static constexpr int kBlockWaitTicks = 60;

    explicit AuxDialog(QWidget* parent = nullptr);
    ~AuxDialog() override;

    // Starts an opening: blanks the rows and, online, asks the processor for
    // the block. The host calls it again each time it reopens the dialog.
    void requestBlockWhenOnline();

    quint8 auxValue(int index) const { return m_params.at(std::size_t(index)).value; }

protected:
    void tick() override;
    void hideEvent(QHideEvent* event) override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private:
    void showRows(bool known);
    void readFailed();

    std::unique_ptr<Ui_AuxDialog> m_ui;
    std::array<PageParam, kParamCount> m_params;
    std::array<QSlider*, kParamCount> m_sliders{};
    std::array<QLabel*, kParamCount> m_labels{};
    BindingList m_bindings;
    SendOrder m_sends;
    // Heartbeats left for this opening's block; 0 when none is awaited.
    int m_ticksToFailure = 0;
    bool m_readFailed = false;
};
