#pragma once

#include "pagebase/channeldialog.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Program Manager" of the outputs: the device model's 16 output presets
// (number, in-use flag, 16-character name) with store, recall, delete,
// rename and preset-file requests for the selected one, and a tab of five
// crossover presets. The form is built at run time from
// ":/forms/DialogProg.ui". The dialog keeps no program data: it shows what
// the model reports and hands each request on, ignoring what it returns.
class CDialogProg : public ChannelDialog
{
    Q_OBJECT

public:
    static constexpr int kPrograms = 16;
    static constexpr int kNameSize = 16;

    explicit CDialogProg(QWidget* parent = nullptr);

    // Each opening starts as a new dialog would: program 1 selected.
    void startAfresh();

    QTableWidget* progTable = nullptr;
    QGroupBox* gbxOutSource = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnWrite = nullptr;
    QPushButton* btnRead = nullptr;
    QPushButton* btnWriteAll = nullptr;
    QPushButton* btnReadAll = nullptr;
    QPushButton* btnRecallPreset = nullptr;
    QPushButton* btnClose = nullptr;
    std::array<QRadioButton*, 5> rBtnPreset{};
    QRadioButton* rBtnSourceB = nullptr;
    QRadioButton* rBtnSourceAB = nullptr;
    QCheckBox* ckLink = nullptr;
    int m_program = 1;

    // The crossover preset tab's choices; no device operation takes them.
    int m_preset = 0;
    int m_outSource = 0;
    int m_link = 0;

protected slots:
    void onRefresh(int code, int a, int b) override;

protected:
    // Nothing to do on the heartbeat.
    void tick() override { }

private slots:
    void onCellClicked(int row, int column);
    void onRefreshProg();
    void onSaveProg();
    void onLoadProg();
    void onDelProg();
    void onRenameProg();
    void onWriteProg();
    void onReadProg();
    void onWriteAllProg();
    void onReadAllProg();
    void onPresetIndexChanged();
    void onOutSourceChanged();
    void onLinkChanged();
    void onRecallPreset();

private:
    void fillProgramTable();
    void updateButtons();
    QString presetNameText(int program);
    // Asks for a name starting from startText; empty when cancelled.
    bool askName(const QString& startText, QByteArray* name);
    // Asks for a preset file and opens it in the model; false when cancelled.
    bool choosePresetFile(bool save, const QString& caption, const QString& filter);
};

// The small name question of the program manager: "Program name", OK and
// Cancel, built from ":/forms/DialogInput.ui".
class CDialogInput : public QDialog
{
    Q_OBJECT

public:
    explicit CDialogInput(QWidget* parent = nullptr);

    QString progName() const;

    QLineEdit* edtProgName = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
