#pragma once

#include "device/idevice.h"

#include <QDialog>

// Base of the output dialogs whose forms are loaded at run time: a dialog
// that follows the device model as a display listener. Broadcasts are
// re-emitted as notifyRefresh and reach onRefresh on the GUI thread (queued
// when they come from the protocol thread). A dialog calls attachToDevice()
// last in its constructor; it leaves the listener list when destroyed.
class ListenerDialog : public QDialog, public IDISPWIDGET
{
    Q_OBJECT

public:
    ~ListenerDialog() override;

    void refresh(int code, int a, int b) final { emit notifyRefresh(code, a, b); }
    void timeOut() final { emit notifyTimeOut(); }

signals:
    void notifyRefresh(int code, int a, int b);
    void notifyTimeOut();

protected slots:
    virtual void onRefresh(int code, int a, int b);
    virtual void onTimeOut() { }

protected:
    explicit ListenerDialog(QWidget* parent);
    void attachToDevice();

private:
    bool m_attached = false;
};
