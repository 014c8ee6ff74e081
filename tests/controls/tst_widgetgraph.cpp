/*
 * Qt Test cases check a CWidgetGraph page hosted over a RecordingDevice model, which keeps
 * channel, band and crossover values and logs each call so the cases can compare the logged calls
 * as text. init builds a fresh model and page for every case, and cleanup deletes the page before
 * the model it listens to. Cases change the model, broadcast a refresh, and then read the page's
 * points, curves, calculators and cover. Drags go through synthetic mouse events on the drawing
 * area. Paced sends are driven by calling the heartbeat slot by hand instead of waiting on a
 * timer.
 */
#include "controls/curvewidget.h"
#include "controls/widgetgraph.h"
#include "shell/hostedwidgetgraph.h"
#include "support/recordingdevice.h"

#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

namespace {

// Uses the point's own x and y as its centre, so presses and wheel turns land exactly where the
// page placed the point.
QPoint centreOf(const CHoverPoint& p)
{
    return QPoint(p.x, p.y);
}

// Builds the event with the widget's global mapping and no modifiers, then delivers it
// synchronously, so each assertion after the call already sees the page's reaction.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // For moves the callers pass NoButton as the changing button and LeftButton as held, which is
    // how Qt describes a drag in progress.
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, {});
    QCoreApplication::sendEvent(w, &e);
}

void turnWheel(QWidget* w, QPoint pos, int delta)
{
    // The pixel delta stays empty and only the vertical angle delta is set; a delta of 120 or -120
    // is one standard wheel notch up or down.
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase,
                  false);
    QCoreApplication::sendEvent(w, &e);
}

// Counts the presses that reach it, to see what the page lets through.
class PressProbe : public QWidget
{
public:
    // Starts at zero for each probe, so a count of one means exactly one press got past the page.
    int presses = 0;

protected:
    // Accepts and counts every press that arrives, whatever the button.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

class TestWidgetGraph : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the default locale to C so that labels such as "101.0Hz" use a dot; bandLabels then
    // sets a German locale on the page alone.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void cleanup();

    void constructedState();
    void formLabels_data();
    void formLabels();
    void bandLabels();
    void crossoverLabels_data();
    void crossoverLabels();
    void crossoverIndexesFromTheModelAreClamped_data();
    void crossoverIndexesFromTheModelAreClamped();
    void qIndexFromTheModelIsClamped();
    void graphicModeHidesPointsAndDrawsDefaults();
    void lockTypeHidesCurvesAndDisablesThePage_data();
    void lockTypeHidesCurvesAndDisablesThePage();
    void mainChannelCrossovers();
    void bandPointStaysInThePointRange();
    void gainLimitFromSetup_data();
    void gainLimitFromSetup();
    void crossoverRefreshMovesWithoutRendering();
    void channelChangeActivatesNoPoint();
    void resizeRefreshesEveryone();
    void pressesStopAtThePage();

    void bandDragLimits_data();
    void bandDragLimits();
    void pressMakesTheBandCurrent();
    void bandMovesMergeIntoOneRedraw();
    void bandSendsArePaced();
    void sendsGoToTheEditedChannel();
    void crossoverSendsArePaced();
    void subwooferCrossoverLimits_data();
    void subwooferCrossoverLimits();
    void lowPassOptionAtTheRightEdge_data();
    void lowPassOptionAtTheRightEdge();
    void hiddenCrossoverPointsCannotBeDragged();
    void mainChannelCrossoverDragStaysOnTheAxis_data();
    void mainChannelCrossoverDragStaysOnTheAxis();
    void wheel();
    void lockCover_data();
    void lockCover();
    void tickCounterWraps();

private:
    // Goes through the model rather than the page, so the page reacts only to the model's
    // broadcast, as it would in the application.
    void selectChannel(int channel) { m_device->setCurrentChannel(channel); }
    // Moves band j of the current channel to a spot of its own, so that no
    // other point covers it.
    void placeBand(int band, int type, int index)
    {
        // Acts on whichever channel is current, so callers select the channel first.
        const int ch = m_device->getCurrentChannel();
        m_device->setBandType(ch, band, type);
        // Stores gain 150, which the file's own figures put at 0 dB (180 is +3 dB, 270 is +12 dB,
        // 0 is -15 dB), and keeps the band's Q, so a drag check reads only the moved values.
        m_device->storeBandFreqGainQ(ch, band, index, 150, m_device->getBandQ(ch, band));
        // The store alone does not move the point; the refresh makes the page rebuild and read the
        // new values.
        m_device->notifyRefresh(RC_EQ_CHANGED, ch, 0);
    }
    void drag(const CHoverPoint& point, QList<QPoint> path)
    {
        // Sends every event to the drawing area, not the page, because hit testing and dragging
        // use the area's coordinates.
        QWidget* area = m_graph->curveWidget();
        sendMouse(area, QEvent::MouseButtonPress, centreOf(point), Qt::LeftButton, Qt::LeftButton);
        for (const QPoint& p : path)
            sendMouse(area, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        // With an empty path the release comes back at the press position, a click with no
        // movement, as pressMakesTheBandCurrent needs.
        sendMouse(area, QEvent::MouseButtonRelease, path.isEmpty() ? centreOf(point) : path.last(),
                  Qt::LeftButton, Qt::NoButton);
    }
    // Calls the slot directly, so the count of heartbeats is exact and the pacing checks do not
    // depend on wall-clock time.
    void heartbeats(int count)
    {
        for (int i = 0; i < count; ++i)
            m_graph->onTimeOut();
    }

    RecordingDevice* m_device = nullptr;
    CWidgetGraph* m_graph = nullptr;
};

void TestWidgetGraph::init()
{
    // A fresh model per case keeps stored values and the call journal from leaking between cases.
    m_device = new RecordingDevice;
    // Listening to the recording model, as the page host makes it.
    m_graph = new HostedWidgetGraph(m_device);
}

void TestWidgetGraph::cleanup()
{
    // The page goes first because it still refers to the model.
    delete m_graph;
    delete m_device;
}

void TestWidgetGraph::constructedState()
{
    // Building the page makes channel 1 current by itself, exactly once.
    QCOMPARE(m_device->calls("setCurrentChannel"), QStringList{"setCurrentChannel(1)"});
    QCOMPARE(int(m_device->getCurrentChannel()), 1);
    for (int ch = 0; ch < CWidgetGraph::kChannels; ++ch) {
        // Only the current channel's curve is drawn and marked shown; every other channel stays
        // hidden.
        QCOMPARE(m_graph->channelCurve(ch).isVisible(), ch == 1);
        QCOMPARE(m_graph->isChannelShown(ch), ch == 1);
    }
    // The music curve is on top, the grid first.
    const QList<IAUDIOCURVE*> curves = m_graph->curveWidget()->curves();
    // Seven curves in all: the grid first and the current channel's curve last, so it is painted
    // over the rest.
    QCOMPARE(curves.size(), 7);
    QCOMPARE(curves.first(), static_cast<const IAUDIOCURVE*>(&m_graph->coordinateCurve()));
    QCOMPARE(curves.last(), static_cast<const IAUDIOCURVE*>(&m_graph->channelCurve(1)));
    QCOMPARE(m_graph->channelCurve(1).fillAlpha(), 0.5);
    QCOMPARE(m_graph->channelCurve(0).fillAlpha(), 0.1);
    // The grid's upper line shows the channel 1 gain limit of 12 dB, while channel 0 starts at 9
    // dB.
    QCOMPARE(m_graph->coordinateCurve().upperLineDb(), 12.0);
    QCOMPARE(m_graph->gainLimit(0), 9.0);

    // Points 1 to 15, H, L; music uses 7 bands and has no low-pass point.
    QStringList texts;
    for (const CHoverPoint* p : m_graph->curveWidget()->points())
        texts << p->text;
    // Fifteen band points, then the high-pass point H, then the low-pass point L, in the drawing
    // area's list order.
    QCOMPARE(texts.join(' '), QString("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 H L"));
    for (int j = 0; j < CWidgetGraph::kBandPoints; ++j)
        QCOMPARE(m_graph->bandPoint(j).visible, j < 7);
    QVERIFY(m_graph->highPassPoint().visible);
    QVERIFY(!m_graph->lowPassPoint().visible);
    QCOMPARE(m_graph->bandPoint(0).textColor, QColor(Qt::white));
    QVERIFY(!m_graph->bandPoint(0).activeImage.isNull());

    QVERIFY(m_graph->lockCover()->isHidden());
    QVERIFY(m_graph->curveWidget()->isEnabled());
    QCOMPARE(m_graph->objectName(), QString("WidgetGraph"));
    QCOMPARE(m_graph->size(), QSize(988, 225));
    QCOMPARE(m_graph->curveWidget()->geometry(), QRect(40, 7, 920, 200));
    // The cover spans x 30 to 970 and y 0 to 209, enclosing the drawing area at x 40 to 959 and y
    // 7 to 206.
    QCOMPARE(m_graph->lockCover()->geometry(), QRect(30, 0, 941, 210));
    QVERIFY(m_graph->lockCover()->styleSheet().contains(":/r7/R7/tt.png"));
    // The cover is created last, so it lies above the drawing area.
    QCOMPARE(m_graph->children().indexOf(m_graph->lockCover())
                 > m_graph->children().indexOf(m_graph->curveWidget()),
             true);

    // Points sit on the shared mapping: band 0 of music at 99 Hz on 0 dB.
    const CCoordinateCalculator& map = m_graph->mapping();
    QCOMPARE(centreOf(m_graph->bandPoint(0)), QPoint(map.freqToX(99.0), map.dbToY(0.0)));
    // -18 dB maps to row 199, the last row of the 200-pixel-high area.
    QCOMPARE(map.dbToY(-18.0), 199);
}

void TestWidgetGraph::formLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Each row pairs an axis label's object name with the text it must show.
    const char* const rows[][2] = {
        {"label_8", "+18"},  {"label_9", "+12"},  {"label_12", "+6"},  {"label_10", "0dB"},
        {"label_13", "-6"},  {"label_14", "-12"}, {"label_15", "-18"}, {"label_16", "20"},
        {"label_20", "100"}, {"label_17", "200"}, {"label_21", "1k"},  {"label_18", "2k"},
        {"label_22", "10k"}, {"label_19", "20k"},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString(row[0]) << QString(row[1]);
}

void TestWidgetGraph::formLabels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    const QLabel* label = m_graph->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->styleSheet(), QString("color: rgb(176, 176, 176);"));

    // Shown, every label is wide enough for its text in its font, inside the page.
    m_graph->show();
    // The failure message prints the label's width, which helps when a font change makes the text
    // overflow.
    QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(text),
             qPrintable(QString::number(label->width())));
    // The label's whole geometry must lie within the page's rectangle, so no axis text is clipped
    // at the edge.
    QVERIFY(m_graph->rect().contains(label->geometry()));
}

void TestWidgetGraph::bandLabels()
{
    // Index 119 (101 Hz), +3 dB, Q index 21.
    m_device->storeBandFreqGainQ(1, 2, 119, 180, 21);
    m_device->setBandType(1, 3, 3); // high cut: 16 kHz, 0 dB
    m_device->notifyRefresh(RC_EQ_CHANGED, 1, 0);
    // A peak label carries frequency, gain and bandwidth on three lines; for a high cut only the
    // frequency line is filled and the other two stay empty.
    QCOMPARE(m_graph->bandPoint(2).label, QString("101.0Hz\n3.0dB\nBW:0.339"));
    QCOMPARE(m_graph->bandPoint(3).label, QString("16000Hz\n\n"));

    // Numbers follow the page's locale.
    m_graph->setLocale(QLocale(QLocale::German, QLocale::Germany));
    m_device->notifyRefresh(RC_EQ_CHANGED, 1, 0);
    QCOMPARE(m_graph->bandPoint(2).label, QString("101,0Hz\n3,0dB\nBW:0,339"));
    QCOMPARE(m_graph->bandPoint(3).label, QString("16.000Hz\n\n"));

    // A high cut sits on the 0 dB line whatever its gain.
    m_device->storeBandFreqGainQ(1, 3, 382, 270, 21);
    m_device->notifyRefresh(RC_EQ_CHANGED, 1, 0);
    QCOMPARE(m_graph->bandPoint(3).y, m_graph->mapping().dbToY(0.0));
}

void TestWidgetGraph::crossoverLabels_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("hpf");
    QTest::addColumn<int>("lpf");
    QTest::addColumn<QString>("highAfterRebuild");
    QTest::addColumn<QString>("highAfterUpdate");
    QTest::addColumn<QString>("low");
    // Columns: the channel, the stored HPF and LPF values, the high-pass label after a full
    // rebuild, the high-pass label after a high-pass broadcast, and the low-pass label.
    QTest::newRow("effect, 19 Hz option") << 4 << 0 << 17 << "19.0Hz\n\n"
                                          << "Off\n\n"
                                          << "Off\n\n";
    QTest::newRow("music, 18 Hz option") << 1 << 0 << 25 << "Off\n\n"
                                         << "Off\n\n"
                                         << "Off\n\n";
    QTest::newRow("centre, 18 Hz option") << 3 << 0 << 36 << "Off\n\n"
                                          << "Off\n\n"
                                          << "Off\n\n";
    QTest::newRow("centre, 200 Hz option") << 3 << 39 << 0 << "200.0Hz\n\n"
                                           << "200.0Hz\n\n"
                                           << "2500.0Hz\n\n";
    QTest::newRow("mic") << 0 << 2 << 16 << "30.0Hz\n\n"
                         << "30.0Hz\n\n"
                         << "20000.0Hz\n\n";
    // For the subwoofer the stored values are indexes into the shared frequency table, so 119
    // reads 101 Hz and 238 reads 1000 Hz.
    QTest::newRow("sub, by table index") << 2 << 119 << 238 << "101.0Hz\n\n"
                                         << "101.0Hz\n\n"
                                         << "1000.0Hz\n\n";
    // 19.7 Hz is the lowest point a subwoofer high-pass drag reaches; it is
    // not below 19.7, so it keeps its frequency after both.
    QTest::newRow("sub, lowest high-pass point") << 2 << 35 << 238 << "19.7Hz\n\n"
                                                 << "19.7Hz\n\n"
                                                 << "1000.0Hz\n\n";
    // Index 34 is 19.3 Hz: the rebuild still shows it, but the high-pass broadcast reports Off
    // because it is below 19.7 Hz.
    QTest::newRow("sub, just below it") << 2 << 34 << 238 << "19.3Hz\n\n"
                                        << "Off\n\n"
                                        << "1000.0Hz\n\n";
}

void TestWidgetGraph::crossoverLabels()
{
    QFETCH(int, channel);
    QFETCH(int, hpf);
    QFETCH(int, lpf);
    QFETCH(QString, highAfterRebuild);
    QFETCH(QString, highAfterUpdate);
    QFETCH(QString, low);

    // The channel is selected before storing, so only the refreshes, not the channel change,
    // decide what the labels show.
    selectChannel(channel);
    m_device->storeHPFFreq(channel, hpf);
    m_device->storeLPFFreq(channel, lpf);
    m_device->notifyRefresh(RC_EQ_CHANGED, channel, 0);
    QCOMPARE(m_graph->highPassPoint().label, highAfterRebuild);
    QCOMPARE(m_graph->lowPassPoint().label, low);
    // A high-pass broadcast rewrites only the high-pass label; comparing it with the rebuild text
    // shows where the two paths disagree.
    m_device->notifyRefresh(RC_HPF_FREQ, channel, 0);
    QCOMPARE(m_graph->highPassPoint().label, highAfterUpdate);
}

void TestWidgetGraph::crossoverIndexesFromTheModelAreClamped_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("lastHighPassHz");
    QTest::addColumn<double>("lastLowPassHz");
    // Each row gives the highest high-pass and low-pass frequency that channel's option list can
    // reach, which is what an out-of-range index must settle on.
    QTest::newRow("mic") << 0 << 200.0 << 20000.0;
    QTest::newRow("music") << 1 << 200.0 << 21000.0;
    QTest::newRow("centre") << 3 << 300.0 << 20500.0;
    QTest::newRow("effect") << 4 << 1000.0 << 20500.0;
}

void TestWidgetGraph::crossoverIndexesFromTheModelAreClamped()
{
    QFETCH(int, channel);
    QFETCH(double, lastHighPassHz);
    QFETCH(double, lastLowPassHz);

    // The model's reset low-pass value, 394, is far past every option list;
    // a loaded program may bring any index.
    QCOMPARE(m_device->getLPFFreq(channel), 394);
    // 300 is past the end of every high-pass option list, just as the model's reset low-pass value
    // 394 is for the low-pass lists.
    m_device->storeHPFFreq(channel, 300);
    // Selecting the channel rebuilds its calculators, so the first pair of checks covers the
    // rebuild path and the second pair covers the broadcasts.
    selectChannel(channel);
    QCOMPARE(m_graph->highPassCalculator(channel).highPassFrequency(), lastHighPassHz);
    QCOMPARE(m_graph->lowPassCalculator(channel).lowPassFrequency(), lastLowPassHz);

    m_device->notifyRefresh(RC_HPF_FREQ, channel, 0);
    m_device->notifyRefresh(RC_LPF_FREQ, channel, 0);
    QCOMPARE(m_graph->highPassCalculator(channel).highPassFrequency(), lastHighPassHz);
    QCOMPARE(m_graph->lowPassCalculator(channel).lowPassFrequency(), lastLowPassHz);
}

void TestWidgetGraph::qIndexFromTheModelIsClamped()
{
    // A Q index of 200 must come out as table entry 39, and the bandwidth label must follow that
    // clamped value.
    m_device->storeBandFreqGainQ(1, 0, 238, 210, 200); // Q stored unchecked
    m_device->notifyRefresh(RC_EQ_CHANGED, 1, 0);
    QCOMPARE(m_graph->bandCalculator(1, 0).q(), g_qTable[39]);
    QVERIFY(m_graph->bandPoint(0).label.endsWith("BW:3.595"));
}

void TestWidgetGraph::graphicModeHidesPointsAndDrawsDefaults()
{
    selectChannel(2);
    m_device->setGeqMode(2, 1);
    // From the file's own gain scale, 210 is +6 dB, which the calculator then reports.
    m_device->storeGeqGain(2, 1, 210); // +6 dB
    m_device->notifyRefresh(RC_EQ_CHANGED, 2, 0);

    for (int j = 0; j < CWidgetGraph::kBandPoints; ++j)
        QVERIFY(!m_graph->bandPoint(j).visible);
    QVERIFY(!m_graph->highPassPoint().visible);
    QVERIFY(!m_graph->lowPassPoint().visible);
    QVERIFY(!m_graph->curveWidget()->isEnabled());

    const CPEQCalculator& band = m_graph->bandCalculator(2, 1);
    // The default frequency is kept as a float, so the exact comparison widens 80.3f instead of
    // using the double 80.3.
    QCOMPARE(band.frequency(), double(80.3f));
    QCOMPARE(band.q(), 3.0);
    QCOMPARE(band.gainDb(), 6.0);
    QCOMPARE(band.type(), 0);
}

void TestWidgetGraph::lockTypeHidesCurvesAndDisablesThePage_data()
{
    QTest::addColumn<int>("lockType");
    QTest::addColumn<bool>("curveVisible");
    QTest::addColumn<bool>("enabled");
    // 0 leaves everything usable; 1 disables the page but keeps the curve; 2 and 4 also hide the
    // curve.
    QTest::newRow("unlocked") << 0 << true << true;
    QTest::newRow("lock 1") << 1 << true << false;
    QTest::newRow("lock 2") << 2 << false << false;
    QTest::newRow("lock 4") << 4 << false << false;
}

void TestWidgetGraph::lockTypeHidesCurvesAndDisablesThePage()
{
    QFETCH(int, lockType);
    QFETCH(bool, curveVisible);
    QFETCH(bool, enabled);
    m_device->setLockType(lockType, "    ");
    m_device->notifyRefresh(RC_DEVICE_INFO, 0, 0);
    QCOMPARE(m_graph->channelCurve(1).isVisible(), curveVisible);
    QCOMPARE(m_graph->isEnabled(), enabled);
    // Locking changes neither the points nor their visibility; band point 0 is still shown.
    QVERIFY(m_graph->bandPoint(0).visible);
}

void TestWidgetGraph::mainChannelCrossovers()
{
    selectChannel(5);
    // Channel 5 shows neither crossover point.
    QVERIFY(!m_graph->highPassPoint().visible);
    QVERIFY(!m_graph->lowPassPoint().visible);
    // The rebuild leaves the main channel's filters flat...
    for (int i = 0; i < RESPONSE_POINTS; ++i) {
        QCOMPARE(m_graph->highPassCalculator(5).tableValue(i), 0.0);
        QCOMPARE(m_graph->lowPassCalculator(5).tableValue(i), 0.0);
    }
    // ...a high-pass broadcast sets it from the table value and slope code.
    m_device->notifyRefresh(RC_HPF_FREQ, 5, 0);
    // For this channel the stored high-pass value is a table index, read through the mapping, and
    // the slope code is copied as is.
    QCOMPARE(m_graph->highPassCalculator(5).highPassFrequency(), m_graph->mapping().indexToFreq(35));
    QCOMPARE(m_graph->highPassCalculator(5).highPassCode(), m_device->getHPFSlope(5));
}

void TestWidgetGraph::bandPointStaysInThePointRange()
{
    // On channel 2 the setup gain limits do not apply, so +12 dB and -15 dB are drawn in full.
    selectChannel(2); // gains not capped by the setup
    m_device->storeBandFreqGainQ(2, 0, 34, 270, 21); // 19.3 Hz, +12 dB
    m_device->storeBandFreqGainQ(2, 1, 394, 0, 21); // 20.2 kHz, -15 dB
    m_device->notifyRefresh(RC_EQ_CHANGED, 2, 0);
    const CCoordinateCalculator& map = m_graph->mapping();
    // The 19.3 Hz band is drawn at 19.7 Hz, the lowest point position, yet its calculator keeps
    // the stored 19.3 Hz, so only the marker is moved, not the response.
    QCOMPARE(centreOf(m_graph->bandPoint(0)), QPoint(map.freqToX(double(19.7f)), map.dbToY(12.0)));
    QCOMPARE(m_graph->bandCalculator(2, 0).frequency(), map.indexToFreq(34));
    QCOMPARE(centreOf(m_graph->bandPoint(1)), QPoint(map.freqToX(20200.0), map.dbToY(-15.0)));
}

void TestWidgetGraph::gainLimitFromSetup_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("limit0");
    QTest::addColumn<double>("limit1");
    // Setup index 8 sets channel 0's limit (30 gives 9 dB, 60 gives 12 dB) and index 9 sets
    // channel 1's limit (0 gives 6 dB). Index 10 leaves both at the defaults of 9 and 12.
    QTest::newRow("channel 0, item 30") << 30 << 8 << 9.0 << 12.0;
    QTest::newRow("channel 0, item 60") << 60 << 8 << 12.0 << 12.0;
    QTest::newRow("channel 1, item 0") << 0 << 9 << 9.0 << 6.0;
    QTest::newRow("other index") << 0 << 10 << 9.0 << 12.0;
}

void TestWidgetGraph::gainLimitFromSetup()
{
    QFETCH(int, value);
    QFETCH(int, index);
    QFETCH(double, limit0);
    QFETCH(double, limit1);
    // The value travels in the first argument and the setup index in the second.
    m_device->notifyRefresh(RC_SETUP_VALUE, value, index);
    QCOMPARE(m_graph->gainLimit(0), limit0);
    QCOMPARE(m_graph->gainLimit(1), limit1);
    // Shown at the next rebuild.
    m_device->notifyRefresh(RC_EQ_CHANGED, 1, 0);
    QCOMPARE(m_graph->coordinateCurve().upperLineDb(), limit1);
}

void TestWidgetGraph::crossoverRefreshMovesWithoutRendering()
{
    selectChannel(0);
    // The image is copied, so later checks compare against the old pixels and not a live
    // reference.
    const QImage before = *m_graph->channelCurve(0).image();
    m_device->storeHPFFreq(0, 20); // 120 Hz
    m_device->notifyRefresh(RC_HPF_FREQ, 0, 0);
    // The moved crossover point goes to the front of the drawing area's point list, the spot the
    // other cases read as the active point.
    QCOMPARE(m_graph->curveWidget()->points().first(), &m_graph->highPassPoint());
    QCOMPARE(m_graph->highPassPoint().x, m_graph->mapping().freqToX(120.0));
    QCOMPARE(m_graph->highPassCalculator(0).highPassFrequency(), 120.0);
    // The channel's curve image is unchanged, so a crossover broadcast moves the point and the
    // calculator without redrawing the curve.
    QCOMPARE(*m_graph->channelCurve(0).image(), before);

    m_device->storeLPFFreq(0, 0); // 12.01 kHz
    m_device->notifyRefresh(RC_LPF_FREQ, 0, 0);
    QCOMPARE(m_graph->curveWidget()->points().first(), &m_graph->lowPassPoint());
    QCOMPARE(m_graph->lowPassPoint().x, m_graph->mapping().freqToX(12010.0));
    QCOMPARE(*m_graph->channelCurve(0).image(), before);

    // The next rebuild draws both.
    m_device->notifyRefresh(RC_EQ_CHANGED, 0, 0);
    QVERIFY(*m_graph->channelCurve(0).image() != before);
}

void TestWidgetGraph::channelChangeActivatesNoPoint()
{
    m_device->setCurrentBand(4);
    CHoverPoint* active = m_graph->curveWidget()->points().first();
    QCOMPARE(active, &m_graph->bandPoint(4));
    selectChannel(3); // 3 bands: point 5 is now hidden, current band 0
    // A channel change neither clears the active point nor picks a new one, even when that point
    // becomes hidden.
    QCOMPARE(m_graph->curveWidget()->points().first(), active);
    QVERIFY(active->active);
    QVERIFY(!active->visible);
}

void TestWidgetGraph::resizeRefreshesEveryone()
{
    m_device->clearJournal();
    // The old and new sizes are the same, yet the page still sends its refresh, so the broadcast
    // does not depend on a real size change.
    QResizeEvent event(QSize(988, 225), QSize(988, 225));
    QCoreApplication::sendEvent(m_graph, &event);
    // The journal holds only this refresh, with the same code the other cases expect after a band
    // redraw.
    QCOMPARE(m_device->journal(), QStringList{"notifyRefresh(236,0,0)"});
}

void TestWidgetGraph::pressesStopAtThePage()
{
    PressProbe parent;
    m_graph->setParent(&parent);
    // Position (5, 215) lies outside the drawing area, which spans x 40 to 959 and y 7 to 206, so
    // the press lands on the page itself.
    sendMouse(m_graph, QEvent::MouseButtonPress, QPoint(5, 215), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(parent.presses, 0);
    // A right press is not kept, so Qt passes it on to the parent and the probe counts it.
    sendMouse(m_graph, QEvent::MouseButtonPress, QPoint(5, 215), Qt::RightButton, Qt::RightButton);
    QCOMPARE(parent.presses, 1);
    // Detaches before the stack probe is destroyed, so the probe does not delete the page that
    // cleanup deletes.
    m_graph->setParent(nullptr);
}

void TestWidgetGraph::bandDragLimits_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("gain");
    // Columns: the channel, the band type, the drag target in area coordinates, then the table
    // index and gain code expected to be stored.
    QTest::newRow("peak, left edge, top") << 1 << 0 << QPoint(0, 0) << 35 << 270;
    QTest::newRow("peak, far left, above") << 1 << 0 << QPoint(-300, -80) << 35 << 270;
    QTest::newRow("peak, centre") << 1 << 0 << QPoint(460, 100) << 197 << 150;
    // Far outside the area the index and gain stop at 394 and 0, so a drag never carries a value
    // off the axis.
    QTest::newRow("peak, far right, below") << 1 << 0 << QPoint(1300, 400) << 394 << 0;
    QTest::newRow("peak, bottom edge") << 1 << 0 << QPoint(460, 199) << 197 << 0;
    // Rows 100 and 89 are eleven pixels apart and the code moves by 19, a step of 0.1 dB.
    QTest::newRow("peak, 0.1 dB steps") << 1 << 0 << QPoint(460, 89) << 197 << 169;
    QTest::newRow("low shelf, right") << 1 << 1 << QPoint(919, 100) << 382 << 150;
    QTest::newRow("high shelf, left") << 1 << 2 << QPoint(0, 100) << 65 << 150;
    // The high cut starts at index 370 rather than 240, and a leftward drag stops it at 367;
    // dragged to the top, it still stores gain 150, the 0 dB line.
    QTest::newRow("high cut, left, top") << 1 << 3 << QPoint(0, 0) << 367 << 150;
    // On the subwoofer both shelf types stop at 238 from either side.
    QTest::newRow("sub low shelf, right") << 2 << 1 << QPoint(919, 100) << 238 << 150;
    QTest::newRow("sub high shelf, left") << 2 << 2 << QPoint(0, 100) << 238 << 150;
}

void TestWidgetGraph::bandDragLimits()
{
    QFETCH(int, channel);
    QFETCH(int, type);
    QFETCH(QPoint, target);
    QFETCH(int, index);
    QFETCH(int, gain);

    selectChannel(channel);
    placeBand(0, type, type == 3 ? 370 : 240);
    // Read before the drag so the expected call can carry the Q unchanged.
    const uchar q = m_device->getBandQ(channel, 0);
    m_device->clearJournal();
    drag(m_graph->bandPoint(0), {target});
    const QStringList stores = m_device->calls("storeBandFreqGainQ");
    // A drag to one target must store exactly once, on one path, with the band's existing Q.
    QCOMPARE(stores.size(), 1);
    QCOMPARE(stores.first(),
             QString("storeBandFreqGainQ(%1,0,%2,%3,%4)").arg(channel).arg(index).arg(gain).arg(q));
    QCOMPARE(m_device->getBandFreq(channel, 0), index);
}

void TestWidgetGraph::pressMakesTheBandCurrent()
{
    placeBand(3, 0, 300);
    m_device->clearJournal();
    // The empty path makes a press and release in place, without moving.
    drag(m_graph->bandPoint(3), {});
    QCOMPARE(m_device->calls("setCurrentBand"), QStringList{"setCurrentBand(3)"});
    QCOMPARE(m_graph->curveWidget()->points().first(), &m_graph->bandPoint(3));
    // Nothing was stored by the press alone.
    QVERIFY(m_device->calls("storeBandFreqGainQ").isEmpty());
}

void TestWidgetGraph::bandMovesMergeIntoOneRedraw()
{
    placeBand(0, 0, 240);
    // Several moves before any timer tick must collapse into a single refresh.
    drag(m_graph->bandPoint(0), {QPoint(300, 80), QPoint(310, 70), QPoint(320, 60)});
    m_device->clearJournal();
    m_graph->timera_run();
    QCOMPARE(m_device->calls("notifyRefresh"), QStringList{"notifyRefresh(236,1,0)"});
    // The point snapped to the stored table point.
    QCOMPARE(m_graph->bandPoint(0).x, m_graph->mapping().indexToX(m_device->getBandFreq(1, 0)));
    m_device->clearJournal();
    m_graph->timera_run();
    // With no new moves a second tick sends nothing.
    QVERIFY(m_device->calls("notifyRefresh").isEmpty());
}

void TestWidgetGraph::bandSendsArePaced()
{
    placeBand(0, 0, 240);
    drag(m_graph->bandPoint(0), {QPoint(300, 80), QPoint(310, 70), QPoint(320, 60), QPoint(330, 50)});
    // Read after the drag so the expected send carries the value the drag stored.
    const int gain = m_device->getBandGain(1, 0);
    m_device->clearJournal();
    // Every third heartbeat, at most twice after the last move.
    heartbeats(2);
    QVERIFY(m_device->calls("setBandGain").isEmpty());
    heartbeats(1);
    // The band's gain goes out on the third heartbeat after the journal is cleared.
    QCOMPARE(m_device->calls("setBandGain"), QStringList{QString("setBandGain(1,0,%1,0)").arg(gain)});
    heartbeats(3);
    QCOMPARE(m_device->calls("setBandGain").size(), 2);
    // Thirty more heartbeats add nothing: no more than two band sends follow the last move.
    heartbeats(30);
    QCOMPARE(m_device->calls("setBandGain").size(), 2);
}

void TestWidgetGraph::sendsGoToTheEditedChannel()
{
    selectChannel(0);
    // Index 4 is 40 Hz, away from the band placed next, so the drag grabs the band and not the
    // high-pass point.
    m_device->storeHPFFreq(0, 4); // 40 Hz, clear of the bands
    placeBand(1, 0, 240);
    drag(m_graph->bandPoint(1), {QPoint(500, 50)});
    drag(m_graph->highPassPoint(), {QPoint(200, 100)});
    const int band = m_device->getBandGain(0, 1);
    const int hpf = m_device->getHPFFreq(0);
    // The channel changes before any heartbeat, yet both pending sends must still name channel 0.
    selectChannel(4); // before anything went out
    m_device->clearJournal();
    heartbeats(3);
    QCOMPARE(m_device->calls("setBandGain"), QStringList{QString("setBandGain(0,1,%1,0)").arg(band)});
    QCOMPARE(m_device->calls("setHPFFreq"), QStringList{QString("setHPFFreq(0,%1)").arg(hpf)});
}

void TestWidgetGraph::crossoverSendsArePaced()
{
    selectChannel(0);
    QList<QPoint> path;
    for (int i = 0; i < 8; ++i)
        path << QPoint(775 + 20 * i, 100); // ends at x 915, 19.4 kHz
    drag(m_graph->lowPassPoint(), path);
    QCOMPARE(m_device->getLPFFreq(0), 14); // 19.0 kHz, the last option below 19.44 kHz
    m_device->clearJournal();
    heartbeats(1);
    // The first heartbeat after the drag sends the low-pass option that the drag stored.
    QCOMPARE(m_device->calls("setLPFFreq"), QStringList{"setLPFFreq(0,14)"});
    // Each send carries the model's value at that moment.
    m_device->storeLPFFreq(0, 3);
    heartbeats(10);
    const QStringList sends = m_device->calls("setLPFFreq");
    // Six sends in all across the eleven heartbeats since the journal was cleared, and the last
    // one carries the value stored by hand.
    QCOMPARE(sends.size(), 6);
    QCOMPARE(sends.last(), QString("setLPFFreq(0,3)"));
}

void TestWidgetGraph::subwooferCrossoverLimits_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("otherIndex");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    // Subwoofer high-pass lies between 35 (19.7 Hz) and 238 (1 kHz) and stays one index below the
    // low-pass; with the low-pass at 0 it stays at 0 instead of going negative.
    QTest::newRow("H, right: at most 1 kHz") << true << 300 << 900 << 238;
    QTest::newRow("H, left: at least 19.7 Hz") << true << 300 << -50 << 35;
    QTest::newRow("H stays below L") << true << 100 << 900 << 99;
    QTest::newRow("H with L at the bottom stays on the axis") << true << 0 << 900 << 0;
    // Subwoofer low-pass stops at 274 (2 kHz) and stays one index above the high-pass; with the
    // high-pass at 394 it stays at 394.
    QTest::newRow("L, right: at most 2 kHz") << false << 35 << 2000 << 274;
    QTest::newRow("L stays above H") << false << 150 << 0 << 151;
    QTest::newRow("L with H at the top stays on the axis") << false << 394 << 0 << 394;
}

void TestWidgetGraph::subwooferCrossoverLimits()
{
    QFETCH(bool, highPass);
    QFETCH(int, otherIndex);
    QFETCH(int, x);
    QFETCH(int, expected);

    selectChannel(2);
    // Place the dragged point on its own spot first.
    m_device->setHPFFreq(2, highPass ? 50 : otherIndex);
    m_device->setLPFFreq(2, highPass ? otherIndex : 340);
    // The rebuild places both points at their new values before the drag.
    m_device->notifyRefresh(RC_EQ_CHANGED, 2, 0);
    const CHoverPoint& point = highPass ? m_graph->highPassPoint() : m_graph->lowPassPoint();
    QVERIFY(point.visible);
    m_device->clearJournal();
    drag(point, {QPoint(x, 100)});
    const QString op = highPass ? "storeHPFFreq" : "storeLPFFreq";
    QCOMPARE(m_device->calls(op), QStringList{QString("%1(2,%2)").arg(op).arg(expected)});
    QCOMPARE(highPass ? m_device->getHPFFreq(2) : m_device->getLPFFreq(2), expected);
}

void TestWidgetGraph::lowPassOptionAtTheRightEdge_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("option");
    // Music's option 24 and mic's option 16 are 20 kHz; centre's 36 and effect's 17 are Off, past
    // the right edge.
    QTest::newRow("music, at the edge: 20 kHz") << 1 << 921 << 24;
    QTest::newRow("mic, past the edge: 20 kHz") << 0 << 922 << 16;
    QTest::newRow("centre, past the edge: off") << 3 << 922 << 36;
    QTest::newRow("effect, far past the edge: off") << 4 << 3000 << 17;
    QTest::newRow("effect, far left: first option") << 4 << -400 << 0;
}

void TestWidgetGraph::lowPassOptionAtTheRightEdge()
{
    QFETCH(int, channel);
    QFETCH(int, x);
    QFETCH(int, option);
    selectChannel(channel);
    if (channel == 1) {
        // Music has no visible low-pass point; drive the slot directly.
        CHoverPoint* point = const_cast<CHoverPoint*>(&m_graph->lowPassPoint());
        point->x = x;
        m_graph->hoverPointMoved(point);
    } else {
        // Option 5 moves the point away from the edge, so the drag starts from a known spot.
        m_device->storeLPFFreq(channel, 5);
        m_device->notifyRefresh(RC_EQ_CHANGED, channel, 0);
        drag(m_graph->lowPassPoint(), {QPoint(x, 100)});
    }
    QCOMPARE(m_device->getLPFFreq(channel), option);
}

void TestWidgetGraph::hiddenCrossoverPointsCannotBeDragged()
{
    // Music's low-pass point is hidden but still placed at its frequency.
    QVERIFY(!m_graph->lowPassPoint().visible);
    m_device->clearJournal();
    drag(m_graph->lowPassPoint(), {QPoint(100, 100)});
    // Pressing where a hidden point sits does not grab it: nothing is stored and the reset value
    // 394 stays.
    QVERIFY(m_device->calls("storeLPFFreq").isEmpty());
    QCOMPARE(m_device->getLPFFreq(1), 394);

    selectChannel(5);
    // Both crossover points of channel 5 are hidden, so neither drag may store anything.
    for (const CHoverPoint* point : {&m_graph->highPassPoint(), &m_graph->lowPassPoint()})
        drag(*point, {QPoint(100, 100)});
    QVERIFY(m_device->calls("storeHPFFreq").isEmpty());
    QVERIFY(m_device->calls("storeLPFFreq").isEmpty());
}

void TestWidgetGraph::mainChannelCrossoverDragStaysOnTheAxis_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("index");
    // Channel 5's index runs from 0 to 394; x far outside the area must stop at those ends, and x
    // 460 maps to 197.
    QTest::newRow("H far left") << true << -500 << 0;
    QTest::newRow("H far right") << true << 5000 << 394;
    QTest::newRow("L far left") << false << -500 << 0;
    QTest::newRow("L just past the edge") << false << 922 << 394;
    QTest::newRow("L inside") << false << 460 << 197;
}

void TestWidgetGraph::mainChannelCrossoverDragStaysOnTheAxis()
{
    QFETCH(bool, highPass);
    QFETCH(int, x);
    QFETCH(int, index);
    // The main channel's crossover index is the table index itself, so a
    // drag outside the area must not carry an index off the axis. The
    // points are hidden there; drive the slot directly.
    selectChannel(5);
    CHoverPoint* point
        = const_cast<CHoverPoint*>(highPass ? &m_graph->highPassPoint() : &m_graph->lowPassPoint());
    point->x = x;
    m_graph->hoverPointMoved(point);
    QCOMPARE(highPass ? m_device->getHPFFreq(5) : m_device->getLPFFreq(5), index);
}

void TestWidgetGraph::wheel()
{
    placeBand(2, 0, 300);
    m_device->setCurrentBand(2);
    // Selecting a channel resets the model's current band to 0 while point 3 stays active on the
    // page.
    selectChannel(1); // current band back to 0, point 3 still active
    m_device->clearJournal();
    turnWheel(m_graph->curveWidget(), centreOf(m_graph->bandPoint(2)), -120);
    // The first turn over point 3 makes band 2 current again.
    QCOMPARE(m_device->calls("setCurrentBand"), QStringList{"setCurrentBand(2)"});

    m_device->clearJournal();
    turnWheel(m_graph->curveWidget(), centreOf(m_graph->bandPoint(2)), -120);
    QVERIFY(m_device->calls("setCurrentBand").isEmpty());
    turnWheel(m_graph->curveWidget(), centreOf(m_graph->bandPoint(2)), 120);
    // After the second down-turn and the up-turn, only this refresh is logged: no band change and
    // no store.
    QCOMPARE(m_device->journal(), QStringList{"notifyRefresh(236,0,0)"});
}

void TestWidgetGraph::lockCover_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("mask");
    // Each channel is locked by one bit in one device info byte; the rows give that byte and mask.
    QTest::newRow("mic") << 0 << 0 << 0x02;
    QTest::newRow("music") << 1 << 1 << 0x02;
    QTest::newRow("sub") << 2 << 1 << 0x20;
    QTest::newRow("centre") << 3 << 1 << 0x80;
    QTest::newRow("effect") << 4 << 0 << 0x04;
}

void TestWidgetGraph::lockCover()
{
    QFETCH(int, channel);
    QFETCH(int, byte);
    QFETCH(int, mask);
    selectChannel(channel);
    // Other bits do not cover this channel.
    m_device->setDeviceInfoField(uchar(byte), uchar(~mask & 0xff));
    m_graph->timera_run();
    QVERIFY(m_graph->lockCover()->isHidden());
    m_device->setDeviceInfoField(uchar(byte), uchar(mask));
    m_graph->timera_run();
    QVERIFY(!m_graph->lockCover()->isHidden());

    // The main channel leaves the cover as it was.
    selectChannel(5);
    m_device->setDeviceInfoField(uchar(byte), 0);
    m_graph->timera_run();
    QVERIFY(!m_graph->lockCover()->isHidden());
    selectChannel(channel);
    // Back on the channel, the next tick reads the cleared bit and hides the cover.
    m_graph->timera_run();
    QVERIFY(m_graph->lockCover()->isHidden());
}

void TestWidgetGraph::tickCounterWraps()
{
    // 9999 divides by 3, so it is a band tick.
    heartbeats(9999); // the counter stands at 9999, a multiple of 3
    placeBand(0, 0, 240);
    drag(m_graph->bandPoint(0), {QPoint(300, 80)});
    m_device->clearJournal();
    // 10000 leaves remainder 1 when divided by 3, so no band send.
    heartbeats(1); // 10000: no band tick
    QVERIFY(m_device->calls("setBandGain").isEmpty());
    // After the wrap the counter is 0, a multiple of 3, so the pending band send goes out.
    heartbeats(1); // restarts at 0, which is a band tick
    QCOMPARE(m_device->calls("setBandGain").size(), 1);
}

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(TestWidgetGraph)
#include "tst_widgetgraph.moc"
