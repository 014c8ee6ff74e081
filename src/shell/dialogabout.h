#pragma once

#include <QDialog>

namespace Ui {
class DialogAbout;
}

// The about dialog: model, version, build and revision over a picture, the
// maker's logo and rights notice, and an OK button. Its help button exists
// but is hidden.
class DialogAbout : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAbout(QWidget* parent = nullptr);
    ~DialogAbout() override;

    // The button texts in Chinese or in English.
    void setLanguageTexts(bool chinese);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_btn_help_clicked();
    void on_btn_about_ok_clicked();

private:
    void showBuildDate();

    Ui::DialogAbout* m_ui;
};
