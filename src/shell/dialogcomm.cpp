/*
 * Passes the comm test buttons and the slider to the device model and the port search helpers;
 * Online opens the main port only when a search has found one.
 */
#include "shell/dialogcomm.h"

#include "device/idevice.h"
#include "device/velmora.h"
#include "shell/searchedport.h"
#include "ui_dialogcomm.h"

#include <QEvent>

namespace {

constexpr int kTestGain = 30;

} // namespace

DialogComm::DialogComm(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogComm)
{
    m_ui->setupUi(this);
}

DialogComm::~DialogComm()
{
    delete m_ui;
}

void DialogComm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

// Every value the slider passes, whether dragged, stepped or set.
void DialogComm::on_horizontalSlider_valueChanged(int value)
{
    device().setTestGain(value);
}

void DialogComm::on_BtnGain_clicked()
{
    device().setTestGain(kTestGain);
}

void DialogComm::on_BtnOffine_clicked()
{
    device().setCommOnline(false);
}

void DialogComm::on_BtnOnline_clicked()
{
    const int port = SearchedPort::found();
    // A found port of 0 gets the no-device warning, and neither the port nor the model's online
    // state is touched.
    if (port == 0) {
        SearchedPort::warnNoDevice(this);
        return;
    }
    SearchedPort::openMainPort(port);
    device().setCommOnline(true);
}

void DialogComm::on_BtnSearch_clicked()
{
    SearchedPort::startSearch();
}
