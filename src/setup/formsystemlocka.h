#pragma once

#include "pagebase/channelpage.h"
#include "setup/parameterlock.h"

#include <memory>

class Ui_FormSystemLockA;

// A second editor of the processor's parameter lock, with its own form.
// The page host keeps it hidden; it still follows the processor's lock
// flag word and the language flag like the system setup page's Lock tab.
class FormSystemLockA : public ChannelPage
{
    Q_OBJECT

public:
    explicit FormSystemLockA(QWidget* parent = nullptr);
    ~FormSystemLockA() override;

protected:
    void setLanguageTexts() override;
    void tick() override { }

protected slots:
    void onRefresh(int code, int a, int b) override;

private slots:
    void on_radioButton_3_clicked();
    void on_radioButton_2_clicked();
    void on_radioButton_clicked();
    void on_btnclose_clicked() { hide(); }
    void on_btn_unlock_clicked();
    void on_btn_lock_clicked();

private:
    void checkPreset(bool parameters, bool program);

    std::unique_ptr<Ui_FormSystemLockA> m_ui;
    std::unique_ptr<ParameterLock::FlagButtons> m_shownFlags;
    bool m_unlocking = false;
};
