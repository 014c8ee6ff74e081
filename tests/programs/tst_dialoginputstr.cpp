// The program name dialog: what the store operation reads after the run.

#include "programs/dialoginputstr.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The value m_text holds when the dialog opens; the exit tests expect it unchanged after Cancel,
// Escape or closing the window, even though a name was typed first.
const QString kUntouched = QStringLiteral("Memory       ");

// Builds the padding the accepted text carries: every accepted row expects exactly 21 blanks after
// the edit's content.
QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

} // namespace

class TestDialogInputStr : public QObject
{
    Q_OBJECT

private slots:
    void okTakesTheTypedNameWithBlanks_data();
    void okTakesTheTypedNameWithBlanks();
    void otherWaysOutLeaveTheFields_data();
    void otherWaysOutLeaveTheFields();
};

// Each row's expected text is the line edit's content, cut to 15 characters, followed by 21
// blanks. For example, "Memory 1" (8 characters) becomes a 29-character string.
void TestDialogInputStr::okTakesTheTypedNameWithBlanks_data()
{
    QTest::addColumn<QString>("prefilled");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    QTest::newRow("typed") << QString() << QStringLiteral("Memory 1")
                           << QStringLiteral("Memory 1") + blanks(21);
    // Accepting with nothing typed still yields the 21 blanks, not an empty string.
    QTest::newRow("empty") << QString() << QString() << blanks(21);
    QTest::newRow("pre-filled, unchanged")
        << QStringLiteral("Preset ") << QString() << QStringLiteral("Preset ") + blanks(21);
    // Seventeen letters typed keep only the first 15, and text set through setText is cut the same
    // way, so the limit holds for both routes.
    QTest::newRow("typing stops at 15")
        << QString() << QStringLiteral("ABCDEFGHIJKLMNOPQ") << QStringLiteral("ABCDEFGHIJKLMNO") + blanks(21);
    QTest::newRow("pre-filled beyond 15")
        << QStringLiteral("ABCDEFGHIJKLMNOPQ") << QString() << QStringLiteral("ABCDEFGHIJKLMNO") + blanks(21);
}

void TestDialogInputStr::okTakesTheTypedNameWithBlanks()
{
    QFETCH(QString, prefilled);
    QFETCH(QString, typed);
    QFETCH(QString, text);

    DialogInputStr dialog;
    dialog.setText(prefilled);
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    // An empty string sends no keys, so pre-filled rows keep setText's content as it stands.
    QTest::keyClicks(edit, typed);
    // "pushButton" is the button that accepts. Accepting must set m_result to kAccepted, fill
    // m_text and hide the dialog.
    dialog.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();

    QCOMPARE(dialog.m_result, DialogInputStr::kAccepted);
    QCOMPARE(dialog.m_text, text);
    QVERIFY(dialog.isHidden());
}

void TestDialogInputStr::otherWaysOutLeaveTheFields_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << QStringLiteral("cancel");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("window closed") << QStringLiteral("close");
}

void TestDialogInputStr::otherWaysOutLeaveTheFields()
{
    QFETCH(QString, way);

    DialogInputStr dialog;
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit")), QStringLiteral("Party"));
    // "pushButton_2" is the Cancel button.
    if (way == QLatin1String("cancel"))
        dialog.findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
    else if (way == QLatin1String("escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();

    QCOMPARE(dialog.m_result, quint8(0));
    QCOMPARE(dialog.m_text, kUntouched);
    QVERIFY(dialog.isHidden());
}

QTEST_MAIN(TestDialogInputStr)
#include "tst_dialoginputstr.moc"
