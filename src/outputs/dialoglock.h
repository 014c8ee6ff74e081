#pragma once

#include "pagebase/channeldialog.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Lock/Unlock": locks the processor against parameter changes with a
// four-character password in one of four lock types, or unlocks it. The form
// is built at run time from ":/forms/DialogLock.ui". Unlocked, the operator
// picks a type and types the password twice; locked (the model reports a lock
// type above 0), the type group shows the active type and one entry unlocks.
// The dialog keeps no password and does not check it.
class CDialogLock : public ChannelDialog
{
    Q_OBJECT

public:
    explicit CDialogLock(QWidget* parent = nullptr);

    // Each opening starts as a new dialog would: both entries empty.
    void startAfresh();

    QGroupBox* gbxLockType = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QRadioButton* rBtnChangesOnly = nullptr;
    QRadioButton* rBtnChangesAndView = nullptr;
    QRadioButton* rBtnChangesAndMutes = nullptr;
    QRadioButton* rBtnEverthing = nullptr;
    QLineEdit* edtPasswd1 = nullptr;
    QLineEdit* edtPasswd2 = nullptr;
    QLabel* lblPasswd1 = nullptr;
    QLabel* lblPasswd2 = nullptr;
    int m_chosenLockType = 1;

protected slots:
    void onRefresh(int code, int a, int b) override;

protected:
    // Nothing to do on the heartbeat.
    void tick() override { }

private slots:
    void onLockTypeChanged();
    void onBtnOkClicked();

private:
    std::array<QRadioButton*, 4> typeButtons() const;
};
