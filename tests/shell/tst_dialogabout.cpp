// The about dialog: fixed size, what it hides, its button texts in both
// languages, and a single close for a click on OK.

#include "shell/dialogabout.h"

#include <QEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestDialogAbout : public QObject
{
    Q_OBJECT

private slots:
    void fixedSizeWithItsExtrasHidden();
    void buttonTextsFollowTheLanguage();
    void okClosesOnce();
};

void TestDialogAbout::fixedSizeWithItsExtrasHidden()
{
    DialogAbout dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About"));
    // Equal minimum and maximum sizes mean the dialog cannot be resized from 450 by 209.
    QCOMPARE(dialog.minimumSize(), QSize(450, 209));
    QCOMPARE(dialog.maximumSize(), QSize(450, 209));
    // Each listed name must be a child widget of the dialog, and the name is printed as the
    // failure message.
    for (const char* name : {"btn_help", "widget_logo", "label_8", "label_6"})
        QVERIFY2(dialog.findChild<QWidget*>(QLatin1String(name))->isHidden(), name);
    for (const char* name : {"label", "label_7", "label_2", "label_3", "label_4", "label_5", "btn_about_ok"})
        QVERIFY2(!dialog.findChild<QWidget*>(QLatin1String(name))->isHidden(), name);
}

void TestDialogAbout::buttonTextsFollowTheLanguage()
{
    DialogAbout dialog;
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btn_about_ok"));
    auto* help = dialog.findChild<QPushButton*>(QStringLiteral("btn_help"));

    // Passing true switches the two button texts to Chinese, as the comparisons below expect.
    dialog.setLanguageTexts(true);
    QCOMPARE(ok->text(), QStringLiteral("确定"));
    QCOMPARE(help->text(), QStringLiteral("帮助"));

    // A language change rebuilds the form's own (English) texts.
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers synchronously, so the rebuilt texts can be checked on the next line.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(help->text(), QStringLiteral("Help"));
    // Rebuilding the form's texts leaves the help button hidden.
    QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("btn_help"))->isHidden());
}

void TestDialogAbout::okClosesOnce()
{
    DialogAbout dialog;
    dialog.show();
    // The spy is attached after show(), so it counts only the finished signals that the OK click
    // causes.
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btn_about_ok")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(finished.size(), 1);
}

QTEST_MAIN(TestDialogAbout)
#include "tst_dialogabout.moc"
