#include "programs/formprog.h"

#include "common/bilingualtext.h"
#include "common/closerequest.h"
#include "common/processortext.h"
#include "common/progresswindow.h"
#include "common/rawbytefile.h"
#include "common/userprompts.h"
#include "common/waitms.h"
#include "device/linkstates.h"
#include "device/programimage.h"
#include "device/programtransfer.h"
#include "device/setuprecords.h"
#include "device/velmora.h"
#include "pagebase/channelpage_lockcover.h"
#include "programs/alldatafile.h"
#include "programs/dialoginputstr.h"
#include "programs/parameterexport.h"
#include "ui_formprog.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QStringList>
#include <QTableWidgetItem>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr int kFirstUserProgram = 1;
constexpr int kLastUserProgram = 30;
constexpr int kFirstPreset = 31;
constexpr int kLastPreset = 45;
constexpr int kUserRows = 30;
constexpr int kPresetRows = 15;
constexpr int kRowHeight = 20;
constexpr int kUsed = 1;
constexpr int kProgressEnd = 100;
constexpr int kStoreNameWaitMs = 300;
constexpr int kSingleLoadNameWaitMs = 300;

const char* const kUsedFlagIcon = ":/buttons/images/but/progflag.png";

const BilingualText kRecallTitle{"Recall", "调用"};
const BilingualText kRecallLabel{"Recall Program...", "调用程式..."};
const BilingualText kDeleteTitle{"Delete", "删除"};
const BilingualText kDeleteOne{"Do you Delete this program?", "你想删除程式?"};
const BilingualText kDeleteAll{"Delete All program?", "删除全部程式?"};
const BilingualText kDeleteAllLabel{"Delete All program.", "删除全部程式。"};
const BilingualText kRefresh{"Refresh", "刷新"};
const BilingualText kSaveTitle{"Save", "保存"};
const BilingualText kLoadTitle{"Download", "下载"};
const BilingualText kReadTitle{"Read", "读参数"};
const BilingualText kReadError{"Read error.", "读参数出错"};
const BilingualText kReadFileTitle{"Read File", "读文件"};
const BilingualText kFileError{"file error.", "文件错误."};
const BilingualText kNotWritten{"Program %1 was not written.", "程式%1没有写入。"};
const BilingualText kNotWrittenMany{"Programs %1 were not written.", "程式%1没有写入。"};
const BilingualText kAllDataSaveFilter{"All data File (*.adf)", "整机数据文件 (*.adf)"};
const BilingualText kAllDataOpenFilter{"All program File (*.adf)", "整机数据文件 (*.adf)"};
const BilingualText kAllDataSaveLabel{"Save all data to file...", "保存全部数据到文件..."};
const BilingualText kAllDataLoadLabel{"Download files to unit.", "从电脑下载文件到机器"};
const BilingualText kIrTableNotSent{"The remote-control code table was not sent. Data is wrong.",
                                    "红外遥控编码没有发送。数据出错."};
const BilingualText kRs232TableNotSent{"The RS232 command table was not sent. Data is wrong.",
                                       "扩展RS232通讯协议没有发送。数据出错."};
const BilingualText kOnlineOnly{"Please use this function in online mode.", "在连机状态下，才能使用此功能."};
const char* const kAllDataSuffix = "adf";
constexpr int kAllDataProgressStep = 2;
// The processor's time to store a program, and to take each table.
constexpr int kAllDataBlockPauseMs = 100 + 500;
constexpr int kSetupBlockPauseMs = 500;
constexpr int kCodeTablePauseMs = 500;

struct ButtonText
{
    QPushButton* Ui::FormProg::*button;
    BilingualText text;
};

const ButtonText kButtonTexts[] = {
    {&Ui::FormProg::btn_reload, {"Recall", "调用"}},
    {&Ui::FormProg::btn_save, {"Store", "保存到机器"}},
    {&Ui::FormProg::btn_deleta_a, {"Delete Single", "删除单个程式"}},
    {&Ui::FormProg::btn_delete_all, {"Delete All", "删除全部程式"}},
    {&Ui::FormProg::btn_openfile, {"Download File", "从电脑导入机器"}},
    {&Ui::FormProg::btn_savefile, {"Save File", "保存到电脑"}},
    {&Ui::FormProg::btn_ref, {"Refresh", "刷新"}},
    {&Ui::FormProg::btn_outtext, {"Save to doc", "保存参数到文档"}},
};
const BilingualText kUserTabText{"User", "用户程式"};
const BilingualText kPresetTabText{"Preset", "预置程式"};

bool isOnline()
{
    return device().getOnline() != 0;
}

} // namespace

// Marks the page busy with one program-memory operation for its lifetime;
// false when another one is running already.
class FormProg::Operation
{
public:
    explicit Operation(FormProg& page)
        : m_page(page)
        , m_started(!page.m_operationRunning)
    {
        m_page.m_operationRunning = true;
    }
    ~Operation()
    {
        if (m_started)
            m_page.m_operationRunning = false;
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    explicit operator bool() const { return m_started; }

private:
    FormProg& m_page;
    bool m_started;
};

// One operation's use of the page's progress window, from its first value
// to its end at 100, however the operation ends. A window left below 100
// would come up by itself a few seconds later and, being window-modal, hold
// the main window until some other operation ended it.
class FormProg::ProgressRun
{
public:
    ProgressRun(FormProg& page, const BilingualText& title, const BilingualText& label, int value)
        : m_page(page)
    {
        const bool chinese = m_page.isChineseShown();
        m_page.m_progress->setWindowTitle(title.in(chinese));
        m_page.m_progress->setLabelText(label.in(chinese));
        m_page.setProgress(value);
    }
    ~ProgressRun() { m_page.setProgress(kProgressEnd); }
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

private:
    FormProg& m_page;
};

FormProg::FormProg(QWidget* parent)
    : ChannelPage(parent, 0xEB)
    , m_ui(new Ui::FormProg)
{
    m_ui->setupUi(this);
    m_ui->tabWidget->setCurrentIndex(kPresetTab);
    setupTables();
    hide();

    m_progress = new ProgressWindow(this, false);
    std::fill(m_names.begin(), m_names.begin() + kUsedFlagCount, QStringLiteral("Preset "));
    // The cover lies over Recall and Store; the keyboard must not reach them either.
    m_lockCover = followsLockFlags(std::make_unique<LockCover>(
        m_ui->THR_prog, QList<QWidget*>{m_ui->btn_reload, m_ui->btn_save}, LockFlag::kProgram));
    attachToDevice();
}

FormProg::~FormProg() = default;

ProgramTransfer& FormProg::transfer()
{
    return g_pTop->programTransfer();
}

void FormProg::setupTables()
{
    QTableWidget* user = m_ui->progwidget;
    user->horizontalHeader()->hide();
    user->verticalHeader()->hide();
    const int userWidths[] = {25, 35, 130};
    for (int column = 0; column < 3; ++column)
        user->setColumnWidth(column, userWidths[column]);

    QTableWidget* preset = m_ui->effectwidget;
    preset->setColumnWidth(0, 25);
    preset->setColumnWidth(1, 150);
    preset->horizontalHeader()->hide();
    preset->verticalHeader()->hide();

    for (int row = 0; row < kPresetRows; ++row) {
        preset->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        preset->setRowHeight(row, kRowHeight);
    }
    selectRow(preset, 0);
    for (int row = 0; row < kUserRows; ++row) {
        user->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        user->setItem(row, 1, new QTableWidgetItem(QString()));
        user->setRowHeight(row, kRowHeight);
    }
    selectRow(user, 0);
}

// ---- Tick, texts, names --------------------------------------------------------------

void FormProg::tick()
{
    const bool online = device().getOnline() >= 1;
    m_ui->btn_allsavefile->setEnabled(online);
    m_ui->btn_allopenfile->setEnabled(online);
    updateButtonVisibility();
}

// Shown and hidden, not enabled and disabled: Delete acts on user programs
// only, and a program slot that holds nothing can be neither recalled, saved
// nor exported. Any non-zero used flag counts as used.
void FormProg::updateButtonVisibility()
{
    const bool userTab = isUserTab();
    const bool used = !userTab || m_usedFlags[std::size_t(selectedProgram())] != 0;
    m_ui->btn_deleta_a->setVisible(userTab && used);
    m_ui->btn_delete_all->setVisible(userTab);
    m_ui->btn_reload->setVisible(used);
    m_ui->btn_savefile->setVisible(used);
    m_ui->btn_outtext->setVisible(used);
}

void FormProg::setLanguageTexts()
{
    const bool chinese = isChineseShown();
    for (const ButtonText& entry : kButtonTexts)
        (m_ui.get()->*entry.button)->setText(entry.text.in(chinese));
    m_ui->tabWidget->setTabText(kUserTab, kUserTabText.in(chinese));
    m_ui->tabWidget->setTabText(kPresetTab, kPresetTabText.in(chinese));
}

void FormProg::onRefresh(int code, int a, int)
{
    if (code == RC_PROGRAM_NAME)
        onProgramName(a);
}

// The record holds the program number, its used flag and 15 name bytes,
// zero-filled; a slot that is empty (or a reply that never came) has no name.
void FormProg::onProgramName(int program)
{
    g_pTop->m_replyMark = ReplyMark::kArrived;
    char record[PROGRAM_NAME_RECORD_SIZE];
    for (int i = 0; i < PROGRAM_NAME_RECORD_SIZE; ++i)
        record[i] = device().getProgramNameChar(program, i);
    const qint8 used = qint8(record[1]);
    const bool named = record[0] != 0 && record[1] != 0;
    const QString name = named ? ProcessorText::decodeField(record + 2, kNameBytes) : QString();
    setProgramRow(quint8(program), used, name);
    if (program >= 0 && program < kUsedFlagCount)
        m_usedFlags[std::size_t(program)] = used;
}

void FormProg::setProgramRow(quint8 program, qint8 used, const QString& name)
{
    if (program < kKeptNames)
        m_names[program] = name;
    if (program >= kFirstUserProgram && program <= kLastUserProgram) {
        const int row = program - kFirstUserProgram;
        auto* flag = new QTableWidgetItem(QString());
        auto* shownName = new QTableWidgetItem(QString());
        if (used == kUsed) {
            flag->setIcon(QIcon(QString::fromLatin1(kUsedFlagIcon)));
            shownName->setText(name);
        }
        m_ui->progwidget->setItem(row, 1, flag);
        m_ui->progwidget->setItem(row, 2, shownName);
    } else if (program >= kFirstPreset && program <= kLastPreset) {
        m_ui->effectwidget->setItem(program - kFirstPreset, 1, new QTableWidgetItem(name));
    }
}

// ---- Selection and progress ---------------------------------------------------------------

bool FormProg::isUserTab() const
{
    return m_ui->tabWidget->currentIndex() == kUserTab;
}

int FormProg::selectedProgram() const
{
    if (isUserTab())
        return std::max(m_ui->progwidget->currentRow(), 0) + kFirstUserProgram;
    return std::max(m_ui->effectwidget->currentRow(), 0) + kFirstPreset;
}

void FormProg::selectRow(QTableWidget* table, int row)
{
    table->setCurrentCell(row, 0);
}

void FormProg::setProgress(int value)
{
    m_progress->setValue(value);
}

bool FormProg::askDelete(const BilingualText& question)
{
    const bool chinese = isChineseShown();
    return userPrompts().question(this, kDeleteTitle.in(chinese), question.in(chinese), chinese);
}

// ---- Buttons --------------------------------------------------------------------------------

void FormProg::on_btnclose_clicked()
{
    hide();
}

// The processor makes the selected program its current program; the pages
// take its parameters from the block read first. When that read fails, the
// pages take them from the processor's current program after the recall.
void FormProg::on_btn_reload_clicked()
{
    Operation operation(*this);
    if (!operation || !isOnline())
        return;
    const int program = selectedProgram();
    transfer().markRecall(program);
    const BusyGuard busy(device());
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const ProgressRun progress(*this, kRecallTitle, kRecallLabel, 5);

    const bool blockRead = transfer().requestProgramBlock(uchar(program));
    if (!blockRead)
        transfer().clearRecallMark();
    waitMs(200);
    waitMs(200);
    setProgress(10);
    waitMs(200);
    setProgress(40);
    device().recallProgram(uchar(program));
    if (!isUserTab())
        waitMs(200);
    for (int step = 1; step <= 100; ++step) {
        setProgress(50 + step / 2);
        waitMs(45);
    }
    if (!blockRead)
        transfer().requestProgramBlock(0);
    setProgress(100);
    QApplication::restoreOverrideCursor();
}

void FormProg::on_btn_save_clicked()
{
    Operation operation(*this);
    if (!operation || !isOnline())
        return;
    const int program = selectedProgram();
    auto* dialog = new DialogInputStr(this);
    dialog->setText(m_names[std::size_t(program)]);
    userPrompts().exec(dialog);
    const bool accepted = dialog->m_result == DialogInputStr::kAccepted;
    const QString name = dialog->m_text;
    delete dialog;
    if (!accepted)
        return;
    const QByteArray field = ProcessorText::encodeField(name, kNameBytes);
    device().storeProgram(uchar(program), field.constData());
    waitMs(kStoreNameWaitMs);
    device().requestProgramName(uchar(program));
}

void FormProg::on_btn_deleta_a_clicked()
{
    Operation operation(*this);
    if (!operation || !isOnline() || !isUserTab())
        return;
    const int program = selectedProgram();
    if (!askDelete(kDeleteOne))
        return;
    device().deleteProgram(uchar(program));
    device().requestProgramName(uchar(program));
}

// Presets are never deleted.
void FormProg::on_btn_delete_all_clicked()
{
    Operation operation(*this);
    if (!operation || !isOnline() || !isUserTab())
        return;
    if (askDelete(kDeleteAll)) {
        const ProgressRun progress(*this, kDeleteTitle, kDeleteAllLabel, 0);
        const BusyGuard busy(device());
        for (int program = kFirstUserProgram; program <= kLastUserProgram; ++program) {
            setProgress(3 * program);
            device().deleteProgram(uchar(program));
            waitMs(200);
            device().requestProgramName(uchar(program));
            selectRow(m_ui->progwidget, program - kFirstUserProgram);
            waitMs(200);
        }
        setProgress(100);
        selectRow(m_ui->progwidget, 0);
    }
}

void FormProg::on_btn_ref_clicked()
{
    Operation operation(*this);
    if (!operation || !isOnline())
        return;
    if (isUserTab()) {
        const ProgressRun progress(*this, kRefresh, kRefresh, 0);
        const BusyGuard busy(device());
        for (int program = kFirstUserProgram; program <= kLastUserProgram; ++program) {
            setProgress(3 * program);
            device().requestProgramName(uchar(program));
            waitMs(65);
            selectRow(m_ui->progwidget, program - kFirstUserProgram);
        }
        setProgress(100);
        selectRow(m_ui->progwidget, 0);
    } else {
        for (int program = kFirstPreset; program <= kLastPreset; ++program) {
            device().requestProgramName(uchar(program));
            waitMs(65);
            selectRow(m_ui->effectwidget, program - kFirstPreset);
        }
    }
}

void FormProg::on_btn_savefile_clicked()
{
    Operation operation(*this);
    if (!operation || !isOnline())
        return;
    transfer().clearBlockStore();
    saveFile(isUserTab() ? ProgramFile::userPrograms() : ProgramFile::presetPrograms());
}

void FormProg::on_btn_openfile_clicked()
{
    Operation operation(*this);
    if (!operation || !isOnline())
        return;
    openFile(isUserTab() ? ProgramFile::userPrograms() : ProgramFile::presetPrograms());
}

// ---- Program files ----------------------------------------------------------------------------

QString FormProg::chooseFile(const ProgramFile::Kind& kind, bool save, ProgramFile::Variant* variant)
{
    const IUserPrompts::FileChoice choice = save
        ? userPrompts().saveFileName(this, QString(), kind.saveFilter.in(isChineseShown()))
        : userPrompts().openFileName(this, QString(), kind.openFilter.in(isChineseShown()));
    if (choice.path.isEmpty())
        device().setBusy(BusyLevel::kIdle);
    else
        *variant = ProgramFile::variantOf(kind, choice.path, choice.selectedFilter);
    return choice.path;
}

// The file is opened before the first block is asked for, so a place that
// cannot be written costs no transfer; it replaces an existing file only
// once every block is in, so a processor that stops answering leaves that
// file as it was.
void FormProg::saveFile(const ProgramFile::Kind& kind)
{
    ProgramFile::Variant variant = ProgramFile::Variant::Single;
    const QString path = chooseFile(kind, true, &variant);
    if (path.isEmpty())
        return;
    RawByteFile::Target target(this, ProgramFile::savePath(kind, path, variant));
    if (!target.open())
        return;
    const QByteArray bytes = readFileBlocks(kind, variant);
    device().setBusy(BusyLevel::kIdle);
    if (bytes.isEmpty()) {
        userPrompts().warning(this, kReadTitle.in(isChineseShown()), kReadError.in(isChineseShown()));
        return;
    }
    target.commit(bytes);
}

QByteArray FormProg::readFileBlocks(const ProgramFile::Kind& kind, ProgramFile::Variant variant)
{
    if (variant == ProgramFile::Variant::Single) {
        const auto program = uchar(selectedProgram());
        ProgramTransfer& programs = transfer();
        programs.requestProgramBlock(program);
        if (!programs.isProgramBlockComplete(program))
            return QByteArray();
        programs.clearProgramBlockFlags(program);
        return QByteArray(reinterpret_cast<const char*>(programs.programBlock(program)), PROGRAM_IMAGE_SIZE);
    }

    return readBlocks(kind.firstProgram, kind.programCount, kind.progressStep, kind.saveLabel);
}

QByteArray FormProg::readBlocks(int first, int count, int progressStep, const BilingualText& label)
{
    const ProgressRun progress(*this, kSaveTitle, label, 0);
    device().setBusy(BusyLevel::kOperation);
    ProgramTransfer& programs = transfer();
    QByteArray bytes;
    for (int index = 0; index < count; ++index) {
        const auto program = uchar(first + index);
        setProgress(progressStep * (index + 1));
        if (!programs.requestProgramBlock(program) && !programs.requestProgramBlock(program)) {
            setProgress(100);
            return QByteArray();
        }
        bytes.append(reinterpret_cast<const char*>(programs.programBlock(program)), PROGRAM_IMAGE_SIZE);
    }
    setProgress(100);
    return bytes;
}

// A file is checked whole before anything is sent: a file of the wrong size,
// one that reads short, or one with a block to write that lacks the program
// signature changes nothing on the processor.
void FormProg::openFile(const ProgramFile::Kind& kind)
{
    ProgramFile::Variant variant = ProgramFile::Variant::Single;
    const QString path = chooseFile(kind, false, &variant);
    if (path.isEmpty())
        return;
    const RawByteFile::SizeError fileError{kReadFileTitle.in(isChineseShown()),
                                           kFileError.in(isChineseShown())};
    const std::optional<QByteArray> bytes = RawByteFile::read(this, path, {kind.size(variant)}, fileError);
    if (!bytes)
        return;
    if (!ProgramFile::hasValidBlocks(kind, variant, *bytes)) {
        userPrompts().warning(this, fileError.title, fileError.text);
        return;
    }
    if (variant == ProgramFile::Variant::Single)
        loadSingle(kind, *bytes);
    else
        loadAll(kind, *bytes);
}

// A single file goes into the program selected now, whichever it came from.
void FormProg::loadSingle(const ProgramFile::Kind& kind, const QByteArray& bytes)
{
    const int program = selectedProgram();
    bool written = false;
    {
        const ProgressRun progress(*this, kLoadTitle, kind.loadLabel, 0);
        const BusyGuard busy(device());
        written = downloadBlock(program, bytes.constData(), true, kSingleLoadNameWaitMs, 0);
        setProgress(kProgressEnd);
    }
    if (!written)
        warnNotDownloaded({program}, {});
}

// Block by block with the table's selection following; the pauses give the
// processor its time to store each program.
void FormProg::loadAll(const ProgramFile::Kind& kind, const QByteArray& bytes)
{
    QTableWidget* table = isUserTab() ? m_ui->progwidget : m_ui->effectwidget;
    const ProgressRun progress(*this, kLoadTitle, kind.loadLabel, 0);
    int notWritten = -1;
    for (int index = 0; index < kind.programCount && notWritten < 0; ++index) {
        const int program = kind.firstProgram + index;
        selectRow(table, index);
        setProgress(kind.progressStep * (index + 1));
        device().setBusy(BusyLevel::kOperation);
        const char* block = bytes.constData() + index * PROGRAM_IMAGE_SIZE;
        if (!downloadBlock(program, block, ProgramFile::isWrittenOnLoad(kind, block), kind.pauseBeforeNamesMs,
                           kind.pauseAfterNamesMs))
            notWritten = program;
    }
    setProgress(100);
    device().setBusy(BusyLevel::kIdle);
    if (notWritten >= 0)
        warnNotDownloaded({notWritten}, {});
}

bool FormProg::downloadBlock(int program, const char* block, bool write, int pauseBeforeNamesMs,
                             int pauseAfterNamesMs)
{
    bool written = true;
    if (write) {
        std::memcpy(m_writeBuffer.data(), block, PROGRAM_IMAGE_SIZE);
        written = writeBufferTwice(program);
    } else {
        device().deleteProgram(uchar(program));
    }
    waitMs(pauseBeforeNamesMs);
    device().requestProgramName(uchar(program));
    device().requestProgramName(uchar(program));
    waitMs(pauseAfterNamesMs);
    return written;
}

void FormProg::warnNotDownloaded(const QList<int>& programs, const QStringList& tables)
{
    const bool chinese = isChineseShown();
    QStringList parts;
    if (!programs.isEmpty()) {
        QStringList numbers;
        for (const int program : programs)
            numbers.append(QString::number(program));
        const BilingualText& text = programs.size() == 1 ? kNotWritten : kNotWrittenMany;
        parts.append(text.in(chinese).arg(numbers.join(QStringLiteral(", "))));
    }
    parts += tables;
    if (!parts.isEmpty())
        userPrompts().warning(this, kLoadTitle.in(chinese), parts.join(QLatin1Char('\n')));
}

bool FormProg::writeBufferTwice(int program)
{
    return transfer().writeProgramBlock(uchar(program), m_writeBuffer.data())
        || transfer().writeProgramBlock(uchar(program), m_writeBuffer.data());
}

// ---- All-data file ----------------------------------------------------------------------------

// The tables are the setup records as they stand: read at connection,
// edited, or loaded from files. As with the program files, the file is
// opened before the first read and replaces an existing one only once every
// program is in.
void FormProg::on_btn_allsavefile_clicked()
{
    Operation operation(*this);
    if (!operation || !isOnline())
        return;
    const SetupRecords& records = g_pTop->setupRecords();
    AllDataFile file;
    file.setupArray = records.deviceSetup().bytes();
    file.irTable = records.irTable.bytes();
    file.rs232Table = records.rs232Table.bytes().left(AllDataFile::kTableSize);
    const QString path
        = userPrompts().saveFileName(this, QString(), kAllDataSaveFilter.in(isChineseShown())).path;
    if (path.isEmpty())
        return;
    RawByteFile::Target target(this, RawByteFile::withSuffix(path, QLatin1String(kAllDataSuffix)));
    if (!target.open())
        return;
    file.programs = readBlocks(AllDataFile::kFirstProgram, AllDataFile::kLastProgram, kAllDataProgressStep,
                               kAllDataSaveLabel);
    device().setBusy(BusyLevel::kIdle);
    if (file.programs.isEmpty()) {
        userPrompts().warning(this, kReadTitle.in(isChineseShown()), kReadError.in(isChineseShown()));
        return;
    }
    target.commit(file.bytes());
}

// The file is checked before anything is sent: its size and the signature
// of every block that will be written.
void FormProg::on_btn_allopenfile_clicked()
{
    Operation operation(*this);
    if (!operation || !isOnline())
        return;
    const QString path
        = userPrompts().openFileName(this, QString(), kAllDataOpenFilter.in(isChineseShown())).path;
    if (path.isEmpty()) {
        device().setBusy(BusyLevel::kIdle);
        return;
    }
    const RawByteFile::SizeError fileError{kReadFileTitle.in(isChineseShown()),
                                           kFileError.in(isChineseShown())};
    const std::optional<QByteArray> bytes = RawByteFile::read(this, path, {AllDataFile::kSize}, fileError);
    if (!bytes)
        return;
    const std::optional<AllDataFile> file = AllDataFile::fromBytes(*bytes);
    if (!file || !file->hasValidBlocks()) {
        userPrompts().warning(this, fileError.title, fileError.text);
        return;
    }
    downloadAllData(*file);
}

// Programs first, then the three tables, each written into its setup record
// and shown by its page (RC_SETUP_RECORD_LOADED) before it is sent. A code
// table in which two keys share a code (a table read from a processor can
// hold one) is shown but not sent: the processor keeps its own, and the one
// warning at the end names the table with its repeated codes. The busy level
// stays up throughout.
void FormProg::downloadAllData(const AllDataFile& file)
{
    const ProgressRun progress(*this, kLoadTitle, kAllDataLoadLabel, 0);
    device().setBusy(BusyLevel::kOperation);
    QList<int> notWritten;
    for (int program = AllDataFile::kFirstProgram; program <= AllDataFile::kLastProgram; ++program) {
        if (program <= kLastUserProgram)
            selectRow(m_ui->progwidget, program - kFirstUserProgram);
        else
            selectRow(m_ui->effectwidget, program - kFirstPreset);
        setProgress(kAllDataProgressStep * program);
        const QByteArray block = file.program(program);
        if (!downloadBlock(program, block.constData(), file.isWrittenOnLoad(program), 0,
                           kAllDataBlockPauseMs))
            notWritten.append(program);
    }

    SetupRecords& records = g_pTop->setupRecords();
    records.deviceSetup().takeBytes(file.setupArray);
    device().notifyRefresh(RC_SETUP_RECORD_LOADED, SetupRecords::DeviceSetup, 0);
    const QByteArray setupBlock = records.deviceSetup().block();
    device().setSetupBlock(reinterpret_cast<const uchar*>(setupBlock.constData()));
    waitMs(kSetupBlockPauseMs);
    setProgress(97);

    QStringList tablesNotSent;
    CodeTableRecord& irTable = records.irTable;
    irTable.overwrite(file.irTable);
    device().notifyRefresh(RC_SETUP_RECORD_LOADED, SetupRecords::IrTable, 0);
    if (passesCheck(irTable, kIrTableNotSent, &tablesNotSent)) {
        device().setIrTable(reinterpret_cast<const uchar*>(irTable.bytes().constData()));
        waitMs(kCodeTablePauseMs);
        waitMs(kCodeTablePauseMs);
    }
    setProgress(98);

    // The serial table keeps the bytes that the file does not hold, and the
    // byte the page's download always sets.
    CodeTableRecord& rs232Table = records.rs232Table;
    rs232Table.overwrite(file.rs232Table);
    rs232Table.applyForcedByte();
    device().notifyRefresh(RC_SETUP_RECORD_LOADED, SetupRecords::Rs232Table, 0);
    if (passesCheck(rs232Table, kRs232TableNotSent, &tablesNotSent)) {
        device().setRs232Table(reinterpret_cast<const uchar*>(rs232Table.bytes().constData()));
        waitMs(kCodeTablePauseMs);
        setProgress(99);
        waitMs(kCodeTablePauseMs);
    }
    setProgress(100);
    device().setBusy(BusyLevel::kIdle);
    warnNotDownloaded(notWritten, tablesNotSent);
}

// The codes are named in the device model's language, as the setup page
// names them.
bool FormProg::passesCheck(const CodeTableRecord& table, const BilingualText& notSent,
                           QStringList* tablesNotSent)
{
    const QString repeated = table.repeatedCodes(device().isChinese());
    if (repeated.isEmpty())
        return true;
    tablesNotSent->append(notSent.in(isChineseShown()) + repeated);
    return false;
}

// ---- Parameter text export ---------------------------------------------------------------------

// The file is opened before the re-read and written only after a good one,
// so a place that cannot be written costs no transfer and a failed re-read
// leaves no empty file behind. The text shows the current program,
// whichever program was re-read.
void FormProg::on_btn_outtext_clicked()
{
    Operation operation(*this);
    if (!operation)
        return;
    if (!isOnline()) {
        userPrompts().warning(this, kSaveTitle.in(isChineseShown()), kOnlineOnly.in(isChineseShown()));
        return;
    }
    const IUserPrompts::FileChoice choice
        = userPrompts().saveFileName(this, QString(), ParameterExport::fileFilter(isChineseShown()));
    if (choice.path.isEmpty())
        return;
    RawByteFile::Target target(this, ParameterExport::filePath(choice.path, choice.selectedFilter));
    if (!target.open())
        return;
    if (isOnline() && !rereadForExport())
        return;
    const ProgramImage image = g_programImage;
    target.commit(ParameterExport::text(image));
}

bool FormProg::rereadForExport()
{
    const int program = selectedProgram();
    const auto number = uchar(program);
    ProgramTransfer& programs = transfer();
    programs.clearProgramBlockFlags(number);
    programs.requestProgramBlock(number);
    ProgramImage reread;
    reread.assign(programs.programBlock(program));
    const bool good = programs.isProgramBlockComplete(number) && reread.hasValidSignature()
        && g_programImage.hasValidSignature();
    programs.clearProgramBlockFlags(number);
    if (!good)
        userPrompts().warning(this, kReadTitle.in(isChineseShown()), kReadError.in(isChineseShown()));
    return good;
}
