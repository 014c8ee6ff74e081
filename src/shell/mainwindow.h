#pragma once

#include <QMainWindow>

#include <memory>

class CWidgetDevice;

namespace Ui {
class MainWindow;
}

// The application's one window, of fixed size. It drives the 50 ms heartbeat
// that every page ticks on (a test may set another interval, see WaitPace),
// swallows mouse, wheel and key presses application-wide while the device
// model reports a long operation, and disconnects when it is closed while
// connected. Its central page host ("widget") holds every page.
class CMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kHeartbeatMs = 50;

    explicit CMainWindow(QWidget* parent = nullptr);
    ~CMainWindow() override;

    // The page host, "widget".
    CWidgetDevice* pageHost() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_widget_destroyed();
    void on_widget_destroyed(QObject*);

private:
    std::unique_ptr<Ui::MainWindow> m_ui;
    int m_heartbeat = 0;
};
