#include "pagebase/channeldialog.h"

#include "pagebase/channelpage_offpagefocus.h"

ChannelDialog::ChannelDialog(QWidget* parent, quint8 languageMemoStart)
    : QDialog(parent)
    , PageListener(languageMemoStart)
{
    // Controls outside the dialog's shown area take no focus, as on the pages.
    new OffPageFocus(this);
}

ChannelDialog::~ChannelDialog()
{
    detach();
}

void ChannelDialog::attachToDevice()
{
    connect(this, &ChannelDialog::notifyRefresh, this, &ChannelDialog::onRefresh);
    attach();
}

void ChannelDialog::forwardRefresh(int code, int a, int b)
{
    emit notifyRefresh(code, a, b);
}
