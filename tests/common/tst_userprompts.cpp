// The standard question box: what it shows in each language, and the answer
// the operator's button, key or close gives.

#include "common/userprompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class TestUserPrompts : public QObject
{
    Q_OBJECT

private slots:
    void questionBoxShowsWarningAndYesNo_data();
    void questionBoxShowsWarningAndYesNo();
    void questionAnswersAsTheOperatorChose_data();
    void questionAnswersAsTheOperatorChose();
};

void TestUserPrompts::questionBoxShowsWarningAndYesNo_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");

    // The language flag changes only the two button texts; icon, title and message are the same in
    // both rows.
    QTest::newRow("English") << false << "Yes"
                             << "No";
    QTest::newRow("Chinese") << true << QString::fromUtf8("是") << QString::fromUtf8("否");
}

void TestUserPrompts::questionBoxShowsWarningAndYesNo()
{
    QFETCH(bool, chinese);
    QFETCH(QString, yes);
    QFETCH(QString, no);

    QWidget page;
    // The box is returned for the caller to own; declared after page, the unique_ptr deletes it
    // first, which takes it out of page's children before page is destroyed.
    const std::unique_ptr<QMessageBox> box(
        makeQuestionBox(&page, QStringLiteral("Delete"), QStringLiteral("Delete All program?"), chinese));

    QCOMPARE(box->parentWidget(), &page);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(box->windowTitle(), QStringLiteral("Delete"));
    QCOMPARE(box->text(), QStringLiteral("Delete All program?"));
    // Exactly two buttons: Yes first with the accept role, No second with the reject role.
    const QList<QAbstractButton*> buttons = box->buttons();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->text(), yes);
    QCOMPARE(box->buttonRole(buttons.at(0)), QMessageBox::AcceptRole);
    QCOMPARE(buttons.at(1)->text(), no);
    QCOMPARE(box->buttonRole(buttons.at(1)), QMessageBox::RejectRole);
    // Escape is tied to No, so pressing it answers the same as clicking No.
    QCOMPARE(box->escapeButton(), buttons.at(1));
}

void TestUserPrompts::questionAnswersAsTheOperatorChose_data()
{
    QTest::addColumn<QString>("operatorDoes");
    QTest::addColumn<bool>("answer");

    // Only clicking Yes answers true; every other way of leaving the box answers false.
    QTest::newRow("clicks Yes") << "yes" << true;
    QTest::newRow("clicks No") << "no" << false;
    QTest::newRow("presses Escape") << "escape" << false;
    QTest::newRow("closes the box") << "close" << false;
}

// The standard prompts run the box modally; the operator acts once it shows.
void TestUserPrompts::questionAnswersAsTheOperatorChose()
{
    QFETCH(QString, operatorDoes);
    QFETCH(bool, answer);

    QWidget page;
    // The page is shown so the box opens over a window on screen.
    page.show();
    QString shownTitle;
    QTimer hands;
    // question() runs its box modally and returns only once it closes, so the operator's action
    // has to come from this timer, which fires from inside that modal loop.
    QObject::connect(&hands, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks that come before the box is the active modal widget and visible do nothing; the
        // timer simply fires again 10 ms later.
        if (!box || !box->isVisible())
            return;
        // Stopped before acting, so the box is answered once even if another tick fires while it
        // closes.
        hands.stop();
        // Recorded to show that the box acted on is the one this question opened.
        shownTitle = box->windowTitle();
        const QList<QAbstractButton*> buttons = box->buttons();
        if (operatorDoes == QLatin1String("yes"))
            QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        else if (operatorDoes == QLatin1String("no"))
            QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        else if (operatorDoes == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    // Started before question() is called, since that call blocks until the box closes.
    hands.start(10);

    const bool answered = userPrompts().question(&page, QStringLiteral("Reset"),
                                                 QStringLiteral("Do you Reset all filter?"), false);

    // An empty title here means the timer never found the box.
    QCOMPARE(shownTitle, QStringLiteral("Reset"));
    QCOMPARE(answered, answer);
}

QTEST_MAIN(TestUserPrompts)
#include "tst_userprompts.moc"
