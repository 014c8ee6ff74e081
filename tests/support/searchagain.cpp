/*
 * Waits up to 10 s for each search to stop and repeats it while the answering fake received a
 * search command but the searcher ended on port 0. The loop returns true once a search is not
 * missed or after the third search, and false on a search that does not end or an again() that
 * fails.
 */
#include "support/searchagain.h"

#include "device/commandset.h"
#include "device/devicesearcher.h"
#include "support/fakeframes.h"
#include "support/fakeprocessor.h"

#include <QTest>

namespace {

constexpr int kSearches = 3;
constexpr int kSearchEndMs = 10000;

} // namespace

bool waitForSearchAnswered(CDeviceSearcher& searcher, const FakeProcessor& answering,
                           const std::function<bool()>& again)
{
    for (int search = 1;; ++search) {
        if (!QTest::qWaitFor([&] { return !searcher.isSearching(); }, kSearchEndMs))
            return false;
        // The chain ends on the port that answered, or past the last one.
        const bool answerMissed
            = searcher.currentPort() == 0 && frameCommands(answering.frames()).contains(int(CMD_SEARCH));
        if (!answerMissed || search == kSearches)
            return true;
        if (!again())
            return false;
    }
}
