#pragma once

#include "device/codetablerecord.h"
#include "device/devicesetuprecord.h"

// The panel's copies of the processor's set-up: the device setup record and
// the two code tables. The setup pages show and edit them; the all-data file
// saves them and replaces them, then tells the pages with
// RC_SETUP_RECORD_LOADED (a = the Record replaced) to show what it loaded.
// The top-level object owns the one instance, so that neither side needs
// the other.
//
// Every device setup page keeps a record of its own, so that each page
// sends and announces only what was edited on it. The record in use is
// that of the page the operator works on: the page host names it, and until
// then the first page built lends its own.
struct SetupRecords
{
    enum Record { DeviceSetup = 0, IrTable = 1, Rs232Table = 2 };

    // Every record at its defaults.
    SetupRecords();

    // The device setup record in use; the defaults while no page lends one.
    DeviceSetupRecord& deviceSetup()
    {
        return m_deviceSetupInUse ? *m_deviceSetupInUse : m_defaultDeviceSetup;
    }
    const DeviceSetupRecord& deviceSetup() const
    {
        return m_deviceSetupInUse ? *m_deviceSetupInUse : m_defaultDeviceSetup;
    }
    bool isDeviceSetupInUse(const DeviceSetupRecord& record) const { return m_deviceSetupInUse == &record; }
    void useDeviceSetup(DeviceSetupRecord& record) { m_deviceSetupInUse = &record; }
    // Lends record when no page has lent one.
    void offerDeviceSetup(DeviceSetupRecord& record);
    // A record that goes away is no longer in use.
    void withdrawDeviceSetup(const DeviceSetupRecord& record);

    // Byte 0 the user code, bytes 1 to 52 a code per key of the remote
    // control; bytes 53 to 63 carry no key code.
    CodeTableRecord irTable;
    // Start bytes 0 to 2, end bytes 3 to 5, the return byte 6, then the codes
    // of 75 device functions.
    CodeTableRecord rs232Table;

private:
    DeviceSetupRecord m_defaultDeviceSetup;
    DeviceSetupRecord* m_deviceSetupInUse = nullptr;
};
