/*
 * A test form whose button writes a fixed 100-byte file of (row, column) byte pairs to the home
 * folder. A failure at open or at the final flush becomes one operator warning, and a language
 * change retranslates the form.
 */
#include "shell/formmike.h"

#include "common/userprompts.h"
#include "ui_formmike.h"

#include <QDataStream>
#include <QDir>
#include <QEvent>
#include <QFile>

namespace {

// Five rows of ten columns, two bytes each: 5 × 10 × 2 = 100 bytes.
constexpr int kRows = 5;
constexpr int kColumns = 10;

} // namespace

FormMike::FormMike(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::FormMike)
{
    m_ui->setupUi(this);
}

FormMike::~FormMike()
{
    delete m_ui;
}

QString FormMike::testFilePath()
{
    return QDir::home().filePath(QStringLiteral("aaff.txt"));
}

bool FormMike::writeTestFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QFile::WriteOnly | QFile::Truncate)) {
        warnCannotWrite(fileName, file.errorString());
        return false;
    }
    QDataStream out(&file);
    for (int i = 0; i < kRows; ++i) {
        // QDataStream writes each quint8 as one raw byte with no header, so the file runs (0,0),
        // (0,1) … (4,9).
        for (int j = 0; j < kColumns; ++j)
            out << quint8(i) << quint8(j);
    }
    file.close(); // flushes: a full disk shows here
    // Checking both the stream and the file catches an error from any write or from the flush
    // above.
    if (out.status() != QDataStream::Ok || file.error() != QFileDevice::NoError) {
        warnCannotWrite(fileName, file.errorString());
        return false;
    }
    return true;
}

void FormMike::warnCannotWrite(const QString& fileName, const QString& reason)
{
    userPrompts().warning(this, tr("Write File"), tr("Cannot write file %1: %2.").arg(fileName, reason));
}

void FormMike::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

void FormMike::on_pushButton_clicked()
{
    writeTestFile(testFilePath());
}

void FormMike::on_btnclose_clicked()
{
    hide();
}
