/*
 * Builds the link's progress window: a modal dialog from 0 to 100 with no cancel button, in the
 * language chosen at construction.
 */
#include "common/linkprogressdialog.h"

#include "common/linktexts.h"

LinkProgressDialog::LinkProgressDialog(QWidget* parent, bool chinese)
    : QProgressDialog(parent)
    , m_chinese(chinese)
{
    setCancelButton(nullptr);
    setWindowModality(Qt::WindowModal);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setRange(0, 100);
    setValue(100);
    showReading();
    // Frameless and above the main window, which it belongs to.
    setWindowFlags(Qt::ToolTip);
}

void LinkProgressDialog::showReading()
{
    // Sets both the title and the label; showSearching changes only the label, so the title stays.
    setWindowTitle(LinkTexts::kOnlineTitle.in(m_chinese));
    setLabelText(LinkTexts::kReading.in(m_chinese));
}

void LinkProgressDialog::showSearching()
{
    setLabelText(LinkTexts::kSearching.in(m_chinese));
}
