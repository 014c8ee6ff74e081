// The message dialog: its form loaded from the resources, the icon of each
// kind, and Close.

#include "shell/dialogmessage.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The 100 by 100 area of the form where the icon is drawn; the grabbed dialog image is cut to this
// rectangle before it is compared.
const QRect kIconArea(10, 30, 100, 100);

// icon over a plain background, as the dialog should show it.
QImage expectedIconArea(const QString& iconPath, QColor background)
{
    // The image starts as plain background, and an empty path returns it unchanged, which is what
    // kinds with no icon should show.
    QImage expected(kIconArea.size(), QImage::Format_ARGB32);
    expected.fill(background);
    if (iconPath.isEmpty())
        return expected;
    const QImage icon = QImage(iconPath).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor over = icon.pixelColor(x, y);
            // Each pixel is alpha-blended over the background: for alpha 0.5, icon red 1.0 and
            // background red 0.2, the result is 0.5 + 0.1 = 0.6. Pixels beyond the icon's size
            // keep the background.
            const double a = over.alphaF();
            expected.setPixelColor(x, y,
                                   QColor::fromRgbF(over.redF() * a + background.redF() * (1 - a),
                                                    over.greenF() * a + background.greenF() * (1 - a),
                                                    over.blueF() * a + background.blueF() * (1 - a)));
        }
    }
    return expected;
}

// Largest difference of one colour channel between the two images.
int largestDifference(const QImage& actual, const QImage& expected)
{
    // Only red, green and blue are compared, not alpha, so the result lies between 0 and 255.
    int largest = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                                std::abs(qBlue(a) - qBlue(e))});
        }
    }
    return largest;
}

} // namespace

class TestDialogMessage : public QObject
{
    Q_OBJECT

private slots:
    void formComesFromTheResource();
    void drawsTheIconOfItsKind_data();
    void drawsTheIconOfItsKind();
    void closeRejects();
};

// Only Close is offered, the size is fixed, and the text is cut at the
// label's edges rather than wrapped.
void TestDialogMessage::formComesFromTheResource()
{
    CDialogMessage dialog;
    // A new dialog defaults to the Information kind.
    QCOMPARE(dialog.m_kind, int(CDialogMessage::Information));
    QVERIFY(dialog.m_lblText);
    QCOMPARE(dialog.m_lblText->objectName(), QStringLiteral("lblText"));
    QCOMPARE(dialog.m_lblText->geometry(), QRect(140, 30, 191, 111));
    QVERIFY(!dialog.m_lblText->wordWrap());
    QCOMPARE(dialog.m_lblText->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);

    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("btnClose"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnOk"));
    QVERIFY(close && ok);
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QVERIFY(close->isVisibleTo(&dialog));
    // isVisibleTo checks the hidden state relative to the dialog, so the test does not need to
    // show the dialog.
    QVERIFY(!ok->isVisibleTo(&dialog));

    QCOMPARE(dialog.size(), QSize(400, 200));
    QCOMPARE(dialog.minimumSize(), QSize(400, 200));
    QCOMPARE(dialog.maximumSize(), QSize(400, 200));
}

void TestDialogMessage::drawsTheIconOfItsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("icon");

    QTest::newRow("information") << 0 << ":/forms/images/msgInfo.png";
    QTest::newRow("success") << 1 << ":/forms/images/msgOK.png";
    QTest::newRow("warning") << 2 << ":/forms/images/msgAlert.png";
    QTest::newRow("error") << 3 << ":/forms/images/msgError.png";
    // Kinds outside 0 to 3 expect no icon, so the icon area should match the plain background.
    QTest::newRow("kind 4: none") << 4 << QString();
    QTest::newRow("negative kind: none") << -1 << QString();
}

void TestDialogMessage::drawsTheIconOfItsKind()
{
    QFETCH(int, kind);
    QFETCH(QString, icon);

    // Icons must be exactly the size of the area, so the blended expectation lines up pixel for
    // pixel with the grab.
    if (!icon.isEmpty())
        QCOMPARE(QImage(icon).size(), QSize(100, 100));
    CDialogMessage dialog;
    dialog.m_kind = kind;
    dialog.m_lblText->setText(QStringLiteral("A text that has nothing to do with the icon"));

    // grab() renders the dialog without showing it; both images are converted to ARGB32 before
    // their pixels are compared.
    const QImage shown = dialog.grab().toImage().copy(kIconArea).convertToFormat(QImage::Format_ARGB32);
    const QColor background = dialog.palette().color(QPalette::Window);
    // A tolerance of 2 per channel absorbs rounding between the test's blending and the dialog's
    // painting.
    QVERIFY(largestDifference(shown, expectedIconArea(icon, background)) <= 2);
}

void TestDialogMessage::closeRejects()
{
    CDialogMessage dialog;
    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("btnClose"));
    QVERIFY(close);
    // The click is queued on a zero timer so it runs inside the event loop that exec() starts;
    // exec() blocks until then.
    QTimer::singleShot(0, close, &QPushButton::click);
    // Should Close not end the dialog, this ends it with another result.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(99); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

QTEST_MAIN(TestDialogMessage)
#include "tst_dialogmessage.moc"
