/*
 * Runs the lock tab of the system setup page on that page's form. It keeps two bit maps.
 * m_shownFlags turns the processor's word into ticked boxes and radio buttons. m_sentFlags builds
 * the word that lock() sends. Lock reapplies the selected preset, adds the input bit, and refuses
 * an empty word. Unlock sends word 0 with the password. Both are guarded against re-entry, and
 * both send the request and then request device info, whose answer the page passes back to
 * showDeviceWord.
 */
#include "setup/locktab.h"

#include "common/waitms.h"
#include "device/idevice.h"
#include "device/linkstates.h"
#include "device/velmora.h"

#include "ui_formsystemsetup.h"

#include <QScopedValueRollback>

namespace {

// Pause after reapplying the preset, before the boxes are read into the word.
constexpr int kPresetSettleMs = 300;
// Pause after sending a lock request, and again after the device info requests.
constexpr int kLockSettleMs = 180;

} // namespace

using namespace LockFlag;
using namespace ParameterLock;

// The sent map leaves out the volume boxes and radioButton_4, so their bits never enter
// m_sentFlags.word(); checkBox_5 is shown with bit 0 but sends kProgram.
LockTab::LockTab(QWidget* page, Ui_FormSystemSetup& ui)
    : m_page(page)
    , m_ui(ui)
    , m_shownFlags({
          {ui.checkBox, kMicVolume},
          {ui.checkBox_2, kMicParams},
          {ui.checkBox_3, kEffectParams},
          {ui.checkBox_4, kFeedback},
          {ui.checkBox_5, 0},
          {ui.checkBox_10, kMusicVolume},
          {ui.checkBox_11, kMusicParams},
          {ui.checkBox_12, 0},
          {ui.checkBox_14, kSubVolume},
          {ui.checkBox_15, kSubParams},
          {ui.checkBox_16, kCentreVolume},
          {ui.checkBox_17, kCentreParams},
          {ui.radioButton_4, kInput},
          {ui.radioButton_5, kMusicPitch},
      })
    , m_sentFlags({
          {ui.checkBox_2, kMicParams},
          {ui.checkBox_3, kEffectParams},
          {ui.checkBox_4, kFeedback},
          {ui.checkBox_5, kProgram},
          {ui.checkBox_11, kMusicParams},
          {ui.radioButton_5, kMusicPitch},
          {ui.checkBox_15, kSubParams},
          {ui.checkBox_17, kCentreParams},
      })
{
    // Each stands alone in its group box: as toggles they can be cleared again.
    m_ui.radioButton_4->setAutoExclusive(false);
    m_ui.radioButton_5->setAutoExclusive(false);
    restrictPassword(m_ui.lineEdit);
    // The password is masked here, unlike the second lock editor's box.
    m_ui.lineEdit->setEchoMode(QLineEdit::Password);
    m_ui.btn_unlock->hide();
}

void LockTab::checkPreset(bool parameters, bool program)
{
    // The parameter list also takes the sub and centre volume boxes 14 and 16; checkBox_5 is the
    // program box.
    ParameterLock::checkPreset({m_ui.checkBox_2, m_ui.checkBox_3, m_ui.checkBox_4, m_ui.checkBox_11,
                                m_ui.checkBox_12, m_ui.checkBox_15, m_ui.checkBox_17, m_ui.checkBox_14,
                                m_ui.checkBox_16},
                               m_ui.checkBox_5, parameters, program);
}

// Whichever preset radio button is selected is applied again, so the word sent follows that
// preset; with none selected, the boxes stay as they are.
void LockTab::reapplyPreset()
{
    if (m_ui.radioButton->isChecked())
        checkPreset(true, true);
    if (m_ui.radioButton_2->isChecked())
        checkPreset(true, false);
    if (m_ui.radioButton_3->isChecked())
        checkPreset(false, true);
}

void LockTab::lock()
{
    // Offline, or while a lock or unlock is still running, the click does nothing.
    if (m_running || device().getOnline() == 0)
        return;
    const QScopedValueRollback<bool> running(m_running, true);
    const QString password = m_ui.lineEdit->text();
    reapplyPreset();
    // The input bit comes only from radioButton_4, outside m_sentFlags.
    const quint16 input = m_ui.radioButton_4->isChecked() ? kInput : 0;
    waitMs(kPresetSettleMs);
    const quint16 word = input | m_sentFlags.word();
    // A zero word would be the unlock form of the request, so the operator is asked to pick an
    // option and nothing is sent.
    if (word == 0) {
        askForAnOption(m_page);
        return;
    }
    sendAndReadBack(request(word, password));
}

void LockTab::unlock()
{
    if (m_running)
        return;
    const QScopedValueRollback<bool> running(m_running, true);
    // The request is built before the online test; offline it is dropped unsent.
    const QByteArray unlocking = request(0, m_ui.lineEdit->text());
    if (device().getOnline() == 0)
        return;
    sendAndReadBack(unlocking);
}

// The processor's answer shows only in the word read back afterwards; it is
// asked twice.
void LockTab::sendAndReadBack(const QByteArray& request)
{
    // The BusyGuard covers the send, both device info requests and the final pause.
    const BusyGuard busy(device());
    device().sendLock(reinterpret_cast<const uchar*>(request.constData()));
    waitMs(kLockSettleMs);
    device().requestDeviceInfo();
    device().requestDeviceInfo();
    waitMs(kLockSettleMs);
}

void LockTab::showDeviceWord(quint16 word)
{
    // Clearing the password on every device word means a lock or unlock always needs it typed
    // again.
    m_ui.lineEdit->clear();
    m_shownFlags.show(word);
    // A nonzero word gives the locked view over the three lock groups; for example, word 0 shows
    // the lock button.
    showLockView(word != 0, m_ui.btn_lock, m_ui.btn_unlock,
                 {m_ui.groupBox_2, m_ui.groupBox_5, m_ui.groupBox_6});
}
