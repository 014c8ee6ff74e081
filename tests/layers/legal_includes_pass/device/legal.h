#pragma once

// A device header that includes its own folder, the folder below it and Qt
// in every form the include check reads: all of it must pass.
#include <QWidget>
#include <memory>
#include <sys/ioctl.h>
#include "idevice.h"
#include "./idevice.h"
#include "device/idevice.h"
#include "../device/idevice.h"
#include <device/idevice.h>
#include "common/waitms.h"
#include "../common/waitms.h"
#include <common/waitms.h>
#include "device/../common/waitms.h"
#include "ui_legal.h"
