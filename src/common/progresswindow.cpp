/*
 * Gives the long operations one progress window with two constructors, one per look. The link's
 * look keeps its language flag, so showReading and showSearching pick the English or Chinese texts
 * of the BilingualText constants.
 */
#include "common/progresswindow.h"

#include "common/bilingualtext.h"

namespace {

// The link's look.
constexpr BilingualText kOnlineTitle{"Online", "连机操作"};
constexpr BilingualText kReading{"Read parameter...", "读取参数..."};
constexpr BilingualText kSearching{"Search...", "搜索设备..."};

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent, bool chinese)
    : QProgressDialog(parent)
    , m_chinese(chinese)
{
    setCancelButton(nullptr);
    setWindowModality(Qt::WindowModal);
    setModal(true);
    // Replaced by the Qt::ToolTip flags set at the end of the constructor.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setRange(0, kEnd);
    setValue(kEnd);
    showReading();
    // Frameless and above the main window, which it belongs to.
    setWindowFlags(Qt::ToolTip);
}

ProgressWindow::ProgressWindow(QWidget* parent, const QString& title, const QString& label)
    : QProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowModality(Qt::WindowModal);
    setCancelButton(nullptr);
    setWindowTitle(title);
    setLabelText(label);
    setRange(0, kEnd);
    setMinimumDuration(0);
}

void ProgressWindow::showReading()
{
    // The titled look leaves m_chinese false, so showReading there sets the English texts.
    setWindowTitle(kOnlineTitle.in(m_chinese));
    setLabelText(kReading.in(m_chinese));
}

void ProgressWindow::showSearching()
{
    setLabelText(kSearching.in(m_chinese));
}
