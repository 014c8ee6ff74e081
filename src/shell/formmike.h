#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class FormMike;
}

// A developer's test form that stays in the page host: one button writes a
// fixed 100-byte test file, another hides the form, the rest do nothing. It
// is no display listener.
class FormMike : public QWidget
{
    Q_OBJECT

public:
    explicit FormMike(QWidget* parent = nullptr);
    ~FormMike() override;

    // Where the test button writes: "aaff.txt" in the user's home folder, a
    // fixed place that is writable and easy to find.
    static QString testFilePath();

    // Writes the test bytes (i, j) for i 0 to 4 and j 0 to 9, replacing the
    // file. False, after a warning to the operator, when it cannot be written.
    bool writeTestFile(const QString& fileName);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushButton_clicked();
    void on_btnclose_clicked();

private:
    void warnCannotWrite(const QString& fileName, const QString& reason);

    Ui::FormMike* m_ui;
};
