#pragma once
// One watch of the ppp links, shared by everything that asks whether one carries a connection (the connected
// state, the phone book, the telephony line) and fed by every look, whoever makes it. A pppd that dials on demand
// keeps its interface up, with the default route and its pid file, while the line is idle and while it dials; only
// the history of the looks tells a dial's connection, and where its own bytes begin.
#include "core/platform/linux/PppdLink.h"

#include <QHash>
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

class PppdWatch {
public:
    explicit PppdWatch(const PppdFiles& files = PppdFiles());
    const PppdFiles& files() const { return m_files; }

    // Reads the interface and its pppd's files as one state and judges it against what the looks before saw.
    //
    // A pppd that dials on demand keeps its interface up while the line is idle and while it dials, and the
    // interface receives nothing then (the kernel counts there only the peer's IPCP and data frames). A dial is
    // known by the lock pppd makes for it on a locked serial line, else by pppd's database and the command it
    // dials with; it is connected once a look during it sees the received packets grow beyond what an earlier
    // look during the same dial saw, and stays so until the dial ends. Its bytes count from that earlier look,
    // never from before the last look of the dial before. Every other link counts as its interface is up. A pid
    // file that pppd is rewriting, or a known lock that names a pppd the pid file does not yet, gives the last
    // look's verdict again.
    PppdLook look(const QString& iface);

    // The options of a running pppd, read once for it.
    std::optional<PppdOptions> optionsOf(qint64 pid) { return m_options.of(m_files, pid); }

private:
    struct History {
        int ifindex = 0;
        qint64 pid = 0;
        bool seen = false;
        PppdLook last;
        bool carried = false;                // this interface carried a connection, or waited for traffic
        std::optional<ByteTotals> endTotals; // where its last connection ended, or where it was seen waiting
        // a demand line's dial
        std::optional<SerialLock> lock;      // the lock the last look found
        std::optional<PppdChild> child;      // without a lock: the last command pppd was seen to dial with
        bool dialOpen = false;               // the last look found a dial
        bool dialled = false;                // that dial was seen connected
        std::optional<quint64> quietPackets; // received packets at the last look that found it not connected
        std::optional<ByteTotals> quietTotals;
        std::optional<ByteTotals> dialTotals;  // the totals at the last look that found that dial
        std::optional<ByteTotals> previousEnd; // the same for the dial before it
    };
    bool lockedLineDialled(History& h, const QString& iface, const PppdOptions& o, qint64* pid,
                           const std::optional<ByteTotals>& totals, bool* settled);
    std::optional<bool> linelessDialled(History& h, const QString& iface, qint64 pid,
                                        const std::optional<ByteTotals>& totals);
    static bool proven(History& h, bool held, bool sameDial, const std::optional<quint64>& packets,
                       const std::optional<ByteTotals>& totals);
    void forgetGoneLinks();

    PppdFiles m_files;
    PppdOptionCache m_options;
    QHash<QString, History> m_links;
    quint64 m_nextConnection = 1;
};

// The watch the platform's Linux objects share.
PppdWatch& ThePppdWatch();
