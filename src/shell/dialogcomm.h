#pragma once

#include <QDialog>

namespace Ui {
class DialogComm;
}

// The "Comm Test" panel: search for the processor, open the main port on the
// port that answered, and send test values. The device model ignores the
// online, offline and gain requests, so the dialog never puts the model
// online and never sends a frame of its own; only the search probes the line.
class DialogComm : public QDialog
{
    Q_OBJECT

public:
    explicit DialogComm(QWidget* parent = nullptr);
    ~DialogComm() override;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_horizontalSlider_valueChanged(int value);
    void on_BtnGain_clicked();
    void on_BtnOffine_clicked();
    void on_BtnOnline_clicked();
    void on_BtnSearch_clicked();

private:
    Ui::DialogComm* m_ui;
};
