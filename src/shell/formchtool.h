#pragma once

#include "device/idevice.h"
#include "pagebase/channelpage_listener.h"

#include <QWidget>

#include <memory>

class QPushButton;

namespace Ui {
class FormChTool;
}

// The channel selector: six image buttons at the right edge of the window.
// A click makes that channel current and has the page host show its page; a
// page selection from anywhere checks the matching button. Its theatre-mode
// button is hidden in this model.
class FormChTool : public QWidget, public PageListener
{
    Q_OBJECT

public:
    explicit FormChTool(QWidget* parent = nullptr);
    ~FormChTool() override;

    // Makes page 0 to 5 (equal to the channel number) current.
    static void selectChannel(int page);

    // The channel button of page 0 to 5; nullptr for any other page.
    QPushButton* buttonOfPage(int page) const;
    QPushButton* theatreButton() const;

signals:
    void notifyRefresh(int code, int a, int b);

public slots:
    void onRefresh(int code, int a, int b);
    void on_btnmain_clicked();
    void on_btnmike_clicked(bool);
    void on_btnmusic_clicked(bool);
    void on_btndvd_clicked(bool);
    void on_btnsurround_clicked();
    void on_btnsub_clicked();
    void on_btncenter_clicked();
    void on_btnmike_clicked();
    void on_btnmusic_clicked();
    void on_btndvd_clicked();

protected:
    void forwardRefresh(int code, int a, int b) override;
    // The selector has no texts and nothing to do on the heartbeat.
    void tick() override { }

private:
    void setChannelButtonsEnabled(bool enabled);

    std::unique_ptr<Ui::FormChTool> m_ui;
};
