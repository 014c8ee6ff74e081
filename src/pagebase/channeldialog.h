#pragma once

#include "device/idevice.h"
#include "device/velmora.h"
#include "pagebase/channelpage_listener.h"

#include <QDialog>

// Base of the dialogs that follow the channel page pattern: a QDialog with
// the same listener part as ChannelPage (registration, refresh broadcasts
// re-emitted as notifyRefresh and handled by onRefresh on the GUI thread,
// language memo, tick). A dialog builds its form, bindings and send order in
// its constructor and calls attachToDevice() last.
class ChannelDialog : public QDialog, public PageListener
{
    Q_OBJECT

public:
    ~ChannelDialog() override;

signals:
    void notifyRefresh(int code, int a, int b);

protected slots:
    virtual void onRefresh(int code, int a, int b) = 0;

protected:
    ChannelDialog(QWidget* parent, quint8 languageMemoStart);

    void attachToDevice();

    static IDEVICE& device() { return ::device(); }

    void forwardRefresh(int code, int a, int b) final;
};
