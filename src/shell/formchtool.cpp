/*
 * Drives the channel tool bar: a channel button makes its page current on the device model and
 * announces the selection, and a selection announced from elsewhere checks the matching button.
 * The hidden theatre button switches the processor's theatre parameter, disables the channel
 * buttons other than Main while it is on, and waits 2 s when online.
 */
#include "shell/formchtool.h"

#include "common/waitms.h"
#include "device/linkstates.h"
#include "device/velmora.h"
#include "ui_formchtool.h"

#include <QApplication>

namespace {

constexpr quint8 kNoLanguageYet = 0xED; // a value the language flag never has
constexpr int kTheatreWaits = 20; // 2 s in steps of 100 ms

enum Page { Mike = 0, Music = 1, Sub = 2, Center = 3, Surround = 4, Main = 5 };

} // namespace

FormChTool::FormChTool(QWidget* parent)
    : QWidget(parent)
    , PageListener(kNoLanguageYet)
    , m_ui(new Ui::FormChTool)
{
    m_ui->setupUi(this);
    // Custom widgets paint their style-sheet background only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    connect(this, &FormChTool::notifyRefresh, this, &FormChTool::onRefresh);
    attach();
    for (QPushButton* button :
         {m_ui->btncenter, m_ui->btndvd, m_ui->btnmike, m_ui->btnmusic, m_ui->btnsub, m_ui->btnsurround})
        button->setText(QString());
    // Theatre mode is not offered on the bar; theatreButton() still hands out the hidden button.
    m_ui->btndvd->hide();
}

FormChTool::~FormChTool()
{
    detach();
}

QPushButton* FormChTool::theatreButton() const
{
    return m_ui->btndvd;
}

void FormChTool::forwardRefresh(int code, int a, int b)
{
    emit notifyRefresh(code, a, b);
}

void FormChTool::selectChannel(int page)
{
    device().setCurrentChannel(page);
    // A new channel starts on band 0, and the refresh lets other pages follow; here it only
    // reaches onRefresh, which checks the clicked button.
    device().setCurrentBand(0);
    device().notifyRefresh(RC_PAGE_SELECTED, page, 0);
}

QPushButton* FormChTool::buttonOfPage(int page) const
{
    switch (page) {
    case Mike:
        return m_ui->btnmike;
    case Music:
        return m_ui->btnmusic;
    case Sub:
        return m_ui->btnsub;
    case Center:
        return m_ui->btncenter;
    case Surround:
        return m_ui->btnsurround;
    case Main:
        return m_ui->btnmain;
    default:
        return nullptr;
    }
}

void FormChTool::onRefresh(int code, int a, int)
{
    if (code != RC_PAGE_SELECTED)
        return;
    // Checking does not click, so no new selection follows.
    if (QPushButton* button = buttonOfPage(a))
        button->setChecked(true);
}

void FormChTool::on_btnmike_clicked()
{
    selectChannel(Mike);
}
void FormChTool::on_btnmusic_clicked()
{
    selectChannel(Music);
}
void FormChTool::on_btnsub_clicked()
{
    selectChannel(Sub);
}
void FormChTool::on_btncenter_clicked()
{
    selectChannel(Center);
}

void FormChTool::on_btnsurround_clicked()
{
    selectChannel(Surround);
    // Only Surround and Main also send RC_PAGE_NOTE after the selection.
    device().notifyRefresh(RC_PAGE_NOTE, Surround, 0);
}

void FormChTool::on_btnmain_clicked()
{
    selectChannel(Main);
    device().notifyRefresh(RC_PAGE_NOTE, Main, 0);
}

// The (bool) overloads meet the same clicks as the plain ones; one click acts once.
void FormChTool::on_btnmike_clicked(bool) { }
void FormChTool::on_btnmusic_clicked(bool) { }
void FormChTool::on_btndvd_clicked(bool) { }

void FormChTool::setChannelButtonsEnabled(bool enabled)
{
    // Main is left out, so it stays usable while theatre mode holds the main page.
    for (QPushButton* button :
         {m_ui->btnmike, m_ui->btnmusic, m_ui->btnsub, m_ui->btncenter, m_ui->btnsurround})
        button->setEnabled(enabled);
}

// Theatre mode: the main channel's cinema page stands alone while it is on.
void FormChTool::on_btndvd_clicked()
{
    // Disabled for the whole switch, so a second click cannot start another one while waitMs
    // handles events.
    m_ui->btndvd->setEnabled(false);
    const BusyGuard busy(device());
    if (m_ui->btndvd->isChecked()) {
        setChannelButtonsEnabled(false);
        device().setTheatreParam(0, 1);
        device().notifyRefresh(RC_PAGE_NOTE, Main, 0);
        device().notifyRefresh(RC_PAGE_SELECTED, Main, 0);
    } else {
        setChannelButtonsEnabled(true);
        device().setTheatreParam(0, 0);
        // Off: the first checked button among Mike to Surround is selected again; if none is
        // checked, no channel is selected and the model keeps its current one.
        for (int page : {Mike, Music, Sub, Center, Surround}) {
            if (buttonOfPage(page)->isChecked()) {
                selectChannel(page);
                break;
            }
        }
    }
    // The processor needs a moment to switch.
    const bool online = device().getOnline() > 0;
    // Offline there is nothing to wait for, so the button comes back at once; online it waits
    // kTheatreWaits x 100 ms = 2 s under a busy cursor.
    if (online) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        for (int i = 0; i < kTheatreWaits; ++i)
            waitMs(100);
    }
    m_ui->btndvd->setEnabled(true);
    if (online)
        QApplication::restoreOverrideCursor();
}
