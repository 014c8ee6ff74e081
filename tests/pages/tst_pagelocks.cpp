// Lock covers on every page that has one, used with the mouse and the
// keyboard: an edit made just before the processor reports a lock still
// goes out at the next tick, and the cover stops every edit after it.

#include "pages/form3vol.h"
#include "pages/formcenterparams.h"
#include "pages/formcinemavol.h"
#include "pages/formmainparams.h"
#include "pages/formmikeeffect.h"
#include "pages/formmikeparams.h"
#include "pages/formsubparams.h"
#include "support/pagetestrig.h"

#include "controls/spinboxtyping.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>

namespace {

std::unique_ptr<QWidget> makePage(const QString& name)
{
    const std::map<QString, std::function<std::unique_ptr<QWidget>()>> pages = {
        {"strip", [] { return std::make_unique<Form3Vol>(); }},
        {"microphone", [] { return std::make_unique<FormMikeParams>(); }},
        {"music", [] { return std::make_unique<FormMainParams>(); }},
        {"cinema", [] { return std::make_unique<FormCinemaVol>(); }},
        {"centre", [] { return std::make_unique<FormCenterParams>(); }},
        {"subwoofer", [] { return std::make_unique<FormSubParams>(); }},
        {"effect", [] { return std::make_unique<FormMikeEffect>(); }},
    };
    return pages.at(name)();
}

// A mouse click where the control stands in its window: whatever lies on top
// there takes it.
void clickAt(QWidget* control)
{
    QWidget* window = control->window();
    const QPoint place = control->mapTo(window, control->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, place);
}

// What the operator does to the control after clicking it: "type" a number
// and Enter, "down" one item of a list, or nothing more ("click").
void edit(QWidget* control, const QString& action, const QString& typed)
{
    clickAt(control);
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    if (action == QLatin1String("type")) {
        auto* box = qobject_cast<QAbstractSpinBox*>(control);
        SpinBoxTyping::typeOver(*box, typed);
        SpinBoxTyping::pressEnter(*box);
    } else if (action == QLatin1String("down")) {
        QTest::keyClick(control, Qt::Key_Down);
    }
}

} // namespace

class TestPageLocks : public QObject
{
    Q_OBJECT

private slots:
    void editJustBeforeTheLockGoesOut_data();
    void editJustBeforeTheLockGoesOut();

private:
    PageTestRig m_rig;
};

void TestPageLocks::editJustBeforeTheLockGoesOut_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lockFlags");
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QString>("sent");

    // clang-format off
    QTest::newRow("strip, music volume")
        << "strip" << "spinBox_musicvol" << "type" << "-20.5" << 0x0100 << "THR_music"
        << sendText("setMusicParam", 0x00, 20);
    QTest::newRow("microphone page, optimize")
        << "microphone" << "comboBox_option" << "down" << "" << 0x0002 << "THR_mike"
        << sendText("setMicParam", 6, 1);
    QTest::newRow("music page, pitch")
        << "music" << "btnp4" << "click" << "" << 0x0400 << "THR_pitch"
        << sendText("setMusicParam", 0x04, 3);
    QTest::newRow("cinema page, music gain")
        << "cinema" << "spinBox_music" << "type" << "-10.3" << 0x0200 << "THR_param"
        << sendText("setMusicParam", 0x21, 40);
    QTest::newRow("centre page, output gain")
        << "centre" << "spinBox_output" << "type" << "-20.3" << 0x4000 << "THR_vol"
        << sendText("setCenterParam", 0, 20);
    QTest::newRow("centre page, music gain")
        << "centre" << "spinBox_music" << "type" << "-3.0" << 0x8000 << "THR_param"
        << sendText("setCenterParam", 3, 55);
    QTest::newRow("subwoofer page, output gain")
        << "subwoofer" << "spinBox_outputgain" << "type" << "-10.5" << 0x1000 << "THR_vol"
        << sendText("setSubParam", 0, 20);
    QTest::newRow("effect page, echo gain")
        << "effect" << "spinBox_echo_vol" << "type" << "-10.5" << 0x0004 << "THR_param"
        << sendText("setMicParam", 0x20, 40);
    // clang-format on
}

void TestPageLocks::editJustBeforeTheLockGoesOut()
{
    QFETCH(QString, page);
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(int, lockFlags);
    QFETCH(QString, cover);
    QFETCH(QString, sent);

    m_rig.setLockFlags(0);
    const std::unique_ptr<QWidget> shown = makePage(page);
    QVERIFY(showActive(*shown));
    QWidget* target = childWidget(*shown, qPrintable(control));
    m_rig.device().clearJournal();

    edit(target, action, typed);
    m_rig.setLockFlags(quint16(lockFlags));
    QVERIFY(childWidget(*shown, qPrintable(cover))->isVisible());
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList{sent});

    // Under the cover the same edit does nothing.
    m_rig.device().clearJournal();
    edit(target, action, typed);
    QVERIFY(!target->hasFocus());
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
}

QTEST_MAIN(TestPageLocks)
#include "tst_pagelocks.moc"
