#pragma once
// One watch of the ppp links, shared by everything that asks whether one carries a connection (the connected
// state, the phone book, the telephony line) and fed by every look, whoever makes it. A pppd that dials on demand
// keeps its interface up, with the default route and its pid file, while the line is idle and while it dials; only
// the history of the looks tells a dial's connection, and where its own bytes begin.
#include "core/platform/linux/PppdLink.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <optional>

struct ByteTotals {
    quint64 received = 0, sent = 0;
};

// What one look found of a ppp interface.
struct PppdLook {
    qint64 pid = 0;                   // the pppd in charge of it; 0 for none
    bool up = false;                  // the interface is up
    bool connected = false;           // it carries a connection
    bool serialLine = false;          // its pppd holds the lock of its serial line
    quint64 connection = 0;           // the watch's number of that connection, the same at every look; 0 for none
    ByteTotals baseline;              // the interface's totals at which that connection's own count begins
    std::optional<ByteTotals> totals; // the interface's totals at this look
};

// A connection as a look found it, which the detection hands to the recording it starts.
struct FoundLink {
    QString iface;
    quint64 connection = 0;
};

// The detection methods that look at ppp links.
enum class LinkFinder { ConnectedState, LineMonitor };

class PppdWatch {
public:
    explicit PppdWatch(const PppdFiles& files);
    const PppdFiles& files() const { return m_files; }

    // Reads the interface and its pppd's files as one state and judges it against what the looks before saw.
    //
    // A pppd that dials on demand keeps its interface up while the line is idle and while it dials, and the
    // interface receives nothing then (the kernel counts there only the peer's IPCP and data frames). A dial is
    // known by the lock pppd makes for it on a locked serial line, else by pppd's database and the command it
    // dials with; it is connected once a look during it sees the received packets grow beyond what an earlier
    // look during the same dial saw, or, for a dial first seen already answered, beyond what the last look that
    // found the line idle saw; it stays so until the dial ends. Its bytes count from that earlier look, never
    // from before the last look of the dial before. Every other link counts as its interface is up. What is
    // absent or half-written (a pid file pppd is rewriting, a known lock naming a pppd the pid file does not yet
    // name, pppd's record missing from its database) is no verdict: the last look's stands, none at a first look.
    PppdLook look(const QString& iface);

    // The options of a running pppd, read once for it.
    std::optional<PppdOptions> optionsOf(qint64 pid) { return m_options.of(m_files, pid); }

    // A connection's own bytes: its interface's growth from its baseline to the totals of the last look that found
    // it connected. A connection still up is looked at first; one that has ended keeps what it counted. None for
    // a connection the watch no longer knows, or whose totals no look could read.
    std::optional<ByteTotals> bytesOf(quint64 connection);
    // The interface of a connection the watch knows, and the pppd that carried it at the last look that found it.
    std::optional<FoundLink> linkOf(quint64 connection) const;
    qint64 pppdOf(quint64 connection) const;

    // What a detection method's last look counted as a connection; none when it found none.
    void setFound(LinkFinder finder, const std::optional<FoundLink>& link);
    std::optional<FoundLink> found(LinkFinder finder) const;

private:
    // A link counted as its interface is up: its counters run on across the connections of one instance of it.
    struct InterfaceLink {
        bool carried = false;                // the interface carried a connection, or waited for traffic
        std::optional<ByteTotals> endTotals; // where its last connection ended, or where it was seen waiting
    };
    // The dials of a demand line, each known by its lock or, without one, by the command pppd dials with.
    struct DemandDials {
        std::optional<SerialLock> lock;      // the lock the last look found
        std::optional<PppdChild> child;      // without a lock: the last command pppd was seen to dial with
        bool open = false;                   // the last look found a dial
        bool connected = false;              // that dial was seen connected
        std::optional<quint64> quietPackets; // received packets at the last look that found it not connected
        std::optional<ByteTotals> quietTotals;
        std::optional<ByteTotals> lastTotals;  // the totals at the last look that found that dial
        std::optional<ByteTotals> previousEnd; // the same for the dial before it
        std::optional<quint64> idlePackets;    // received packets at the last look that found no dial, none seen since
        std::optional<ByteTotals> idleTotals;
    };
    struct History {
        int ifindex = 0;
        qint64 pid = 0;
        bool seen = false;
        PppdLook last;
        InterfaceLink link;
        DemandDials dials;
    };
    // A connection's count, kept for a while after it ends: a recording may read it seconds later.
    struct Counted {
        QString iface;
        qint64 pid = 0;
        ByteTotals baseline;
        std::optional<ByteTotals> last;
        bool ended = false;
    };

    bool lockedLineDialled(History& h, const QString& iface, const PppdOptions& o, qint64* pid,
                           const std::optional<ByteTotals>& totals, bool* settled);
    std::optional<bool> linelessDialled(History& h, const QString& iface, qint64 pid,
                                        const std::optional<ByteTotals>& totals, bool* settled);
    static bool proven(DemandDials& d, bool held, bool sameDial, const std::optional<quint64>& packets,
                       const std::optional<ByteTotals>& totals);
    void ended(const History& h);
    void forgetGoneLinks();

    PppdFiles m_files;
    PppdOptionCache m_options;
    QHash<QString, History> m_links;
    QMap<quint64, Counted> m_counted;
    quint64 m_nextConnection = 1;
    std::optional<FoundLink> m_found[2];
};
