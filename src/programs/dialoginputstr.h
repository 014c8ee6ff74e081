#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DialogInputStr;
}

// Asks for the name under which the program page stores a program. The
// caller reads the outcome from the fields after the modal run: m_result is
// kAccepted only after OK, and m_text is then the typed name followed by
// blanks, so that a short name reaches the processor blank-padded. Cancel and
// every other way of closing leave both fields as they were.
class DialogInputStr : public QDialog
{
    Q_OBJECT

public:
    static constexpr quint8 kAccepted = 10;
    static constexpr int kTrailingBlanks = 21;

    explicit DialogInputStr(QWidget* parent = nullptr);
    ~DialogInputStr() override;

    // Pre-fills the line edit, which keeps at most 15 characters.
    void setText(const QString& text);

    quint8 m_result = 0;
    QString m_text;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    std::unique_ptr<Ui::DialogInputStr> m_ui;
};
