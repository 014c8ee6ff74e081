// The test form: its 100-byte test file, the warning when the file cannot be
// written, and its two working buttons. It needs no device model: it is no
// display listener.

#include "peripheryfixtures.h"
#include "shell/formmike.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace periphery;

namespace {

// (i, j) for i 0 to 4 and j 0 to 9, one byte each.
QByteArray testBytes()
{
    QByteArray bytes;
    // Five times ten pairs give 100 bytes: 0,0, 0,1, and so on up to 4,9.
    for (char i = 0; i < 5; ++i) {
        for (char j = 0; j < 10; ++j)
            bytes.append(i).append(j);
    }
    return bytes;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // the test bytes.
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFormMike : public QObject
{
    Q_OBJECT

private slots:
    void writesTheTestBytes_data();
    void writesTheTestBytes();
    void unwritableFileWarnsAndWritesNothing();
    void testButtonWritesIntoTheHomeFolder();
    void closeButtonHidesTheForm();
};

void TestFormMike::writesTheTestBytes_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file yet

    QTest::newRow("new file") << QByteArray();
    // A 300-byte file left in place would keep its tail if the write did not truncate, so the size
    // check below would fail.
    QTest::newRow("replaces a longer file") << QByteArray(300, 'x');
    QTest::newRow("replaces an earlier test file") << testBytes();
}

void TestFormMike::writesTheTestBytes()
{
    QFETCH(QByteArray, before);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("aaff.txt"));
    // An empty row value means no file exists before the write.
    if (!before.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QFile::WriteOnly));
        file.write(before);
    }
    PeripheryPrompts prompts;
    FormMike form;

    QVERIFY(form.writeTestFile(path));
    QCOMPARE(contents(path).size(), 100);
    QCOMPARE(contents(path), testBytes());
    QVERIFY(prompts.warnings.isEmpty());
}

void TestFormMike::unwritableFileWarnsAndWritesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder "missing" is never created, so opening the file for writing fails.
    const QString path = dir.filePath(QStringLiteral("missing/aaff.txt"));
    PeripheryPrompts prompts;
    FormMike form;

    QVERIFY(!form.writeTestFile(path));
    QCOMPARE(prompts.warnings.size(), 1);
    QCOMPARE(prompts.warnings.at(0).parent, &form);
    QCOMPARE(prompts.warnings.at(0).title, QStringLiteral("Write File"));
    const QString text = prompts.warnings.at(0).text;
    // The message reads "Cannot write file <path>: <reason>."; the path is passed as the failure
    // text when the check fails.
    QVERIFY2(text.startsWith(QStringLiteral("Cannot write file ") + path + QStringLiteral(": ")),
             qPrintable(text));
    QVERIFY(text.endsWith(QLatin1Char('.')));
    QVERIFY(text.size() > QStringLiteral("Cannot write file %1: .").arg(path).size()); // the reason is given
    // A failed write leaves no file behind.
    QVERIFY(!QFile::exists(path));
}

void TestFormMike::testButtonWritesIntoTheHomeFolder()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // HOME is redirected to a temporary folder so testFilePath() points there; the scope guard
    // restores it on every exit, including a failed QVERIFY.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });

    const QString path = QDir(home.path()).filePath(QStringLiteral("aaff.txt"));
    QCOMPARE(FormMike::testFilePath(), path);
    PeripheryPrompts prompts;
    FormMike form;
    auto* button = form.findChild<QPushButton*>(QStringLiteral("pushButton"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("音量"));

    // A second click rewrites the same file, and the contents must still be exactly the 100 test
    // bytes.
    button->click();
    button->click();
    QCOMPARE(contents(path), testBytes());
    QVERIFY(prompts.warnings.isEmpty());
}

void TestFormMike::closeButtonHidesTheForm()
{
    FormMike form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* close = form.findChild<QPushButton*>(QStringLiteral("btnclose"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("关闭"));
    close->click();
    // The close button hides the form rather than leaving it visible.
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(TestFormMike)
#include "tst_formmike.moc"
