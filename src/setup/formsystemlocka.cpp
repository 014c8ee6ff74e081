/*
 * Builds a hidden second lock editor on its own form, with nine check boxes that mirror bits of
 * the processor's lock flag word. Each RC_DEVICE_INFO refresh clears the password, ticks the boxes
 * from the word, and switches between the lock and unlock views. The preset radio buttons tick
 * groups of boxes through ParameterLock::checkPreset. Lock only asks the operator for an option.
 * Unlock sends a request with word 0 and the typed password, waits, then asks for device info;
 * that answer comes back through onRefresh and shows the new word.
 */
#include "setup/formsystemlocka.h"

#include "common/waitms.h"
#include "pagebase/channelpage_captions.h"

#include "ui_formsystemlocka.h"

#include <QScopedValueRollback>

namespace {

constexpr quint8 kLanguageMemoStart = 237;
// Pause between sending the unlock request and asking for the device info that carries its result.
constexpr int kUnlockSettleMs = 30;

// Each entry pairs a widget's object name with its English and Chinese text; applyCaptions picks
// one by isChineseShown().
const QList<Caption> kCaptions = {
    {"btn_lock", {"Lock", "加锁"}},
    {"groupBox_2", {"Lock flag", "加锁选项"}},
    {"checkBox_2", {"MIC Parameter", "话筒参数"}},
    {"checkBox_3", {"Effect Parameter", "效果参数"}},
    {"checkBox_4", {"Feedback Cancel", "反馈抑制"}},
    {"checkBox_5", {"Program", "程式"}},
    {"checkBox_7", {"Music Parameter", "音乐参数"}},
    {"checkBox_8", {"Music Pitch", "音量变调"}},
    {"btn_unlock", {"unlock", "解锁"}},
    {"groupBox", {"Password", "密码"}},
    {"label", {"Password:", "密码(字母或数字):"}},
    {"checkBox", {"MIC Volume", "话筒音量"}},
    {"checkBox_6", {"Music Volume", "音乐音量"}},
    {"checkBox_9", {"Master Volume", "主音量"}},
};

} // namespace

FormSystemLockA::FormSystemLockA(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
    , m_ui(std::make_unique<Ui_FormSystemLockA>())
{
    using namespace LockFlag;
    using namespace ParameterLock;
    m_ui->setupUi(this);
    hide();
    // The password box gets ParameterLock's input restriction before any text can be typed.
    restrictPassword(m_ui->lineEdit);
    // Each box shows one bit of the lock flag word; show(word) in onRefresh sets them all from a
    // single word.
    m_shownFlags = std::make_unique<FlagButtons>(QList<FlagButtons::Entry>{
        {m_ui->checkBox, kMicVolume},
        {m_ui->checkBox_2, kMicParams},
        {m_ui->checkBox_3, kEffectParams},
        {m_ui->checkBox_4, kFeedback},
        {m_ui->checkBox_5, kProgram},
        {m_ui->checkBox_6, kMusicVolume},
        {m_ui->checkBox_7, kMusicParams},
        {m_ui->checkBox_8, kMusicPitch},
        {m_ui->checkBox_9, kMasterVolume},
    });
    // Only the lock button shows at first; showLockView swaps the two once a device word arrives.
    m_ui->btn_unlock->hide();
    attachToDevice();
}

FormSystemLockA::~FormSystemLockA() = default;

void FormSystemLockA::setLanguageTexts()
{
    applyCaptions(this, kCaptions, isChineseShown());
}

void FormSystemLockA::onRefresh(int code, int, int)
{
    if (code != RC_DEVICE_INFO)
        return;
    // A word of 0 counts as unlocked and any set bit as locked, which picks the view shown below.
    const quint16 word = lockFlags();
    // The password is cleared on every device info, so a typed password does not stay after the
    // processor has answered.
    m_ui->lineEdit->clear();
    m_shownFlags->show(word);
    ParameterLock::showLockView(word != 0, m_ui->btn_lock, m_ui->btn_unlock, {m_ui->groupBox_2});
}

void FormSystemLockA::checkPreset(bool parameters, bool program)
{
    // The list holds the parameter boxes and checkBox_5 is the program box: radioButton ticks both
    // kinds, radioButton_2 parameters only, radioButton_3 program only.
    ParameterLock::checkPreset({m_ui->checkBox_2, m_ui->checkBox_3, m_ui->checkBox_4, m_ui->checkBox_7,
                                m_ui->checkBox_8, m_ui->checkBox_10, m_ui->checkBox_12},
                               m_ui->checkBox_5, parameters, program);
}

void FormSystemLockA::on_radioButton_clicked()
{
    checkPreset(true, true);
}

void FormSystemLockA::on_radioButton_2_clicked()
{
    checkPreset(true, false);
}

void FormSystemLockA::on_radioButton_3_clicked()
{
    checkPreset(false, true);
}

// The page locks nothing itself: locking is the system setup page's.
void FormSystemLockA::on_btn_lock_clicked()
{
    ParameterLock::askForAnOption(this);
}

// No online test: offline the device model sends nothing.
void FormSystemLockA::on_btn_unlock_clicked()
{
    // A click that arrives while an unlock is still running is ignored; the rollback clears the
    // flag again on every return.
    if (m_unlocking)
        return;
    const QScopedValueRollback<bool> running(m_unlocking, true);
    // A flag word of 0 makes the request an unlock; the password goes with it as typed.
    const QByteArray request = ParameterLock::request(0, m_ui->lineEdit->text());
    device().sendLock(reinterpret_cast<const uchar*>(request.constData()));
    waitMs(kUnlockSettleMs);
    // The device info answer reaches onRefresh, which shows whatever word the processor now
    // reports.
    device().requestDeviceInfo();
}
