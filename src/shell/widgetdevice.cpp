/*
 * Places the host's child pages at fixed rectangles, switches which one shows, and reacts to the
 * shared broadcasts and the tick. forwardRefresh handles two codes at once: a page selection runs
 * showGroup and resizes the hidden backdrop, and a setup request runs toggleSetupPage. tick polls
 * the model's online value and swaps the two indicator images only when that value changes. Each
 * key press goes through three paths in turn: Ctrl volume steps, the F12 auxiliary dialog and the
 * four-key hidden sequence. Both dialogs are made on first use, with the host as parent, and
 * reused. setInputEnabled adds or removes one shared event filter on every descendant.
 */
#include "shell/widgetdevice.h"

#include "common/userprompts.h"
#include "device/velmora.h"
#include "pages/auxdialog.h"
#include "setup/dialogsec.h"
#include "setup/formdevicesetup.h"
#include "ui_widgetdevice.h"

#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace {

const QRect kVolumePageGeometry(588, 522, 415, 178);
const QRect kSetupPageGeometry(4, 0, 930, 370);
const QRect kBackdropTall(9, 48, 577, 645);
const QRect kBackdropShort(9, 48, 577, 404);
constexpr int kPageCount = 6;
// Index 4 of showGroup's channelForms is formmikeeffect and gets the short backdrop; index 5 gets
// the tall one; any other page keeps whichever size was set last.
constexpr int kEffectPage = 4;
constexpr int kMainPage = 5;
// The host's texts do not follow the language flag.
constexpr quint8 kNoTexts = 0;

} // namespace

CWidgetDevice::CWidgetDevice(QWidget* parent)
    : QWidget(parent)
    , PageListener(kNoTexts)
    , m_ui(new Ui::WidgetDevice)
{
    // Must run first, because every m_ui pointer used below is created here.
    m_ui->setupUi(this);
    // The form also holds a device setup page that is never shown; the one
    // the operator opens is the one whose record the all-data file keeps.
    m_ui->Formdevicesetup->useRecordForThePanel();
    // After the pages it holds, which registered as the form built them.
    connect(this, &CWidgetDevice::notifyRefresh, this, &CWidgetDevice::onRefresh);
    connect(this, &CWidgetDevice::notifyTimeOut, this, &CWidgetDevice::onTimeOut);
    attach();
    m_ui->widget_logo->hide();
    // Starts at the tall size, the same one a page 5 selection gives it, and hidden.
    m_ui->widget_backbmp1->setGeometry(kBackdropTall);
    m_ui->widget_backbmp1->hide();
    // The music page shows until start-up selects the first one.
    showGroup(1);
}

CWidgetDevice::~CWidgetDevice()
{
    // Leaves the broadcast list before the members are destroyed, so no later broadcast reaches a
    // half-destroyed host.
    detach();
}

FormToolButton* CWidgetDevice::toolBar() const
{
    return m_ui->formtoolbutton;
}
FormChTool* CWidgetDevice::channelSelector() const
{
    return m_ui->formchtool;
}
Form3Vol* CWidgetDevice::volumeBar() const
{
    return m_ui->widget_2;
}
CWidgetGraph* CWidgetDevice::graph() const
{
    return m_ui->widget_curve;
}
FormProg* CWidgetDevice::programPage() const
{
    return m_ui->formprog;
}
FormDeviceSetup* CWidgetDevice::deviceSetupPage() const
{
    return m_ui->Formdevicesetup;
}
FormSystemSetup* CWidgetDevice::systemSetupPage() const
{
    return m_ui->formsystemsetup;
}
FormMikeParams* CWidgetDevice::mikeParamsPage() const
{
    return m_ui->formmikeparams;
}
FormSubVol* CWidgetDevice::subVolumePage() const
{
    return m_ui->formsubvol;
}
FormMike* CWidgetDevice::testForm() const
{
    return m_ui->widget;
}

void CWidgetDevice::TimeOutSlot() { }
void CWidgetDevice::onRefresh(int, int, int) { }
void CWidgetDevice::onTimeOut() { }

// Every call first hides the four setup pages and puts all volume pages and channel forms back at
// their fixed rectangles, so a page moved elsewhere returns on the next selection. For example,
// the constructor's showGroup(1) hides every volume page, shows formmainparams at 620,0 sized 310
// by 370, and hides the other channel forms.
void CWidgetDevice::showGroup(int page)
{
    for (QWidget* setupPage :
         {static_cast<QWidget*>(m_ui->Formdevicesetup), static_cast<QWidget*>(m_ui->formprog),
          static_cast<QWidget*>(m_ui->formsystemsetup), static_cast<QWidget*>(m_ui->formsystemlocka)})
        setupPage->hide();

    QWidget* const volumePages[] = {m_ui->formmainvol, m_ui->formmikevol, m_ui->formcentervol,
                                    m_ui->formsubvol, m_ui->formsurroundvol};
    for (QWidget* volumePage : volumePages)
        volumePage->setGeometry(kVolumePageGeometry);

    struct ChannelForm
    {
        QWidget* form;
        QRect geometry;
    };
    const ChannelForm channelForms[] = {
        {m_ui->formmikeparams, QRect(830, 0, 100, 370)},
        {m_ui->formmainparams, QRect(620, 0, 310, 370)},
        {m_ui->formsubparams, QRect(395, 0, 535, 370)},
        {m_ui->formcenterparams, QRect(395, 0, 535, 370)},
        {m_ui->formmikeeffect, QRect(397, 0, 535, 370)},
        {m_ui->formcinemavol, QRect(500, 0, 430, 370)},
        {m_ui->formsurroundparams, QRect(395, 0, 535, 370)},
    };
    for (const ChannelForm& channelForm : channelForms)
        channelForm.form->setGeometry(channelForm.geometry);

    for (QWidget* volumePage : volumePages)
        volumePage->hide();
    // Any other value leaves the shown channel form as it is.
    if (page < 0 || page >= kPageCount)
        return;
    // The chosen form is matched by pointer, so the loop hides every other entry before the chosen
    // one is shown.
    QWidget* const shown = channelForms[page].form;
    for (const ChannelForm& channelForm : channelForms) {
        if (channelForm.form != shown)
            channelForm.form->hide();
    }
    shown->show();
}

// All three setup pages are repositioned even when the index is out of range. For a valid index,
// the other two and the system lock page are hidden and the chosen one flips. Toggling 0 twice
// shows and then hides the device setup page; toggling 2 after 0 hides the device page and shows
// the system setup page.
void CWidgetDevice::toggleSetupPage(int setupPage)
{
    QWidget* const pages[] = {m_ui->Formdevicesetup, m_ui->formprog, m_ui->formsystemsetup};
    for (QWidget* page : pages)
        page->setGeometry(kSetupPageGeometry);
    if (setupPage < 0 || setupPage >= int(std::size(pages)))
        return;
    m_ui->formsystemlocka->hide();
    for (int i = 0; i < int(std::size(pages)); ++i) {
        if (i != setupPage)
            pages[i]->hide();
    }
    QWidget* const toggled = pages[setupPage];
    toggled->setVisible(!toggled->isVisible());
}

// Runs inside the broadcast, on the caller's thread; the third value is ignored.
void CWidgetDevice::forwardRefresh(int code, int a, int)
{
    switch (code) {
    case RC_SHOW_SETUP_PAGE:
        toggleSetupPage(a);
        break;
    case RC_PAGE_SELECTED:
        showGroup(a);
        if (a == kEffectPage)
            m_ui->widget_backbmp1->setGeometry(kBackdropShort);
        else if (a == kMainPage)
            m_ui->widget_backbmp1->setGeometry(kBackdropTall);
        // The backdrop is hidden on every selection, so the new rectangle only matters once
        // something shows it.
        m_ui->widget_backbmp1->hide();
        break;
    default:
        break;
    }
}

// Style sheets are set only when the online value changes; because it starts at -5, the first tick
// always sets them. Any value above 0 shows the online images, and 0 or below shows the offline
// ones.
void CWidgetDevice::tick()
{
    const int online = device().getOnline();
    if (online == m_lastOnline)
        return;
    m_lastOnline = online;
    if (online > 0) {
        m_ui->widget_online->setStyleSheet(QStringLiteral("background:url(:/r7/R7/konline2.png);"));
        m_ui->widget_online_2->setStyleSheet(QStringLiteral("background:url(:/r7/R7/led02.png);"));
    } else {
        m_ui->widget_online->setStyleSheet(QStringLiteral("background:url(:/r7/R7/konline1.png);"));
        m_ui->widget_online_2->setStyleSheet(QStringLiteral("background:url(:/r7/R7/led01.png);"));
    }
}

void CWidgetDevice::setInputEnabled(bool enable)
{
    // findChildren searches recursively, so the filter goes on every descendant that exists now; a
    // widget created later, such as a dialog made after input was disabled, gets none.
    const QList<QWidget*> descendants = findChildren<QWidget*>();
    for (QWidget* descendant : descendants) {
        if (enable)
            descendant->removeEventFilter(&m_inputFilter);
        else
            descendant->installEventFilter(&m_inputFilter);
    }
}

// No key that reaches the host goes on to its parent.
void CWidgetDevice::keyPressEvent(QKeyEvent* event)
{
    // The key goes down all three paths whatever the earlier ones did. For example, Ctrl+Q steps
    // the music volume and, since Q is not in the hidden sequence, also resets its progress.
    const int key = event->key();
    // The modifier of this very event, so a Control release that never
    // reached the host cannot leave a step armed.
    if (event->modifiers() & Qt::ControlModifier)
        stepVolume(key);
    // Only a reused dialog is asked to block while online before it runs again; a new one runs as
    // constructed.
    if (key == kAuxDialogKey) {
        // Kept as a hidden child (and listener) of the host after it closes.
        if (m_auxDialog)
            m_auxDialog->requestBlockWhenOnline();
        else
            m_auxDialog = new AuxDialog(this);
        userPrompts().exec(m_auxDialog);
    }
    followHiddenSequence(key);
}

void CWidgetDevice::keyReleaseEvent(QKeyEvent*) { }

// Returns whether the key was one of the six volume keys; keyPressEvent ignores the result.
bool CWidgetDevice::stepVolume(int key)
{
    switch (key) {
    case kMusicDown:
        m_ui->widget_2->music_dec_slot();
        return true;
    case kMusicUp:
        m_ui->widget_2->music_add_slot();
        return true;
    case kMikeDown:
        m_ui->widget_2->mike_dec_slot();
        return true;
    case kMikeUp:
        m_ui->widget_2->mike_add_slot();
        return true;
    case kEffectDown:
        m_ui->widget_2->effect_dec_slot();
        return true;
    case kEffectUp:
        m_ui->widget_2->effect_add_slot();
        return true;
    default:
        return false;
    }
}

// Trace: F7 and F5 raise the step to 2. Pressing F5 again is in the sequence but is not F8, so the
// step stays at 2. F8 gives 3, and F6 gives 4, the full length, so the step returns to 0 and the
// dialog opens only while online.
void CWidgetDevice::followHiddenSequence(int key)
{
    const auto* const begin = std::begin(kHiddenSequence);
    const auto* const end = std::end(kHiddenSequence);
    if (std::find(begin, end, key) == end) {
        m_hiddenKeyStep = 0;
        return;
    }
    // One of the four keys out of turn leaves the progress as it is.
    if (key != kHiddenSequence[m_hiddenKeyStep])
        return;
    if (++m_hiddenKeyStep < int(std::size(kHiddenSequence)))
        return;
    m_hiddenKeyStep = 0;
    if (device().getOnline() > 0) {
        // Made once, with the host as parent, and reused by later completions of the sequence.
        if (!m_logoDialog)
            m_logoDialog = new Dialogsec(this);
        userPrompts().exec(m_logoDialog);
    }
}
