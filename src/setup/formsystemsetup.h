#pragma once

#include "pagebase/channelpage.h"
#include "setup/codetable.h"
#include "setup/locktab.h"

#include <memory>

class Ui_FormSystemSetup;

// The system setup page: the serial command table by which outside
// controllers drive the processor, the processor's infrared remote-control
// code table, and the parameter lock, on three tabs.
//
// The page shows the panel's record of each table (SetupRecords), which the
// processor's copy replaces when the device model announces its arrival (the
// connect sequence waits for that); the operator edits codes in
// hexadecimal, downloads a table with "Change" and keeps it in a ".ks2" or
// ".kcf" file. A table that the all-data file loaded is shown when it says
// so (RC_SETUP_RECORD_LOADED).
class FormSystemSetup : public ChannelPage
{
    Q_OBJECT

public:
    explicit FormSystemSetup(QWidget* parent = nullptr);
    ~FormSystemSetup() override;

    // The records the page shows.
    CodeTableRecord& irTable() { return m_irTable->record(); }
    CodeTableRecord& rs232Table() { return m_rs232Table->record(); }

protected:
    void setLanguageTexts() override;
    void tick() override { }

protected slots:
    void onRefresh(int code, int a, int b) override;

private slots:
    void on_btnclose_clicked();
    void on_radioButton_4_clicked() { }

    void on_btn_down_clicked() { m_irTable->download(); }
    void on_btn_read_clicked() { m_irTable->requestRead(); }
    void on_btn_filesave_clicked() { m_irTable->saveFile(); }
    void on_btn_fileopen_clicked() { m_irTable->openFile(); }
    void on_spinbox_IR1_valueChanged(int userCode);

    void on_btn_down_rs232_clicked() { m_rs232Table->download(); }
    void on_btn_read_rs232_clicked() { m_rs232Table->requestRead(); }
    void on_btn_save_rs232_clicked() { m_rs232Table->saveFile(); }
    void on_btn_open_rs232_clicked() { m_rs232Table->openFile(); }

    void on_btn_lock_clicked() { m_lockTab->lock(); }
    void on_btn_unlock_clicked() { m_lockTab->unlock(); }
    void on_radioButton_clicked() { m_lockTab->checkPreset(true, true); }
    void on_radioButton_2_clicked() { m_lockTab->checkPreset(true, false); }
    void on_radioButton_3_clicked() { m_lockTab->checkPreset(false, true); }

private:
    QList<QSpinBox*> boxesNamed(const QStringList& names) const;
    void showLoadedTable(int part);

    std::unique_ptr<Ui_FormSystemSetup> m_ui;
    std::unique_ptr<CodeTable> m_irTable;
    std::unique_ptr<CodeTable> m_rs232Table;
    std::unique_ptr<LockTab> m_lockTab;
};
