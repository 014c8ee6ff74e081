// The top tool bar without a processor: the lock button's text, the setup
// page buttons, the lock and about buttons.

#include "device/idevice.h"
#include "device/velmora.h"
#include "shell/dialogabout.h"
#include "shell/formtoolbutton.h"
#include "shell/widgetdevice.h"
#include "support/shellfixture.h"
#include "support/testpace.h"

#include <QPushButton>
#include <QTest>

// Each test function gets a fresh shell through init and cleanup, so pages opened or the lock
// pressed in one test do not carry into the next.
class TestFormToolButton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyTheLockButtonShowsText();
    void lockButtonFollowsTheLockFlags();
    void setupButtonsToggleTheirPages_data();
    void setupButtonsToggleTheirPages();
    void lockButtonHidesTheSetupPages();
    void aboutButtonOpensTheAboutDialog();

private:
    FormToolButton& toolBar() const { return m_shell->toolBar(); }
    QPushButton* button(const QString& name) const { return toolBar().findChild<QPushButton*>(name); }
    QWidget* page(const QString& name) const { return m_shell->pageHost().findChild<QWidget*>(name); }

    std::unique_ptr<ShellFixture> m_shell;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickApplication};
};

// init runs before every test function and every data row, and a failed start fails that test.
void TestFormToolButton::init()
{
    m_shell = std::make_unique<ShellFixture>();
    QVERIFY(m_shell->start());
}

void TestFormToolButton::cleanup()
{
    m_shell.reset();
}

void TestFormToolButton::onlyTheLockButtonShowsText()
{
    const QList<QPushButton*> buttons = toolBar().findChildren<QPushButton*>();
    // findChildren searches recursively, and the tool bar must hold exactly seven buttons.
    QCOMPARE(buttons.size(), 7);
    for (QPushButton* each : buttons) {
        if (each != toolBar().lockButton())
            QVERIFY2(each->text().isEmpty(), qPrintable(each->objectName()));
    }
}

void TestFormToolButton::lockButtonFollowsTheLockFlags()
{
    IDEVICE& device = m_shell->device();
    // timeOut() is called directly so the lock text is refreshed at once instead of waiting for a
    // timer.
    toolBar().timeOut();
    QCOMPARE(toolBar().lockButton()->text(), QStringLiteral("lock"));
    // Setting field 1 to 0x08 makes the button read "Unlock", and setting it back to 0 restores
    // "lock".
    device.setDeviceInfoField(1, 0x08);
    toolBar().timeOut();
    QCOMPARE(toolBar().lockButton()->text(), QStringLiteral("Unlock"));
    device.setDeviceInfoField(1, 0);
    toolBar().timeOut();
    QCOMPARE(toolBar().lockButton()->text(), QStringLiteral("lock"));
}

void TestFormToolButton::setupButtonsToggleTheirPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::newRow("device setup") << "btnFile"
                                  << "Formdevicesetup";
    QTest::newRow("programs") << "btnDevice"
                              << "formprog";
    QTest::newRow("system setup") << "btnsystemsetup"
                                  << "formsystemsetup";
}

void TestFormToolButton::setupButtonsToggleTheirPages()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    // The first click shows the page and the second hides it again; the button stays enabled
    // between the two clicks.
    QTest::mouseClick(button(name), Qt::LeftButton);
    QVERIFY(!this->page(page)->isHidden());
    QVERIFY(button(name)->isEnabled());
    QTest::mouseClick(button(name), Qt::LeftButton);
    QVERIFY(this->page(page)->isHidden());
}

void TestFormToolButton::lockButtonHidesTheSetupPages()
{
    QTest::mouseClick(button(QStringLiteral("btnDevice")), Qt::LeftButton);
    QVERIFY(!page(QStringLiteral("formprog"))->isHidden());
    // The lock click must hide all three setup pages, including the two that were never opened.
    QTest::mouseClick(toolBar().lockButton(), Qt::LeftButton);
    for (const char* name : {"Formdevicesetup", "formprog", "formsystemsetup"})
        QVERIFY2(page(QLatin1String(name))->isHidden(), name);
}

void TestFormToolButton::aboutButtonOpensTheAboutDialog()
{
    QTest::mouseClick(button(QStringLiteral("btnlanguage")), Qt::LeftButton);
    // The prompts record holds the class name of each dialog opened, and the about dialog is
    // opened from the button named btnlanguage.
    QCOMPARE(m_shell->prompts().dialogs(), QStringList{QStringLiteral("DialogAbout")});
    // The about dialog is created as a child of the tool bar, and only one of them exists.
    QCOMPARE(toolBar().findChildren<DialogAbout*>().size(), 1);
}

QTEST_MAIN(TestFormToolButton)
#include "tst_formtoolbutton.moc"
