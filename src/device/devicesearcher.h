#pragma once

#include "common/bilingualtext.h"
#include "device/iprotocol.h"

#include <QList>
#include <QString>

class CProtocol;
class ICommStatus;
class ISerialPort;

// Serial port numbers that opened at the last scan, in the order they were
// first found. Used on the GUI thread only.
extern QList<int> g_presentPorts;

// Position of the first entry equal to n; g_presentPorts.size() when absent.
int findPresentPort(int n);
// Appends n unless it is listed already.
void addPresentPort(int n);
// The entry after the first n; 0 when n is absent or last.
int nextPresentPort(int n);
// Removes every entry equal to n.
void removePresentPort(int n);

// Finds the port the processor answers on. It has a protocol engine and a
// serial port of its own, so that the main link is not disturbed, and probes
// the present ports one after the other with the search command: an
// unanswered probe moves on to the next listed port, an answer ends the
// search with the reply mark of the top-level object set to 99.
//
// Everything runs on the GUI thread: the engine hands its packets back there,
// and the next probe is posted from the reply handler. The port is opened and
// closed through the engine, which waits for an exchange in flight.
//
// One probe chain runs at a time: while it runs, a new scan or search, and
// opening or closing the port from outside, are refused (they would take the
// port from under the chain).
class CDeviceSearcher : public IProtocolEvent
{
public:
    // Creates the engine and the port and scans COM1 to COM100 at once.
    CDeviceSearcher();
    virtual ~CDeviceSearcher();

    CDeviceSearcher(const CDeviceSearcher&) = delete;
    CDeviceSearcher& operator=(const CDeviceSearcher&) = delete;

    void onEvent(Packet* packet) override;
    virtual void setStatusSink(ICommStatus* sink);

    // Rebuilds g_presentPorts by trying to open every port number. Does
    // nothing while a search runs.
    void scanPorts();

    // The whole start of a search: scan, take the first present port, open
    // it and probe it. False when a search is running, no port is present,
    // the first port would not open or the probe could not be posted.
    bool startSearch();

    // Probes the current port, which the caller has opened (openPort). False
    // when there is no engine, a search is running, the port is not open or
    // the probe could not be posted; true once the probe is on its way.
    bool searchOnPort();

    // Sets the searcher's port number and opens it / closes it; both leave
    // the port alone (and openPort gives false) while a search runs.
    bool openPort(int portNumber);
    void closePort();
    int portNumber() const;
    bool isPortOpen() const;

    int currentPort() const { return m_currentPort; }
    void setCurrentPort(int portNumber) { m_currentPort = portNumber; }
    bool isSearching() const { return m_searching; }

    // Stops the engine; a search in progress ends without an outcome.
    void shutdown();

private:
    bool switchToPort(int portNumber);
    bool probeCurrentPort();
    void endSearch();
    QString text(const BilingualText& text) const;
    void showStatus(const QString& text);

    CProtocol* m_protocol = nullptr;
    ISerialPort* m_port = nullptr;
    int m_currentPort = 0;
    ICommStatus* m_statusSink = nullptr;
    bool m_searching = false;
};
