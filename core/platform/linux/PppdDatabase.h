#pragma once
// pppd's database, pppd2.tdb in its run folder, readable by every user and read through tdb's own library. pppd
// keeps the environment of its scripts there under the key "pppd<pid>", and beside it keys such as "IFNAME=ppp0"
// whose value is that key.
#include <QString>

// What the record of the pppd on an interface says of its call.
struct PppdCallRecord {
    bool readable = false; // the database could be opened
    bool found = false;    // it holds the record of that pppd: without it, it says nothing yet
    bool ended = false;    // CONNECT_TIME: the last connection terminated, and no dial has started since
    bool spoken = false;   // SPEED: a connect script has succeeded since pppd started
};

// The record that the interface's key names, where it is the one of the running pppd `pid`: its PPPD_PID is `pid`
// or, while pppd moves to the background, the pppd that `pid` forked or was forked by. A deleted record, and the
// record a pppd that was killed left behind, are never taken.
PppdCallRecord ReadPppdCallRecord(const QString& runDir, const QString& iface, qint64 pid, const QString& procDir);
