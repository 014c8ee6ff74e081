/*
 * Joins a dialog to the device model as a display listener, routing refresh and timeout through
 * its own signals, and leaves the list on destruction only if it joined.
 */
#include "outputs/listenerdialog.h"

#include "app/velmora.h"

ListenerDialog::ListenerDialog(QWidget* parent)
    : QDialog(parent)
{ }

ListenerDialog::~ListenerDialog()
{
    if (m_attached)
        device().removeDispWidget(this);
}

void ListenerDialog::attachToDevice()
{
    connect(this, &ListenerDialog::notifyRefresh, this, &ListenerDialog::onRefresh);
    connect(this, &ListenerDialog::notifyTimeOut, this, &ListenerDialog::onTimeOut);
    device().addDispWidget(this);
    m_attached = true;
}

void ListenerDialog::onRefresh(int, int, int) { }
