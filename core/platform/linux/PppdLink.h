#pragma once
// What a running pppd leaves readable of its link: its pid files, the options it started with, the lock of its
// serial line and the scripts it runs.
#include "core/platform/linux/PppdOptions.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// The pppd behind a ppp interface as its pid files name it: its unit pid file, else a link-name pid file that
// names the interface. pppd rewrites the unit file when it moves to the background (emptied, then written):
// a file without a whole line is not settled, and says nothing yet.
struct PppdPid {
    qint64 pid = 0; // 0 for none
    bool settled = true;
};
PppdPid PppdPidOf(const QString& runDir, const QString& iface);

// With the pid, the start time (field 22 of its stat file) names one process: a pid alone is taken by another
// once pppd ends. Empty when no such process runs.
QByteArray ProcessStartTime(const QString& procDir, qint64 pid);

// pppd reads its options once, at its start, and so are they read here: once per pppd process, known by
// its pid and start time, so that no look reads the option files or asks the password database again; a
// change to them counts from the next pppd this cache sees. A read that could not ask the password database
// is not kept. The entries of processes that have ended are dropped whenever a new process is read.
class PppdOptionCache {
public:
    // Empty when no such process runs. Its options are read from every file pppd reads them from.
    std::optional<PppdOptions> of(const PppdFiles& files, qint64 pid);

private:
    struct Read {
        QByteArray start;
        PppdOptions options;
    };
    QHash<qint64, Read> m_read;
};

// One lock file of a serial line as a look found it. pppd makes a new one for each dial of its line, and
// rewrites it in place only to put the new pid in when it moves to the background.
struct SerialLock {
    quint64 device = 0, inode = 0;
    qint64 modified = 0; // nanoseconds
    qint64 born = 0;     // nanoseconds; 0 where the file system keeps no birth
    qint64 pid = 0;
};
// Whether `now` is the lock `earlier` was, so that the dial it stands for goes on.
bool SameSerialLock(const SerialLock& earlier, const SerialLock& now);

// The lock of the serial line `device` in lockDir as the pppd `pid` holds it: the one name pppd locks it by, an
// ordinary file with one link, of the owner of the process's folder in procDir, read without following a link and
// only while it is short, naming pid or the pppd that pid forked to go on in the background (pppd rewrites the
// lock for it before its pid file). None when there is no such file (or no device); Other for a file of that name
// that is not provably this pppd's, `found` then holding what could be read of it.
enum class LineLock { None, Held, Other };
LineLock ReadSerialLock(const QString& lockDir, const QString& device, qint64 pid, const QString& procDir,
                        SerialLock* found = nullptr);

// The parent of a process (field 4 of its stat file); 0 when no such process runs.
qint64 ParentPid(const QString& procDir, qint64 pid);
// Whether the processes `a` and `b` are one pppd: the same, or the one that forked the other to go on in the
// background.
bool SamePppd(const QString& procDir, qint64 a, qint64 b);

// The child that pppd started last in its own process group: the commands it dials with (init, connect, a pty or
// socket's helper) and its disconnect command; the ip-up and ip-down scripts run in sessions of their own.
struct PppdChild {
    qint64 pid = 0;
    quint64 start = 0; // field 22 of its stat file
};
std::optional<PppdChild> PppdDialChild(const QString& procDir, qint64 pid);
