#include "core/TrafficCounters.h"

#include "core/Globals.h"
#include "core/VB.h"
#include "core/platform/PhoneBook.h"
#include "core/platform/TrafficCounters.h"

namespace {
bool g_freshStart = true;

float Rate(quint64 now, double previous, bool fresh)
{
    if (fresh) return 0;
    const double prev = previous < 0 ? 0 : previous;
    const double current = double(now);
    // a total below the last one belongs to a new link: it counts from 0 again
    return float(current >= prev ? current - prev : current);
}
} // namespace

bool InitRasCounters()
{
    // an earlier recording's values must not stand in for this one's when its first read fails
    G_BytesIn = G_BytesOut = G_BytesTotal = 0;
    G_RateIn = G_RateOut = G_RateTotal = 0;
    g_freshStart = true;
    return TheTrafficCounters().isAvailable();
}

void UpdateTrafficCounters(const QString& winver, quint32 hRasConn)
{
    const double v = Val(winver);
    const bool newer = winver.contains(QLatin1String("2000")) || winver.contains(QLatin1String("XP")) || v >= 5;
    const bool nineX = winver.contains(QLatin1Char('9')) || winver.contains(QLatin1String("ME"));
    if (!newer && v < 3 && !nineX) return; // a version with no byte source keeps the values as they are

    // Every version with a source reads the recorded connection's own bytes: the older systems'
    // adapter-wide sources do not exist here.
    quint64 received = 0, sent = 0;
    if (hRasConn != 0 && !ThePhoneBook().connectionBytes(hRasConn, &received, &sent)) {
        G_RateIn = G_RateOut = G_RateTotal = 0;
        return;
    }
    const bool fresh = g_freshStart;
    g_freshStart = false;
    G_RateIn = Rate(received, G_BytesIn, fresh);
    G_RateOut = Rate(sent, G_BytesOut, fresh);
    G_RateTotal = G_RateOut + G_RateIn;
    G_BytesIn = double(received);
    G_BytesOut = double(sent);
    G_BytesTotal = double(sent) + double(received);
}
