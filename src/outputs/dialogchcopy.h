#pragma once

#include "pagebase/channeldialog.h"

#include <array>

class QPushButton;
class QRadioButton;

// "Channel Copy": the operator picks a source output and a different target
// output (Output 1 to 6 stand for outputs 0 to 5) and Ok asks the device
// model to copy the one onto the other. An output chosen on one side is
// hidden on the other, so the two never match. The form is built at run
// time from ":/forms/DialogChCopy.ui".
class CDialogChCopy : public ChannelDialog
{
    Q_OBJECT

public:
    static constexpr int kOutputs = 6;

    explicit CDialogChCopy(QWidget* parent = nullptr);

    // Each opening starts as a new dialog would: nothing chosen, every
    // button shown and unchecked.
    void startAfresh();

    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    std::array<QRadioButton*, kOutputs> rBtnSrcOut{};
    std::array<QRadioButton*, kOutputs> rBtnTagOut{};
    int m_source = -1;
    int m_target = -1;

protected slots:
    void onRefresh(int, int, int) override { }

protected:
    // Nothing to do on the heartbeat.
    void tick() override { }

private slots:
    void onSourceIndexChanged();
    void onTargetIndexChanged();
    void onChannelCopy();

private:
    void updateChoices();
};
