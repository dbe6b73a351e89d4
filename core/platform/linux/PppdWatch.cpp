#include "core/platform/linux/PppdWatch.h"

#include "core/TextFile.h"
#include "core/platform/linux/LinuxTrafficCounters.h"

#include <QFileInfo>

#include <utility>

namespace {

constexpr uint IFF_UP_FLAG = 0x1;
constexpr int KEPT_LINKS = 64; // interfaces remembered before those that are gone are forgotten

QByteArray firstLine(const QString& path)
{
    QByteArray text;
    ReadFileBytes(path, &text); // sysfs reports a size of 4096 for them
    return text.split('\n').value(0).trimmed();
}

std::optional<quint64> statistic(const QString& sysClassNet, const QString& iface, const char* name)
{
    quint64 value = 0;
    if (!ReadInterfaceStatistic(sysClassNet, iface, QLatin1String(name), &value)) return std::nullopt;
    return value;
}

ByteTotals atLeast(const ByteTotals& totals, const std::optional<ByteTotals>& floor)
{
    if (!floor) return totals;
    return {qMax(totals.received, floor->received), qMax(totals.sent, floor->sent)};
}

} // namespace

PppdWatch::PppdWatch(const PppdFiles& files) : m_files(files) {}

PppdLook PppdWatch::look(const QString& iface)
{
    if (m_links.size() > KEPT_LINKS) forgetGoneLinks();
    const QString dir = m_files.sysClassNet + "/" + iface;
    const int ifindex = firstLine(dir + "/ifindex").toInt();
    bool flagsRead = false;
    const uint flags = firstLine(dir + "/flags").toUInt(&flagsRead, 16);
    const PppdPid pidFile = PppdPidOf(m_files.runDir, iface);

    History& h = m_links[iface];
    if (!pidFile.settled && h.seen) return h.last; // pppd is rewriting it: look again at the next look
    // The index names one instance of the interface (pppd makes a new one for every connection that is not
    // dialled on demand); its pid cannot, as pppd changes it when it goes to the background, so it only stands
    // in where the index cannot be read.
    if (h.seen && (ifindex > 0 ? ifindex != h.ifindex : pidFile.pid != h.pid)) h = History{};

    PppdLook now;
    now.pid = pidFile.pid;
    now.up = !flagsRead || (flags & IFF_UP_FLAG); // no flags file at all counts as up
    if (ByteTotals t; LinuxTrafficCounters(m_files.sysClassNet).read(iface, &t.received, &t.sent)) now.totals = t;

    const std::optional<PppdOptions> o = pidFile.pid > 0 ? m_options.of(m_files, pidFile.pid) : std::nullopt;
    // pppd locks only a serial line, and only when told to; a demand link without that lock is told by its database.
    const bool lockedLine = o && o->demand && o->lock && !o->device.isEmpty();
    std::optional<bool> dialled; // none: nothing tells a dial from the wait
    if (lockedLine) {
        bool settled = true;
        dialled = lockedLineDialled(h, iface, *o, &now.pid, now.totals, &settled);
        if (!settled && h.seen) return h.last;
        now.serialLine = h.lock.has_value();
    } else {
        // PPPoE is left to its interface: its dials were never watched on a real pppd
        if (o && o->demand && !o->pppoe) dialled = linelessDialled(h, iface, pidFile.pid, now.totals);
        if (o && !o->device.isEmpty())
            now.serialLine = ReadSerialLock(m_files.lockDir, o->device, pidFile.pid, m_files.procDir) == LineLock::Held;
    }
    const bool demandLine = dialled.has_value();
    now.connected = now.up && dialled.value_or(true);

    if (now.connected && h.seen && h.last.connected) {
        now.connection = h.last.connection;
        now.baseline = h.last.baseline;
    } else if (now.connected) {
        now.connection = m_nextConnection++;
        if (demandLine) {
            // counted from the last look that found this dial not connected, never from before the dial before ended
            now.baseline = atLeast(h.quietTotals.value_or(now.totals.value_or(ByteTotals{})), h.previousEnd);
        } else if (h.carried) {
            // the interface's counters run on across connections: from where the one before ended, or, unseen,
            // from where this one was first seen
            now.baseline = h.endTotals.value_or(now.totals.value_or(ByteTotals{}));
        }
        h.carried = true;
        h.endTotals.reset();
    } else if (h.seen && h.last.connected) {
        h.endTotals = now.totals; // the connection ended at these totals, where they could be read
    } else if (now.up && now.totals) {
        // A demand line's interface counts what pppd queues while it waits and dials
        h.endTotals = now.totals;
        h.carried = true;
    }
    h.seen = true;
    h.ifindex = ifindex;
    h.pid = pidFile.pid;
    h.last = now;
    return now;
}

bool PppdWatch::lockedLineDialled(History& h, const QString& iface, const PppdOptions& o, qint64* pid,
                                  const std::optional<ByteTotals>& totals, bool* settled)
{
    // The lock first, then what the line received: pppd takes the lock before it dials, and the interface
    // receives only once the line carries the link.
    SerialLock lock;
    const LineLock state = ReadSerialLock(m_files.lockDir, o.device, *pid, m_files.procDir, &lock);
    if (state == LineLock::Other && h.lock && SameSerialLock(*h.lock, lock)) {
        *settled = false; // the known lock, with a pid file not yet rewritten for the pppd it names
        return false;
    }
    const bool held = state == LineLock::Held;
    const bool sameDial = held && h.lock && SameSerialLock(*h.lock, lock);
    if (held) {
        *pid = lock.pid; // the pppd that goes on in the background
        h.lock = lock;   // as pppd last rewrote it
    } else {
        h.lock.reset();
    }
    return proven(h, held, sameDial, statistic(m_files.sysClassNet, iface, "rx_packets"), totals);
}

std::optional<bool> PppdWatch::linelessDialled(History& h, const QString& iface, qint64 pid,
                                               const std::optional<ByteTotals>& totals)
{
    // Without a lock, pppd's database tells a call from the wait: it drops CONNECT_TIME when a dial starts and puts
    // it back when the connection terminates. Each dial runs a command in pppd's own process group (its connect
    // command, a pty's or socket's helper) that starts later than every one before it.
    const PppdCallRecord record = ReadPppdCallRecord(m_files.runDir, iface);
    if (!record.found) return std::nullopt;
    const std::optional<PppdChild> child = PppdDialChild(m_files.procDir, pid);
    const bool newDial =
        child && (!h.child || std::make_pair(child->start, child->pid) > std::make_pair(h.child->start, h.child->pid));
    if (newDial) h.child = child;
    // before the first dial nothing was spoken; after a failed one the call is held, but never proven
    const bool held = !record.ended && (record.spoken || child);
    return proven(h, held, held && h.dialOpen && !newDial, statistic(m_files.sysClassNet, iface, "rx_packets"), totals);
}

bool PppdWatch::proven(History& h, bool held, bool sameDial, const std::optional<quint64>& packets,
                       const std::optional<ByteTotals>& totals)
{
    if (h.dialOpen && !sameDial) {
        // the dial before ended at the last look that found it
        h.previousEnd = h.dialTotals;
        h.dialOpen = h.dialled = false;
        h.quietPackets.reset();
        h.quietTotals.reset();
    }
    if (!held) return false; // idle
    h.dialOpen = true;
    if (totals) h.dialTotals = totals;
    // A dial no look saw before is no proof of a connection: pppd holds it through the modem's pause and its
    // scripts, and after a failed dial while it hangs up. What the line receives during it is.
    if (!h.dialled && sameDial && packets && h.quietPackets && *packets > *h.quietPackets) h.dialled = true;
    if (!h.dialled) {
        h.quietPackets = packets;
        h.quietTotals = totals;
    }
    return h.dialled;
}

void PppdWatch::forgetGoneLinks()
{
    for (auto i = m_links.begin(); i != m_links.end();)
        i = QFileInfo::exists(m_files.sysClassNet + "/" + i.key()) ? std::next(i) : m_links.erase(i);
}
