#pragma once
// Whether a pppd's interface carries a connection. A pppd that dials on demand keeps its interface up,
// with the default route and its pid file, while the line is idle and while it dials: the serial lock it
// takes for the dial and drops when it lets the line go, the scripts it runs and what the line received
// tell a connected line from an idle or dialling one.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The home folder of a user from the password database: empty when it names none, nothing when the
// database could not be asked.
std::optional<QString> UserHome(uint uid);

// Where pppd and the system keep what the phone book and the connected state read; tests point them at
// fixture trees.
struct PppdFiles {
    QString procDir = QStringLiteral("/proc");
    QString runDir = QStringLiteral("/run");
    QString lockDir = QStringLiteral("/run/lock");
    QString peersDir = QStringLiteral("/etc/ppp/peers");
    QString options = QStringLiteral("/etc/ppp/options"); // a tty's own options file is this name, "." and the tty
    std::function<std::optional<QString>(uint uid)> homeOf = UserHome; // where the ~/.ppprc of pppd's user lies
    QString devDir = QStringLiteral("/dev"); // where a line pppd is given without a leading "/" lies
    QString papSecrets = QStringLiteral("/etc/ppp/pap-secrets");
    QString chapSecrets = QStringLiteral("/etc/ppp/chap-secrets");
    QString sysClassNet = QStringLiteral("/sys/class/net");
    QString pppd = QStringLiteral("/usr/sbin/pppd");
};

// An options file cut into words as pppd cuts it: C-locale blanks separate, "#" starts a comment, also right
// after a word, quotes group, a backslash quotes the next character or starts one of pppd's escapes ("\s",
// "\145", "\x7a" ...), a backslash before a line end joins the lines, and a word ends at a NUL and at 1023 bytes.
QStringList SplitOptionWords(const QByteArray& text);

// Whether pppd takes `name` for `call`: a file below its peers folder, sub-folders included, named neither from
// "/" nor through "..".
bool IsPppdCallName(const QString& name);

// The line pppd takes from its option words: the last word that is none of its options nor an option's
// argument and names a line (see PppdOptions::device); empty for none. A word without a leading "/" is looked
// for below devDir.
QString PppdLineOf(const QStringList& words, const QString& devDir);

// The pid of the pppd behind a ppp interface: its unit pid file, else a link-name pid file that names
// the interface; 0 when there is none.
qint64 PppdPidOf(const QString& runDir, const QString& iface);

// What a pppd took from its options: its line by the name pppd gives it ("/dev/ttyS0" for "ttyS0"; empty
// for none), demand, lock, whether a PPPoE plugin carries the link, the init and connect commands it dials
// with and the user it logs in as.
struct PppdOptions {
    QString device;
    QString init;
    QString connect;
    QString user;
    bool demand = false;
    bool lock = false;
    bool pppoe = false;
};

// What option words say, the line left out (PppdLineOf): of an option given twice, the last counts.
PppdOptions PppdOptionsOfWords(const QStringList& words);

// What pppd takes when the user `uid` (none: unknown) starts it with the arguments `args`: /etc/ppp/options, the
// user's ~/.ppprc, the arguments, then its line's options.<tty>, each file that `file` and `call` name read where
// it stands.
struct PppdOptionsRead {
    PppdOptions options; // the line included
    bool settled = true; // false when the password database did not answer: no ~/.ppprc was read
    bool called = true;  // every file `call` names could be read
};
PppdOptionsRead ReadPppdOptions(const PppdFiles& files, std::optional<uint> uid, const QStringList& args);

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

// Whether pid holds the lock of the serial line `device` in lockDir: the one name pppd locks it by, an
// ordinary file with one link, of the owner of the process's folder in procDir, read without following a
// link and only while it is short. No device, no lock. `held` receives the lock found.
bool SerialLockHeldBy(const QString& lockDir, const QString& device, qint64 pid, const QString& procDir,
                      SerialLock* held = nullptr);

// Whether pppd runs its init or connect command now (as "sh -c <command>", or the command itself where the
// shell replaced itself with it): it dials, and its line carries nothing yet.
bool PppdRunsDialScript(const PppdFiles& files, qint64 pid, const PppdOptions& options);

// What the looks at pppd links keep between them: each pppd's options, and for a demand line the packets its
// interface had received at the last look that found the line not connected. Those grow only once the line
// carries the link: while pppd waits for traffic, dials, or gives up a dial that failed, the interface
// receives nothing.
class PppdLinkWatch {
public:
    PppdOptionCache options;

private:
    friend bool PppdLinkDialled(const PppdFiles&, qint64, const QString&, PppdLinkWatch&, std::optional<SerialLock>*);
    struct Quiet {
        std::optional<SerialLock> lock; // none: the line was idle
        std::optional<quint64> received;
    };
    QHash<qint64, Quiet> m_quiet; // pppd's pid -> its line as last seen not connected
};

// False for a pppd in demand mode that locks its line while the line carries no link: no lock held (idle),
// or the lock held while pppd runs its init or connect script or before its interface `iface` has received
// anything since a look found the line not connected (dialling, or a failed dial not yet let go). A dial whose
// lock no earlier look saw counts once its scripts have ended. Every other link (no pppd, no demand, no lock)
// counts as its interface says. `dial` receives the lock of a connected demand line, and is left empty for
// every other link.
bool PppdLinkDialled(const PppdFiles& files, qint64 pid, const QString& iface, PppdLinkWatch& watch,
                     std::optional<SerialLock>* dial = nullptr);
// Whether the pppd holds the lock of the line its options name.
bool PppdLineLocked(const PppdFiles& files, qint64 pid, PppdLinkWatch& watch);
