/*
 * Thin wrappers over the top-level searcher and protocol engine: start a port search, read the
 * port it reached, open the main link on a port, or warn that no device was found.
 */
#include "shell/searchedport.h"

#include "device/devicesearcher.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "shell/dialogmessage.h"

#include <QString>

namespace SearchedPort {

bool startSearch()
{
    return g_pTop->m_searcher->startSearch();
}

int found()
{
    return g_pTop->m_searcher->currentPort();
}

bool openMainPort(int port)
{
    CProtocol& link = *g_pTop->m_protocol;
    link.setPortNumber(port);
    return link.openPort();
}

void warnNoDevice(QWidget* parent)
{
    CDialogMessage::present(parent, CDialogMessage::Warning,
                            QStringLiteral("NO device had been find.\nPlease Search device first."));
}

} // namespace SearchedPort
