#pragma once

// A search that ends without a device although the fake processor that
// answers was probed has missed that fake's answer: it came after the probe's
// 120 ms window, as on a busy machine. A person searches again, and so do the
// tests, through waitForSearchAnswered:
//
//   QVERIFY(searcher.startSearch());
//   QVERIFY(waitForSearchAnswered(searcher, fake, [&] {
//       status.clear();                 // what the test records of a search
//       fake.clearFrames();
//       return searcher.startSearch();
//   }));
//
// An answer the application never takes still ends every search without a
// device, and the test fails on it.

#include <functional>

class CDeviceSearcher;
class FakeProcessor;

// Waits for the search under way to end; while it missed answering's answer,
// calls again() (clears the test's records and starts the search anew, false
// when it could not) and waits again, up to three searches in all. False when
// a search did not end or could not start.
bool waitForSearchAnswered(CDeviceSearcher& searcher, const FakeProcessor& answering,
                           const std::function<bool()>& again);
