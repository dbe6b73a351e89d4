#include "core/platform/PhoneBook.h"

#include "core/platform/TrafficCounters.h"

bool PhoneBook::connectionBytes(quint32 handle, quint64* received, quint64* sent)
{
    const QString iface = interfaceName(handle);
    quint64 rx = 0, tx = 0;
    if (iface.isEmpty() || !TheTrafficCounters().read(iface, &rx, &tx)) return false;
    quint64 baseIn = 0, baseOut = 0;
    byteBaseline(handle, &baseIn, &baseOut);
    // totals below the baseline belong to a new link: it counts from its start
    if (rx >= baseIn && tx >= baseOut) {
        rx -= baseIn;
        tx -= baseOut;
    }
    *received = rx;
    *sent = tx;
    return true;
}
