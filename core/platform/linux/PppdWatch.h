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
    // A pppd dialling a locked serial line on demand makes a new lock for each dial and removes it when it lets
    // the line go. Its interface receives nothing while the line is idle or dials (the kernel counts there only
    // the peer's IPCP and data frames), so a dial is connected once a look under its lock sees the received
    // packets grow beyond what an earlier look under the same lock saw, and stays so until its lock goes; its
    // bytes count from that earlier look, never from before the last look of the lock before. Every other link
    // counts as its interface is up. A pid file that pppd is rewriting gives the last look's verdict again.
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
        bool dialled = false;                // that lock's dial was seen connected
        std::optional<quint64> quietPackets; // received packets at the last look that found it not connected
        std::optional<ByteTotals> quietTotals;
        std::optional<ByteTotals> lockTotals; // the totals at the last look that found that lock
        std::optional<ByteTotals> lockEnd;    // the same for the lock before it
    };
    bool demandDialled(History& h, const QString& iface, const PppdOptions& o, qint64* pid,
                       const std::optional<ByteTotals>& totals, bool* settled);
    void forgetGoneLinks();

    PppdFiles m_files;
    PppdOptionCache m_options;
    QHash<QString, History> m_links;
    quint64 m_nextConnection = 1;
};

// The watch the platform's Linux objects share.
PppdWatch& ThePppdWatch();
