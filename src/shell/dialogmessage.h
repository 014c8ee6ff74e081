#pragma once

#include <QDialog>
#include <QImage>

#include <array>

class QLabel;
class QPushButton;
class QString;

// A small modal message with an icon left of its text and a Close button. Its
// widgets come from the form file ":/forms/DialogMessage.ui", built into the
// program and loaded at run time.
//
// Use: create it on the stack with the caller as parent, set m_kind and the
// text of m_lblText, run it modally (or let present() do all of that).
class CDialogMessage : public QDialog
{
    Q_OBJECT

public:
    enum Kind { Information = 0, Success = 1, Warning = 2, Error = 3 };

    explicit CDialogMessage(QWidget* parent = nullptr);
    ~CDialogMessage() override;

    // Shows text with the icon of kind, modally, through the shell's prompts.
    static void present(QWidget* parent, int kind, const QString& text);

    // Which icon to draw; any value other than 0 to 3 draws none.
    int m_kind = Information;
    QLabel* m_lblText = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_btnOk = nullptr; // not offered: the message only closes
    QPushButton* m_btnClose = nullptr;
    std::array<QImage, 4> m_icons; // by kind
};
