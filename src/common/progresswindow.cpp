#include "common/progresswindow.h"

#include "common/linktexts.h"

ProgressWindow::ProgressWindow(QWidget* parent, bool chinese)
    : QProgressDialog(parent)
    , m_chinese(chinese)
{
    setCancelButton(nullptr);
    setWindowModality(Qt::WindowModal);
    setModal(true);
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
    setWindowTitle(LinkTexts::kOnlineTitle.in(m_chinese));
    setLabelText(LinkTexts::kReading.in(m_chinese));
}

void ProgressWindow::showSearching()
{
    setLabelText(LinkTexts::kSearching.in(m_chinese));
}
