#pragma once

#include "device/codetablerecord.h"
#include "device/devicesetuprecord.h"

// The panel's copies of the processor's set-up: the device setup record and
// the two code tables. The setup pages show and edit them; the all-data file
// saves them and replaces them, then tells the pages with
// RC_SETUP_RECORD_LOADED (a = the Record replaced) to show what it loaded.
// The top-level object owns the one instance, so that neither side needs
// the other.
struct SetupRecords
{
    enum Record { DeviceSetup = 0, IrTable = 1, Rs232Table = 2 };

    // Every record at its defaults.
    SetupRecords();

    DeviceSetupRecord deviceSetup;
    // Byte 0 the user code, bytes 1 to 52 a code per key of the remote
    // control; bytes 53 to 63 carry no key code.
    CodeTableRecord irTable;
    // Start bytes 0 to 2, end bytes 3 to 5, the return byte 6, then the codes
    // of 75 device functions.
    CodeTableRecord rs232Table;
};
