/*
 * Sets up the about dialog from its form and shows the compile date, again after each language
 * change retranslates the form.
 */
#include "shell/dialogabout.h"

#include "shell/helpdocument.h"
#include "ui_dialogabout.h"

#include <QDate>
#include <QDir>
#include <QEvent>
#include <QLocale>

DialogAbout::DialogAbout(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogAbout)
{
    m_ui->setupUi(this);
    showBuildDate();
    m_ui->btn_help->hide();
    m_ui->widget_logo->hide();
    m_ui->label_8->hide();
    m_ui->label_6->hide();
}

DialogAbout::~DialogAbout()
{
    delete m_ui;
}

void DialogAbout::setLanguageTexts(bool chinese)
{
    m_ui->btn_help->setText(chinese ? tr("帮助") : tr("Help"));
    m_ui->btn_about_ok->setText(chinese ? tr("确定") : tr("OK"));
}

void DialogAbout::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // retranslateUi resets label_4 to its form text, so the date is written again.
        showBuildDate();
    }
}

void DialogAbout::on_btn_help_clicked()
{
    HelpDocument::open(QStringLiteral("/Zozoriv6id.pdf"));
}

void DialogAbout::on_btn_about_ok_clicked()
{
    close();
}

void DialogAbout::showBuildDate()
{
    // __DATE__ reads like "Jan  5 2025".
    const QString compiled = QString::fromLatin1(__DATE__).simplified();
    // simplified() has collapsed the double space before a one-digit day, so "MMM d yyyy" fits;
    // the C locale parses the English month names under any system locale, and the label shows
    // yyyy-MM-dd.
    const QDate date = QLocale::c().toDate(compiled, QStringLiteral("MMM d yyyy"));
    m_ui->label_4->setText(QStringLiteral("Build:") + date.toString(Qt::ISODate));
}
