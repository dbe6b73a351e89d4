#include "core/platform/linux/PppdWatch.h"

#include "core/TextFile.h"
#include "core/platform/linux/LinuxTrafficCounters.h"
#include "core/platform/linux/PppdDatabase.h"

#include <QFileInfo>

#include <utility>

namespace {

constexpr uint IFF_UP_FLAG = 0x1;
constexpr int KEPT_LINKS = 64;       // interfaces remembered before those that are gone are forgotten
constexpr int KEPT_CONNECTIONS = 64; // ended connections whose count is kept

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
    // The index names one instance of the interface (pppd makes a new one for every connection that is not
    // dialled on demand); its pid cannot, as pppd changes it when it goes to the background, so it only stands
    // in where the index cannot be read, and not while pppd rewrites its pid file.
    if (h.seen && (ifindex > 0 ? ifindex != h.ifindex : pidFile.settled && pidFile.pid != h.pid)) {
        ended(h);
        h = History{};
    }
    const auto lookAgain = [&h] { return h.seen ? h.last : PppdLook{}; };
    if (!pidFile.settled) return lookAgain(); // pppd is rewriting it

    PppdLook now;
    now.pid = pidFile.pid;
    now.up = !flagsRead || (flags & IFF_UP_FLAG); // no flags file at all counts as up
    if (ByteTotals t; LinuxTrafficCounters(m_files.sysClassNet).read(iface, &t.received, &t.sent)) now.totals = t;

    const std::optional<PppdOptions> o = pidFile.pid > 0 ? m_options.of(m_files, pidFile.pid) : std::nullopt;
    // pppd locks only a serial line, and only when told to; a demand link without that lock is told by its database.
    const bool lockedLine = o && o->demand && o->lock && !o->device.isEmpty();
    std::optional<bool> dialled; // none: nothing tells a dial from the wait
    bool settled = true;
    if (lockedLine) {
        dialled = lockedLineDialled(h, iface, *o, &now.pid, now.totals, &settled);
        now.serialLine = h.dials.lock.has_value();
    } else {
        // PPPoE is left to its interface: its dials were never watched on a real pppd
        if (o && o->demand && !o->pppoe) dialled = linelessDialled(h, iface, pidFile.pid, now.totals, &settled);
        if (o && !o->device.isEmpty())
            now.serialLine = ReadSerialLock(m_files.lockDir, o->device, pidFile.pid, m_files.procDir) == LineLock::Held;
    }
    if (!settled) return lookAgain();
    const bool demandLine = dialled.has_value();
    now.connected = now.up && dialled.value_or(true);

    if (now.connected && h.seen && h.last.connected) {
        now.connection = h.last.connection;
        now.baseline = h.last.baseline;
    } else if (now.connected) {
        now.connection = m_nextConnection++;
        if (demandLine) {
            // counted from the last look that found this dial not connected, never from before the dial before ended
            now.baseline =
                atLeast(h.dials.quietTotals.value_or(now.totals.value_or(ByteTotals{})), h.dials.previousEnd);
        } else if (h.link.carried) {
            // the interface's counters run on across connections: from where the one before ended, or, unseen,
            // from where this one was first seen
            now.baseline = h.link.endTotals.value_or(now.totals.value_or(ByteTotals{}));
        }
        h.link.carried = true;
        h.link.endTotals.reset();
        for (auto c = m_counted.begin(); m_counted.size() >= KEPT_CONNECTIONS && c != m_counted.end();)
            c = c->ended ? m_counted.erase(c) : std::next(c);
    } else if (h.seen && h.last.connected) {
        h.link.endTotals = now.totals; // the connection ended at these totals, where they could be read
        ended(h);
    } else if (now.up && now.totals) {
        // A demand line's interface counts what pppd queues while it waits and dials
        h.link.endTotals = now.totals;
        h.link.carried = true;
    }
    if (now.connected) {
        Counted& counted = m_counted[now.connection];
        counted.iface = iface;
        counted.pid = now.pid;
        counted.baseline = now.baseline;
        if (now.totals) counted.last = now.totals;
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
    if (state == LineLock::Other && h.dials.lock && SameSerialLock(*h.dials.lock, lock)) {
        *settled = false; // the known lock, with a pid file not yet rewritten for the pppd it names
        return false;
    }
    const bool held = state == LineLock::Held;
    const bool sameDial = held && h.dials.lock && SameSerialLock(*h.dials.lock, lock);
    if (held) {
        *pid = lock.pid;     // the pppd that goes on in the background
        h.dials.lock = lock; // as pppd last rewrote it
    } else {
        h.dials.lock.reset();
    }
    return proven(h.dials, held, sameDial, statistic(m_files.sysClassNet, iface, "rx_packets"), totals);
}

std::optional<bool> PppdWatch::linelessDialled(History& h, const QString& iface, qint64 pid,
                                               const std::optional<ByteTotals>& totals, bool* settled)
{
    // Without a lock, pppd's database tells a call from the wait: it drops CONNECT_TIME when a dial starts and puts
    // it back when the connection terminates. Each dial runs a command in pppd's own process group (its connect
    // command, a pty's or socket's helper) that starts later than every one before it.
    const PppdCallRecord record = ReadPppdCallRecord(m_files.runDir, iface, pid, m_files.procDir);
    if (!record.readable) return std::nullopt;
    if (!record.found) {
        *settled = false;
        return false;
    }
    const std::optional<PppdChild> child = PppdDialChild(m_files.procDir, pid);
    DemandDials& d = h.dials;
    const bool newDial =
        child && (!d.child || std::make_pair(child->start, child->pid) > std::make_pair(d.child->start, d.child->pid));
    if (newDial) d.child = child;
    // before the first dial nothing was spoken; after a failed one the call is held, but never proven
    const bool held = !record.ended && (record.spoken || child);
    return proven(d, held, held && d.open && !newDial, statistic(m_files.sysClassNet, iface, "rx_packets"), totals);
}

bool PppdWatch::proven(DemandDials& d, bool held, bool sameDial, const std::optional<quint64>& packets,
                       const std::optional<ByteTotals>& totals)
{
    if (d.open && !sameDial) {
        // the dial before ended at the last look that found it
        d.previousEnd = d.lastTotals;
        d.open = d.connected = false;
        d.quietPackets.reset();
        d.quietTotals.reset();
    }
    if (!held) {
        d.idlePackets = packets;
        d.idleTotals = totals;
        return false;
    }
    const bool firstSeen = !d.open;
    d.open = true;
    if (totals) d.lastTotals = totals;
    if (firstSeen) {
        // An idle demand unit receives nothing: a dial whose line received since the last look that found the line
        // idle was answered before any look saw it, and counts from that look.
        if (d.idlePackets && packets && *packets > *d.idlePackets) {
            d.connected = true;
            d.quietTotals = d.idleTotals;
        }
        d.idlePackets.reset();
        d.idleTotals.reset();
    }
    // Otherwise a dial no look saw before is no proof of a connection: pppd holds it through the modem's pause and
    // its scripts, and after a failed dial while it hangs up. What the line receives during it is.
    if (!d.connected && sameDial && packets && d.quietPackets && *packets > *d.quietPackets) d.connected = true;
    if (!d.connected) {
        d.quietPackets = packets;
        d.quietTotals = totals;
    }
    return d.connected;
}

void PppdWatch::ended(const History& h)
{
    if (!h.seen || !h.last.connected) return;
    if (const auto c = m_counted.find(h.last.connection); c != m_counted.end()) c->ended = true;
}

std::optional<ByteTotals> PppdWatch::bytesOf(quint64 connection)
{
    const auto known = m_counted.constFind(connection);
    if (known == m_counted.cend()) return std::nullopt;
    // A connection still up is read at once; of one whose interface has gone, what the looks counted stays.
    if (!known->ended && QFileInfo::exists(m_files.sysClassNet + "/" + known->iface))
        look(QString(known->iface)); // the look may add to the map: found again below
    const auto c = m_counted.constFind(connection);
    if (c == m_counted.cend() || !c->last) return std::nullopt;
    const ByteTotals& t = *c->last;
    const ByteTotals& b = c->baseline;
    if (t.received < b.received || t.sent < b.sent) return t; // counters that went back started again
    return ByteTotals{t.received - b.received, t.sent - b.sent};
}

std::optional<FoundLink> PppdWatch::linkOf(quint64 connection) const
{
    const auto c = m_counted.constFind(connection);
    if (c == m_counted.cend()) return std::nullopt;
    return FoundLink{c->iface, connection};
}

qint64 PppdWatch::pppdOf(quint64 connection) const
{
    return m_counted.value(connection).pid;
}

void PppdWatch::setFound(LinkFinder finder, const std::optional<FoundLink>& link)
{
    m_found[int(finder)] = link;
}

std::optional<FoundLink> PppdWatch::found(LinkFinder finder) const
{
    return m_found[int(finder)];
}

void PppdWatch::forgetGoneLinks()
{
    for (auto i = m_links.begin(); i != m_links.end();) {
        if (QFileInfo::exists(m_files.sysClassNet + "/" + i.key())) {
            ++i;
            continue;
        }
        ended(*i);
        i = m_links.erase(i);
    }
}
