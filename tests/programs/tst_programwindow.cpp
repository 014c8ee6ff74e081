// The program page in the main window, online against the fake processor, as
// the operator uses it: buttons pressed at their places in the window. After
// a program file is loaded the window takes clicks again; no progress window
// stays behind to hold it.

#include "device/idevice.h"
#include "programs/formprog.h"
#include "shell/formtoolbutton.h"
#include "shell/mainwindow.h"
#include "shell/pagepointers.h"
#include "support/bytefiles.h"
#include "support/fakeprocessor.h"
#include "support/pagetestrig.h"
#include "support/programwrites.h"
#include "support/shellfixture.h"
#include "support/testpace.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kCom = 3;
constexpr quint8 kProgramName = 0xF6;
// Longer than the time after which a progress window comes up by itself.
constexpr int kAfterLoadMs = 5000;

QByteArray signedBlock(char fill)
{
    QByteArray block(512, fill);
    block[0] = 1;
    block[510] = char(0xA5);
    block[511] = char(0x5A);
    return block;
}

int countOf(const FakeProcessor& fake, quint8 cmd)
{
    int count = 0;
    for (const FakeReceivedFrame& frame : fake.frames())
        count += frame.cmd == cmd ? 1 : 0;
    return count;
}

QList<QProgressDialog*> visibleProgressWindows()
{
    QList<QProgressDialog*> shown;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* progress = qobject_cast<QProgressDialog*>(widget);
        if (progress && progress->isVisible())
            shown.append(progress);
    }
    return shown;
}

} // namespace

class TestProgramWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void singleFileLoadLeavesTheWindowFree_data();
    void singleFileLoadLeavesTheWindowFree();

private:
    // Presses the mouse at the centre of a widget of the program page, where
    // it lies in the main window.
    void clickOnPage(QWidget* target);

    std::unique_ptr<ShellFixture> m_shell;
    std::unique_ptr<FakeProcessor> m_fake;
    QTemporaryDir m_dir;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickApplication};
};

void TestProgramWindow::initTestCase()
{
    m_shell = std::make_unique<ShellFixture>();
    m_fake = std::make_unique<FakeProcessor>();
    QVERIFY(m_shell->startOnline(*m_fake, kCom));
    QTest::mouseClick(m_shell->toolBar().findChild<QPushButton*>(QStringLiteral("btnDevice")),
                      Qt::LeftButton);
    QTRY_VERIFY(g_pFormProg->isVisible());
}

void TestProgramWindow::cleanupTestCase()
{
    m_shell.reset();
    m_fake.reset();
}

void TestProgramWindow::clickOnPage(QWidget* target)
{
    QVERIFY(target && target->isVisible());
    const QPoint at = target->mapTo(&m_shell->window(), target->rect().center());
    QCOMPARE(m_shell->window().childAt(at), target);
    QTest::mouseClick(m_shell->window().windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void TestProgramWindow::singleFileLoadLeavesTheWindowFree_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("program");

    QTest::newRow(".sgd") << 0 << "one.sgd" << 1;
    QTest::newRow(".sed") << 1 << "one.sed" << 31;
}

void TestProgramWindow::singleFileLoadLeavesTheWindowFree()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(int, program);

    QVERIFY(writeFileBytes(m_dir.filePath(name), signedBlock('s')));
    childWidget<QTabWidget>(*g_pFormProg, "tabWidget")->setCurrentIndex(tab);
    QTest::qWait(100); // the tick shows the buttons of the tab
    m_fake->clearFrames();
    m_shell->prompts().clear();
    m_shell->prompts().answerFile(m_dir.filePath(name));

    clickOnPage(childWidget<QPushButton>(*g_pFormProg, "btn_openfile"));
    QTRY_COMPARE(m_fake->state().programs.at(program), signedBlock('s'));
    const QString fault = programWriteFault(m_fake->frames(), program, signedBlock('s'));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QTest::qWait(kAfterLoadMs);

    // The main window is modal itself; nothing modal lies above it.
    QCOMPARE(QApplication::activeModalWidget(), &m_shell->window());
    QCOMPARE(visibleProgressWindows().size(), 0);
    QVERIFY(m_shell->prompts().warnings().isEmpty());
    m_fake->clearFrames();
    clickOnPage(childWidget<QPushButton>(*g_pFormProg, "btn_ref"));
    QTRY_VERIFY(countOf(*m_fake, kProgramName) >= 15);
}

QTEST_MAIN(TestProgramWindow)
#include "tst_programwindow.moc"
