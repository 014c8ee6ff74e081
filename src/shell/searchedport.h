#pragma once

class QWidget;

// How the older button bar and the communication test dialog reach the
// processor's port: a search probes the present ports with the searcher's own
// link, and the main link is then opened on the port that answered. Both go
// through the protocol engines, which wait for an exchange in flight before
// they touch a port.
namespace SearchedPort {

// Scans the ports and probes the first present one; the searcher goes on
// through the list and reports on the status line. False when nothing could
// be probed (no port, or a search is still running).
bool startSearch();

// The searcher's current port: where the last search was answered, or 0 when
// it found nothing (also before the first search). While a search runs it is
// the port being probed.
int found();

// Sets the main link's port to port and opens it; true when it is open.
bool openMainPort(int port);

// Tells the operator that the main port cannot be opened before a search
// has found the processor (a modal warning message on parent).
void warnNoDevice(QWidget* parent);

} // namespace SearchedPort
