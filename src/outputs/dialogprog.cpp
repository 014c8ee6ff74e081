/*
 * Runs the program manager: a 16-row table of the model's output presets, buttons that hand
 * requests for the selected program to the model, and a crossover preset tab that only records
 * choices. The constructor loads the form, sizes and fills the table, and wires every control.
 * m_program (1-based) is the shared selection: clicking a row sets it, and updateButtons and the
 * button handlers read it. Each broadcast, whatever its code, redraws the table and the button
 * states from the model.
 */
#include "outputs/dialogprog.h"

#include "common/processortext.h"
#include "common/runtimeform.h"
#include "common/userprompts.h"
#include "device/velmora.h"
#include "outputs/printablefield.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <string>

namespace {

// The dialog's texts are English only: the language flag changes nothing.
constexpr quint8 kEnglishOnly = 0;

// Table geometry in pixels: each row is 15 high, the number column 30 wide and the flag column 40.
constexpr int kRowHeight = 15;
constexpr int kIdColumnWidth = 30;
constexpr int kFlagColumnWidth = 40;
// The name column gets what the table width leaves after this; a 400-pixel table gives it 310.
constexpr int kOtherColumnsWidth = 90;
// Open mode passed to openPresetFile: 1 when a file is chosen for saving, 0 for reading.
constexpr int kWrite = 1;
constexpr int kRead = 0;

} // namespace

CDialogProg::CDialogProg(QWidget* parent)
    : ChannelDialog(parent, kEnglishOnly)
{
    RuntimeForm::loadInto(QStringLiteral(":/forms/DialogProg.ui"), this);
    setWindowTitle(tr("Program Manager"));

    progTable = RuntimeForm::child<QTableWidget>(this, "progTable");
    gbxOutSource = RuntimeForm::child<QGroupBox>(this, "gbxOutSource");
    btnRefresh = RuntimeForm::child<QPushButton>(this, "btnRefresh");
    btnSave = RuntimeForm::child<QPushButton>(this, "btnSave");
    btnLoad = RuntimeForm::child<QPushButton>(this, "btnLoad");
    btnDelete = RuntimeForm::child<QPushButton>(this, "btnDelete");
    btnRename = RuntimeForm::child<QPushButton>(this, "btnRename");
    btnWrite = RuntimeForm::child<QPushButton>(this, "btnWrite");
    btnRead = RuntimeForm::child<QPushButton>(this, "btnRead");
    btnWriteAll = RuntimeForm::child<QPushButton>(this, "btnWriteAll");
    btnReadAll = RuntimeForm::child<QPushButton>(this, "btnReadAll");
    btnRecallPreset = RuntimeForm::child<QPushButton>(this, "btnRecallPreset");
    btnClose = RuntimeForm::child<QPushButton>(this, "btnClose");
    // The buttons are named from 1: index 0 finds "rBtnPreset1" and index 4 "rBtnPreset5".
    for (int i = 0; i < int(rBtnPreset.size()); ++i)
        rBtnPreset[i]
            = RuntimeForm::child<QRadioButton>(this, qPrintable(QStringLiteral("rBtnPreset%1").arg(i + 1)));
    rBtnSourceB = RuntimeForm::child<QRadioButton>(this, "rBtnSourceB");
    rBtnSourceAB = RuntimeForm::child<QRadioButton>(this, "rBtnSourceAB");
    ckLink = RuntimeForm::child<QCheckBox>(this, "ckLink");

    progTable->verticalHeader()->hide();
    for (int row = 0; row < kPrograms; ++row)
        progTable->setRowHeight(row, kRowHeight);
    progTable->setColumnWidth(0, kIdColumnWidth);
    progTable->setColumnWidth(1, kFlagColumnWidth);
    progTable->setColumnWidth(2, progTable->width() - kOtherColumnsWidth);
    for (int row = 0; row < kPrograms; ++row) {
        // Row r shows program r + 1; its items are made here once so that fillProgramTable can set
        // their text without checking for missing items.
        progTable->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        progTable->setItem(row, 1, new QTableWidgetItem);
        progTable->setItem(row, 2, new QTableWidgetItem);
    }

    connect(progTable, &QTableWidget::cellClicked, this, &CDialogProg::onCellClicked);
    connect(btnRefresh, &QPushButton::clicked, this, &CDialogProg::onRefreshProg);
    connect(btnSave, &QPushButton::clicked, this, &CDialogProg::onSaveProg);
    connect(btnLoad, &QPushButton::clicked, this, &CDialogProg::onLoadProg);
    connect(btnDelete, &QPushButton::clicked, this, &CDialogProg::onDelProg);
    connect(btnRename, &QPushButton::clicked, this, &CDialogProg::onRenameProg);
    connect(btnWrite, &QPushButton::clicked, this, &CDialogProg::onWriteProg);
    connect(btnRead, &QPushButton::clicked, this, &CDialogProg::onReadProg);
    connect(btnWriteAll, &QPushButton::clicked, this, &CDialogProg::onWriteAllProg);
    connect(btnReadAll, &QPushButton::clicked, this, &CDialogProg::onReadAllProg);
    for (QRadioButton* button : rBtnPreset)
        connect(button, &QRadioButton::clicked, this, &CDialogProg::onPresetIndexChanged);
    connect(rBtnSourceB, &QRadioButton::clicked, this, &CDialogProg::onOutSourceChanged);
    connect(rBtnSourceAB, &QRadioButton::clicked, this, &CDialogProg::onOutSourceChanged);
    connect(ckLink, &QCheckBox::clicked, this, &CDialogProg::onLinkChanged);
    connect(btnRecallPreset, &QPushButton::clicked, this, &CDialogProg::onRecallPreset);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);

    attachToDevice();
    updateButtons();
    fillProgramTable();
}

void CDialogProg::startAfresh()
{
    // Going back to program 1 before the redraw makes the table select row 0 and the buttons
    // follow program 1.
    m_program = 1;
    fillProgramTable();
    updateButtons();
}

QString CDialogProg::presetNameText(int program)
{
    char name[kNameSize];
    // The model fills the fixed-size buffer and decodeField reads exactly kNameSize characters
    // from it.
    device().getPresetName(program, name);
    return ProcessorText::decodeField(name, kNameSize);
}

void CDialogProg::fillProgramTable()
{
    for (int row = 0; row < kPrograms; ++row) {
        const int program = row + 1;
        const bool used = device().isPresetUsed(program);
        // An unused program shows an empty flag and a name of 16 spaces.
        progTable->item(row, 1)->setText(used ? QStringLiteral("YES") : QString());
        progTable->item(row, 2)->setText(used ? presetNameText(program)
                                              : QString(kNameSize, QLatin1Char(' ')));
    }
    // Selection is 1-based in m_program, so program 1 selects row 0.
    progTable->selectRow(m_program - 1);
}

void CDialogProg::updateButtons()
{
    const bool used = device().isPresetUsed(m_program);
    // Load, delete, write and rename need a used program; the other buttons are always enabled.
    for (QPushButton* button : {btnLoad, btnDelete, btnWrite, btnRename})
        button->setEnabled(used);
    for (QPushButton* button : {btnRefresh, btnSave, btnRead, btnWriteAll, btnReadAll, btnClose})
        button->setEnabled(true);
    // The output-source group is only for crossover presets 3 and 4 and the link box only for
    // presets 1 and 2; preset 5 disables both.
    gbxOutSource->setEnabled(rBtnPreset[2]->isChecked() || rBtnPreset[3]->isChecked());
    ckLink->setEnabled(rBtnPreset[0]->isChecked() || rBtnPreset[1]->isChecked());
}

void CDialogProg::onRefresh(int, int, int)
{
    fillProgramTable();
    updateButtons();
}

void CDialogProg::onCellClicked(int row, int)
{
    // Clicks outside the 16 rows leave the selection unchanged.
    if (row < 0 || row >= kPrograms)
        return;
    m_program = row + 1;
    updateButtons();
}

void CDialogProg::onRefreshProg()
{
    // Nothing is redrawn here; the table changes only through onRefresh or startAfresh.
    device().refreshPresets();
}

bool CDialogProg::askName(const QString& startText, QByteArray* name)
{
    CDialogInput input(this);
    input.edtProgName->setText(startText);
    // On Cancel the caller's name is left untouched; accepted text is cut or padded by
    // printableField to the 16-character name size.
    if (userPrompts().exec(&input) != QDialog::Accepted)
        return false;
    *name = printableField(input.progName(), kNameSize);
    return true;
}

void CDialogProg::onSaveProg()
{
    QByteArray name;
    // Saving starts from an empty name, renaming from the program's current name.
    if (askName(QString(), &name))
        device().savePreset(m_program, name.constData());
}

void CDialogProg::onLoadProg()
{
    device().loadPreset(m_program);
}

void CDialogProg::onDelProg()
{
    device().clearPreset(m_program);
}

void CDialogProg::onRenameProg()
{
    QByteArray name;
    if (askName(presetNameText(m_program), &name))
        device().setPresetName(m_program, name.constData());
}

bool CDialogProg::choosePresetFile(bool save, const QString& caption, const QString& filter)
{
    const IUserPrompts::FileChoice choice = save ? userPrompts().saveFileName(this, caption, filter)
                                                 : userPrompts().openFileName(this, caption, filter);
    // An empty path means the operator cancelled, and nothing is opened in the model.
    if (choice.path.isEmpty())
        return false;
    // The model takes a wide-character path, so the choice is converted before the call.
    const std::wstring path = choice.path.toStdWString();
    device().openPresetFile(path.c_str(), save ? kWrite : kRead);
    return true;
}

void CDialogProg::onWriteProg()
{
    // A single program goes to a .dpo file, while the collection handlers use .dpos with all
    // programs.
    if (choosePresetFile(true, tr("Save Program File"), tr("Program File (*.dpo)")))
        device().writePresetToFile(m_program);
}

void CDialogProg::onReadProg()
{
    if (choosePresetFile(false, tr("Open Program File"), tr("Program File (*.dpo)")))
        device().readPresetFromFile(m_program);
}

void CDialogProg::onWriteAllProg()
{
    if (choosePresetFile(true, tr("Save Program Collection File"), tr("Program File (*.dpos)")))
        device().writeAllPresetsToFile();
}

void CDialogProg::onReadAllProg()
{
    if (choosePresetFile(false, tr("Open Program Collection File"), tr("Program File (*.dpos)")))
        device().readAllPresetsFromFile();
}

void CDialogProg::onPresetIndexChanged()
{
    for (int i = 0; i < int(rBtnPreset.size()); ++i) {
        // Radio buttons are exclusive, so at most one is checked and m_preset takes its index from
        // 0 to 4.
        if (rBtnPreset[i]->isChecked())
            m_preset = i;
    }
    updateButtons();
}

void CDialogProg::onOutSourceChanged()
{
    // 0 stands for source B, 1 for A+B.
    m_outSource = rBtnSourceB->isChecked() ? 0 : 1;
}

void CDialogProg::onLinkChanged()
{
    m_link = ckLink->isChecked() ? 1 : 0;
}

// The crossover presets have no device operation: Recall does nothing.
void CDialogProg::onRecallPreset() { }

// The name question has an empty title; OK accepts and Cancel rejects, which askName reads from
// exec.
CDialogInput::CDialogInput(QWidget* parent)
    : QDialog(parent)
{
    RuntimeForm::loadInto(QStringLiteral(":/forms/DialogInput.ui"), this);
    setWindowTitle(QString());
    edtProgName = RuntimeForm::child<QLineEdit>(this, "edtProgName");
    btnOk = RuntimeForm::child<QPushButton>(this, "btnOk");
    btnCancel = RuntimeForm::child<QPushButton>(this, "btnCancel");
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString CDialogInput::progName() const
{
    // The raw text is returned; askName fits it to the name size.
    return edtProgName->text();
}
