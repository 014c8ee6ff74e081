#pragma once

#include "device/idevice.h"
#include "pagebase/channelpage_listener.h"

#include <QPointer>
#include <QWidget>

class CWidgetStatus;
class DialogAbout;
class QPushButton;

namespace Ui {
class FormToolButton;
}

// The strip of image buttons across the top of the window: connect and
// disconnect, the three setup pages, lock, help and about, and the status
// line. Its heartbeat tick keeps the link alive while online and warns when
// the processor stops answering.
class FormToolButton : public QWidget, public PageListener
{
    Q_OBJECT

public:
    static constexpr int kKeepAliveTicks = 30; // 1.5 s of 50 ms ticks
    static constexpr quint32 kMissesForWarning = 5;

    explicit FormToolButton(QWidget* parent = nullptr);
    ~FormToolButton() override;

    // The look of the connect button: while online it shows how to go offline.
    void setConnectButtonStyle(bool online);

    QPushButton* connectButton() const;
    // A click's connect or disconnect sequence is running.
    bool isConnecting() const { return m_connecting; }
    QPushButton* lockButton() const;
    CWidgetStatus* statusLine() const;

signals:
    void notifyRefresh(int code, int a, int b);
    void notifyTimeOut();

public slots:
    void onRefresh(int code, int a, int b);
    void onTimeOut();

protected:
    void changeEvent(QEvent* event) override;
    void forwardRefresh(int code, int a, int b) override;
    // Re-applies the connect button's look.
    void setLanguageTexts() override;
    void tick() override;

private slots:
    void on_btnsystemsetup_clicked();
    void on_btnDevice_clicked();
    void on_btnFile_clicked();
    void on_btnConnect_clicked();
    void on_btnConnect_clicked(bool);
    void on_btnlock_clicked();
    void on_btnabout_clicked();
    void on_btnlanguage_clicked();

private:
    friend class ConnectSequence;

    void keepAlive();
    void showLockState();
    void readProgramNames();
    void clearButtonTexts();

    quint32 m_tickCount = 0;
    quint32 m_keepAliveMisses = 0;
    bool m_readNames = false;
    Ui::FormToolButton* m_ui;
    quint8 m_dataError = 0;
    bool m_connecting = false;
    QPointer<DialogAbout> m_aboutDialog; // made once, reused
};
