#include "shell/widgetbuttons.h"

#include "common/userprompts.h"
#include "device/velmora.h"
#include "outputs/dialogchcopy.h"
#include "outputs/dialoglock.h"
#include "outputs/dialogprog.h"
#include "shell/dialogabout.h"
#include "shell/dialogcomm.h"
#include "shell/helpdocument.h"
#include "shell/searchedport.h"
#include "ui_widgetbuttons.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

#include <iterator>
#include <string>

namespace {

// What the output buttons ask of the model, whichever is clicked; the next
// broadcast checks the button of the current channel again.
constexpr int kOutputMode = 1;
constexpr int kProgramFilePreset = 0;

const QString kProgramFileFilter = QStringLiteral("Program File (*.pro)");

// The bar's texts do not follow the language flag.
constexpr quint8 kNoTexts = 0;

QString askOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString askSaveFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, QString(), filter);
}

} // namespace

CWidgetButtons::CWidgetButtons(QWidget* parent)
    : QWidget(parent)
    , PageListener(kNoTexts)
    , m_ui(new Ui::WidgetButtons)
    , m_fileMenu(new QMenu)
    , m_deviceMenu(new QMenu)
    , m_askOpenFileName(askOpenFileName)
    , m_askSaveFileName(askSaveFileName)
{
    m_ui->setupUi(this);

    m_actOpen = new QAction(tr("Open"), this);
    m_actSave = new QAction(tr("Save"), this);
    m_actSearch = new QAction(tr("Search"), this);
    m_fileMenu->addAction(m_actOpen);
    m_fileMenu->addAction(m_actSave);
    m_deviceMenu->addAction(m_actSearch);
    m_ui->btnFile->setMenu(m_fileMenu.get());
    m_ui->btnDevice->setMenu(m_deviceMenu.get());

    connect(m_actOpen, &QAction::triggered, this, &CWidgetButtons::openFile);
    connect(m_actSave, &QAction::triggered, this, &CWidgetButtons::saveFile);
    connect(m_actSearch, &QAction::triggered, this, &CWidgetButtons::searchDevice);
    // Queued onto the GUI thread when a broadcast comes from elsewhere.
    connect(this, &CWidgetButtons::notifyRefresh, this, &CWidgetButtons::onRefresh);

    attach();
}

CWidgetButtons::~CWidgetButtons()
{
    detach();
}

void CWidgetButtons::forwardRefresh(int code, int a, int b)
{
    emit notifyRefresh(code, a, b);
}

void CWidgetButtons::tick()
{
    emit notifyTimeOut();
}

void CWidgetButtons::setOpenFileNameAsker(FileNameAsker asker)
{
    m_askOpenFileName = asker ? std::move(asker) : FileNameAsker(askOpenFileName);
}

void CWidgetButtons::setSaveFileNameAsker(FileNameAsker asker)
{
    m_askSaveFileName = asker ? std::move(asker) : FileNameAsker(askSaveFileName);
}

// The same for every code: the states follow the model, whatever changed.
void CWidgetButtons::onRefresh(int, int, int)
{
    IDEVICE& model = device();
    const int channel = model.getCurrentChannel();
    // While the model's edit gate is open (edit enable set, edit lock clear)
    // the lock and the program-level buttons stay off; a lock type keeps the
    // program-level ones off too.
    const bool gated = editsHeldOff(model);
    const bool locked = model.getLockType() != 0;
    const bool online = model.getOnline() > 0;
    const bool programLevel = !locked && !gated;

    m_ui->btnLock->setEnabled(!gated);
    m_ui->btnProg->setEnabled(programLevel);
    m_ui->btnChCopy->setEnabled(programLevel);
    m_ui->btnInLink->setEnabled(programLevel);
    m_actOpen->setEnabled(programLevel);
    m_actSave->setEnabled(programLevel);

    m_ui->btnConnect->setChecked(online);
    QPushButton* const outputs[]
        = {m_ui->btnOut1, m_ui->btnOut2, m_ui->btnOut3, m_ui->btnOut4, m_ui->btnOut5, m_ui->btnOut6};
    for (int i = 0; i < int(std::size(outputs)); ++i)
        outputs[i]->setChecked(i == channel);
    m_ui->btnInLink->setChecked(model.getInputLink() > 0);

    m_actSearch->setEnabled(!online);
}

void CWidgetButtons::onTimeOut() { }

// Opens the main port on the port found by the last search. The model itself
// does not go online from here, so the button shows the online state again at
// the next broadcast.
void CWidgetButtons::on_btnConnect_clicked(bool checked)
{
    const int port = SearchedPort::found();
    if (port == 0) {
        m_ui->btnConnect->setChecked(device().getOnline() > 0);
        SearchedPort::warnNoDevice(this);
        return;
    }
    SearchedPort::openMainPort(port);
    device().setOnline(checked);
}

template <class Dialog> Dialog* CWidgetButtons::kept(QPointer<Dialog>& dialog)
{
    if (!dialog)
        dialog = new Dialog(this);
    return dialog;
}

// The dialogs are kept between openings; each opening starts afresh.
template <class Dialog> Dialog* CWidgetButtons::keptAfresh(QPointer<Dialog>& dialog)
{
    Dialog* const kept = this->kept(dialog);
    kept->startAfresh();
    return kept;
}

void CWidgetButtons::on_btnLock_clicked()
{
    userPrompts().exec(keptAfresh(m_lockDialog));
}

// The program manager, then the communication test.
void CWidgetButtons::on_btnProg_clicked()
{
    userPrompts().exec(keptAfresh(m_programDialog));
    userPrompts().exec(kept(m_commDialog));
}

void CWidgetButtons::on_btnChCopy_clicked()
{
    userPrompts().exec(keptAfresh(m_channelCopyDialog));
}

void CWidgetButtons::on_btnInLink_clicked(bool checked)
{
    device().setInputLink(checked ? 1 : 0);
}

void CWidgetButtons::selectOutput()
{
    device().setOutputMode(kOutputMode);
}

void CWidgetButtons::on_btnOut1_clicked(bool)
{
    selectOutput();
}
void CWidgetButtons::on_btnOut2_clicked(bool)
{
    selectOutput();
}
void CWidgetButtons::on_btnOut3_clicked(bool)
{
    selectOutput();
}
void CWidgetButtons::on_btnOut4_clicked(bool)
{
    selectOutput();
}
void CWidgetButtons::on_btnOut5_clicked(bool)
{
    selectOutput();
}
void CWidgetButtons::on_btnOut6_clicked(bool)
{
    selectOutput();
}

void CWidgetButtons::on_btnHelp_clicked()
{
    HelpDocument::open(QStringLiteral("/UserManual.chm"));
}

void CWidgetButtons::on_btnComm_clicked()
{
    userPrompts().exec(kept(m_commDialog));
}

void CWidgetButtons::on_btnDeviceSetup_clicked() { }
void CWidgetButtons::on_btnProg_2_clicked() { }
void CWidgetButtons::on_btnSystemLock_clicked() { }

void CWidgetButtons::on_btnAbout_clicked()
{
    userPrompts().exec(kept(m_aboutDialog));
}

// The model accepts the file and moves no data; the results say nothing.
void CWidgetButtons::openFile()
{
    const QString path = m_askOpenFileName(this, tr("Open Program File"), kProgramFileFilter);
    if (path.isEmpty())
        return;
    const std::wstring widePath = path.toStdWString();
    device().openPresetFile(widePath.c_str(), 0);
    device().readPresetFromFile(kProgramFilePreset);
}

void CWidgetButtons::saveFile()
{
    const QString path = m_askSaveFileName(this, tr("Save Program File"), kProgramFileFilter);
    if (path.isEmpty())
        return;
    const std::wstring widePath = path.toStdWString();
    device().openPresetFile(widePath.c_str(), 1);
    device().writePresetToFile(kProgramFilePreset);
}

// One routine with the communication test's Search button.
void CWidgetButtons::searchDevice()
{
    SearchedPort::startSearch();
}
