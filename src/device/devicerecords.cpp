#include "device/devicerecords.h"

namespace {
constexpr int kIdentityLast = 6;
constexpr int kShiftedFirst = 7; // fields 7-18 land one byte higher
constexpr int kShiftedLast = 18;
constexpr int kWordsFirst = 20; // twelve 16-bit values, low byte first
constexpr int kWordsLast = 43;
constexpr int kExtraFirst = 44;
constexpr int kExtraLast = 58;
} // namespace

bool DeviceInfo::setField(quint8 field, quint8 value)
{
    if (field <= kIdentityLast || (field >= kExtraFirst && field <= kExtraLast) || field == kPanelByte) {
        bytes[field] = value;
        return true;
    }
    if (field >= kShiftedFirst && field <= kShiftedLast) {
        bytes[field + 1] = value;
        return true;
    }
    if (field >= kWordsFirst && field <= kWordsLast) {
        if (field % 2 == 0) {
            bytes[field] = value;
            bytes[field + 1] = 0;
        } else {
            // The high byte is added to what the value holds, not set.
            const int low = field - 1;
            const quint16 word = quint16((bytes[low] | (bytes[low + 1] << 8)) + value * 256);
            bytes[low] = quint8(word);
            bytes[low + 1] = quint8(word >> 8);
        }
        return true;
    }
    return false;
}
