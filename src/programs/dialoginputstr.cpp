/*
 * Holds the program-name dialog: OK sets kAccepted and the padded name, then closes; Cancel only
 * closes.
 */
#include "programs/dialoginputstr.h"

#include "ui_dialoginputstr.h"

DialogInputStr::DialogInputStr(QWidget* parent)
    : QDialog(parent)
    , m_text(QStringLiteral("Memory       "))
    , m_ui(new Ui::DialogInputStr)
{
    m_ui->setupUi(this);
}

DialogInputStr::~DialogInputStr() = default;

void DialogInputStr::setText(const QString& text)
{
    m_ui->lineEdit->setText(text);
}

void DialogInputStr::on_pushButton_clicked()
{
    m_result = kAccepted;
    // 21 blanks follow the typed text, however long it is.
    m_text = m_ui->lineEdit->text() + QString(kTrailingBlanks, QLatin1Char(' '));
    close();
}

void DialogInputStr::on_pushButton_2_clicked()
{
    close();
}
