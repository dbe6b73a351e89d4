#include "core/platform/linux/PppdLink.h"

#include "core/FileList.h"
#include "core/TextFile.h"
#include "core/platform/linux/LinuxTrafficCounters.h"
#include "core/platform/linux/PppdOptionNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A /proc file reports size 0: only a read to its end sees its bytes.
QByteArray wholeFile(const QString& path)
{
    QByteArray bytes;
    return ReadFileBytes(path, &bytes) == FileRead::Ok ? bytes : QByteArray();
}

// A lock file holds the pid in ten digits and a line end: anything longer is no lock.
constexpr qint64 LOCK_FILE_CAP = 64;

qint64 pidOnLine(const QByteArray& text, int line)
{
    bool ok = false;
    const qint64 pid = text.split('\n').value(line).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

// pppd reads the files that `file` and `call` name where they stand, nested to any depth; a file that names
// itself makes pppd fail, and must not hang this.
constexpr int OPTION_FILE_DEPTH = 8;
constexpr int OPTION_FILES = 64;

// The option words of pppd's sources with the files they name read in their place.
class OptionWords {
public:
    explicit OptionWords(const PppdFiles& files) : m_files(files) {}

    // `read` turns false when the file could not be read.
    QStringList ofFile(const QString& path, int depth = 0, bool* read = nullptr)
    {
        QByteArray text;
        if (depth > OPTION_FILE_DEPTH || ++m_read > OPTION_FILES || ReadFileBytes(path, &text) != FileRead::Ok) {
            if (read) *read = false;
            return {};
        }
        return expanded(SplitOptionWords(text), depth);
    }
    bool called() const { return m_called; }

    QStringList expanded(const QStringList& words, int depth = 0)
    {
        QStringList out;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString& w = words[i];
            if (i + 1 >= words.size() || !PppdOptionTakesArgument(w)) {
                out << w;
                continue;
            }
            const QString& value = words[++i];
            // a relative name is one in the folder pppd started in, unknown once it runs in the background
            if (w == QLatin1String("file")) {
                if (QDir::isAbsolutePath(value)) out << ofFile(value, depth + 1);
            } else if (w == QLatin1String("call")) {
                if (IsPppdCallName(value)) out << ofFile(m_files.peersDir + "/" + value, depth + 1, &m_called);
                else m_called = false;
            } else {
                out << w << value;
            }
        }
        return out;
    }

private:
    const PppdFiles& m_files;
    int m_read = 0;
    bool m_called = true;
};

// The user who started a process (its real uid): pppd reads that user's ~/.ppprc, also when it runs
// setuid root.
std::optional<uint> realUid(const QString& procDir, qint64 pid)
{
    QByteArray status;
    if (ReadFileBytes(procDir + "/" + QString::number(pid) + "/status", &status) != FileRead::Ok) return {};
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("Uid:")) continue;
        bool ok = false;
        const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
        if (ok) return uid;
    }
    return {};
}

// pppd names a line given without a leading "/" below /dev, and takes any word that is no option of its
// own as its line when it names a character device there (links followed). The line keeps the name pppd
// gives it, whatever folder the fixture's devices lie in. Empty when the word names no line.
QString deviceNamed(const QString& word, const QString& devDir)
{
    if (word.isEmpty()) return {};
    const bool absolute = word.startsWith('/');
    if (word.startsWith(QLatin1String("/dev/"))) return word;
    if (word.startsWith(QLatin1String("tty"))) return QStringLiteral("/dev/") + word;
    if (IsPppdOption(word)) return {};
    struct stat st {};
    const QString path = absolute ? word : devDir + "/" + word;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISCHR(st.st_mode)) return {};
    return absolute ? word : QStringLiteral("/dev/") + word;
}

// The name pppd gives the options file of a line: "/dev/" dropped, the other slashes made dots.
QString ttyOptionsName(const QString& device)
{
    const qsizetype dev = device.indexOf(QLatin1String("/dev/"));
    QString tty = dev >= 0 ? device.mid(dev + 5) : device;
    tty.replace('/', '.');
    return tty == QLatin1String("tty") ? QString() : tty;
}

// pppd's lock of a line: what follows the first "dev/" of its name with every further "/" made "_"
// ("/dev/serial/by-id/usb-x" is "LCK..serial_by-id_usb-x"), else the name's last part. A link is locked by
// its own name, not by the device it leads to.
QString lockName(const QString& device)
{
    const qsizetype dev = device.indexOf(QLatin1String("dev/"));
    QString name = dev >= 0 ? device.mid(dev + 4) : device.mid(device.lastIndexOf('/') + 1);
    name.replace('/', '_');
    return name.isEmpty() ? QString() : QStringLiteral("LCK..") + name;
}

// With the pid, the start time (field 22 of its stat file) names one process: a pid alone is taken by
// another once pppd ends. Empty when no such process runs.
QByteArray startTime(const QString& procDir, qint64 pid)
{
    const QByteArray stat = wholeFile(procDir + "/" + QString::number(pid) + "/stat");
    // The command name in parentheses may hold blanks: the fields are counted after its end.
    const qsizetype end = stat.lastIndexOf(')');
    return end < 0 ? QByteArray() : stat.mid(end + 2).split(' ').value(19); // [0] is field 3
}

std::optional<PppdOptions> readOptions(const PppdFiles& files, qint64 pid, bool* settled)
{
    const QList<QByteArray> argv = wholeFile(files.procDir + "/" + QString::number(pid) + "/cmdline").split('\0');
    if (argv.size() < 2) return {}; // no such process: a pid file left behind
    QStringList args;
    for (qsizetype i = 1; i < argv.size(); ++i)
        if (i + 1 < argv.size() || !argv[i].isEmpty()) args << QString::fromUtf8(argv[i]); // each ends in a NUL
    const PppdOptionsRead read = ReadPppdOptions(files, realUid(files.procDir, pid), args);
    *settled = read.settled;
    return read.options;
}

} // namespace

QStringList SplitOptionWords(const QByteArray& text)
{
    // pppd's getword(), step by step: which byte ends a word, and what an escape stands for, decide the line.
    constexpr int END = -1;
    constexpr qsizetype MAX_WORD = 1023; // pppd's word buffer, its NUL aside
    const auto blank = [](int c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto octal = [](int c) { return c >= '0' && c <= '7'; };
    const auto digit = [](int c) { return c >= '0' && c <= '9'; };
    const auto hex = [&](int c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    qsizetype at = 0;
    const auto next = [&]() -> int { return at < text.size() ? uchar(text[at++]) : END; };

    QStringList words;
    for (;;) {
        int c = END;
        bool escape = false, comment = false;
        while ((c = next()) != END) {
            if (c == '\n') {
                if (escape) escape = false; // a continued line
                else comment = false;
                continue;
            }
            if (comment) continue;
            if (escape) break;
            if (c == '\\') escape = true;
            else if (c == '#') comment = true;
            else if (!blank(c)) break;
        }

        QByteArray word;
        char quoted = 0;
        while (c != END) {
            if (escape) {
                escape = false;
                if (c == '\n') {
                    c = next();
                    continue;
                }
                int value = c;
                bool taken = false; // c already holds the byte after the escape
                switch (c) {
                case 'a': value = '\a'; break;
                case 'b': value = '\b'; break;
                case 'f': value = '\f'; break;
                case 'n': value = '\n'; break;
                case 'r': value = '\r'; break;
                case 's': value = ' '; break;
                case 't': value = '\t'; break;
                default:
                    if (octal(c)) {
                        value = 0;
                        for (int n = 0; n < 3 && octal(c); ++n, c = next()) value = (value << 3) + (c - '0');
                        taken = true;
                    } else if (c == 'x') {
                        value = 0;
                        c = next();
                        for (int n = 0; n < 2 && hex(c); ++n, c = next())
                            value = (value << 4) + (digit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
                        taken = true;
                    }
                }
                word += char(value); // "\777" keeps its low byte, as pppd's char does
                if (!taken) c = next();
                continue;
            }
            if (c == '\\') {
                escape = true;
                c = next();
                continue;
            }
            if (quoted) {
                if (c == quoted) {
                    quoted = 0;
                    c = next();
                    continue;
                }
            } else if (c == '"' || c == '\'') {
                quoted = char(c);
                c = next();
                continue;
            } else if (blank(c) || c == '#') {
                --at; // read again: a "#" right after a word starts a comment
                break;
            }
            word += char(c);
            c = next();
        }
        if (c == END && word.isEmpty()) return words; // pppd finds no word before the end of the file
        const qsizetype nul = word.indexOf('\0');
        words << QString::fromUtf8(word.left(std::min(nul < 0 ? word.size() : nul, MAX_WORD)));
        if (c == END) return words;
    }
}

bool IsPppdCallName(const QString& name)
{
    if (name.isEmpty() || name.startsWith('/')) return false;
    const QStringList parts = name.split('/');
    return !parts.contains(QLatin1String(".."));
}

PppdOptionsRead ReadPppdOptions(const PppdFiles& files, std::optional<uint> uid, const QStringList& args)
{
    // pppd reads /etc/ppp/options, the ~/.ppprc of its user, then its command line, where `file` and `call`
    // read their files in place. Its line's options file comes last, but a lock or nolock from the command
    // line outranks it: it counts as read before the command line.
    PppdOptionsRead read;
    OptionWords reader(files);
    QStringList words = reader.ofFile(files.options);
    if (uid && files.homeOf) {
        const std::optional<QString> home = files.homeOf(*uid);
        read.settled = home.has_value();
        if (home && !home->isEmpty()) words << reader.ofFile(*home + "/.ppprc");
    }
    const QStringList commandLine = reader.expanded(args);
    // pppd refuses a line named in the line's own file
    const QString device = PppdLineOf(words + commandLine, files.devDir);
    const QString tty = ttyOptionsName(device);
    if (!tty.isEmpty()) words << reader.ofFile(files.options + "." + tty);
    words << commandLine;
    read.options = PppdOptionsOfWords(words);
    read.options.device = device;
    read.called = reader.called();
    return read;
}

std::optional<QString> UserHome(uint uid)
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0) return std::nullopt;
    return found && found->pw_dir ? QFile::decodeName(found->pw_dir) : QString();
}

QString PppdLineOf(const QStringList& words, const QString& devDir)
{
    QString device;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (PppdOptionTakesArgument(words[i])) {
            ++i;
        } else if (const QString named = deviceNamed(words[i], devDir); !named.isEmpty()) {
            device = named; // pppd takes the last line it is given
        }
    }
    return device;
}

PppdOptions PppdOptionsOfWords(const QStringList& words)
{
    PppdOptions options;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        if (PppdOptionTakesArgument(w)) {
            const QString value = words.value(++i);
            if (w == QLatin1String("plugin") && value.contains(QLatin1String("pppoe"))) options.pppoe = true;
            if (w == QLatin1String("init")) options.init = value;
            if (w == QLatin1String("connect")) options.connect = value;
            if (w == QLatin1String("user")) options.user = value;
        } else if (w == QLatin1String("demand")) {
            options.demand = true;
        } else if (w == QLatin1String("lock")) {
            options.lock = true;
        } else if (w == QLatin1String("nolock")) {
            options.lock = false;
        }
    }
    return options;
}

qint64 PppdPidOf(const QString& runDir, const QString& iface)
{
    if (const qint64 pid = pidOnLine(wholeFile(runDir + "/" + iface + ".pid"), 0)) return pid;
    for (const QString& file : ListFolder(runDir, QStringLiteral("ppp-*.pid"))) {
        const QByteArray text = wholeFile(runDir + "/" + file);
        if (text.split('\n').value(1).trimmed() == iface.toUtf8()) return pidOnLine(text, 0);
    }
    return 0;
}

std::optional<PppdOptions> PppdOptionCache::of(const PppdFiles& files, qint64 pid)
{
    if (pid <= 0) return {};
    // Taken before the options: a process that took the pid meanwhile is read again at the next look.
    const QByteArray start = startTime(files.procDir, pid);
    bool settled = false;
    if (start.isEmpty()) return readOptions(files, pid, &settled);
    if (const auto found = m_read.constFind(pid); found != m_read.cend() && found->start == start)
        return found->options;
    const std::optional<PppdOptions> options = readOptions(files, pid, &settled);
    for (auto i = m_read.begin(); i != m_read.end();)
        i = startTime(files.procDir, i.key()) == i->start ? std::next(i) : m_read.erase(i);
    if (options && settled) m_read.insert(pid, {start, *options});
    return options;
}

bool SameSerialLock(const SerialLock& earlier, const SerialLock& now)
{
    // A file system may give a new lock the number of the one removed (ext4 does at once), but not its birth.
    // Where it keeps none, not its time either, unless pppd rewrote its own lock for its new pid.
    if (earlier.device != now.device || earlier.inode != now.inode) return false;
    if (earlier.born != 0 && now.born != 0) return earlier.born == now.born;
    return earlier.modified == now.modified || earlier.pid != now.pid;
}

bool SerialLockHeldBy(const QString& lockDir, const QString& device, qint64 pid, const QString& procDir,
                      SerialLock* held)
{
    const QString name = lockName(device);
    if (pid <= 0 || name.isEmpty()) return false;
    struct stat process {};
    if (::stat(QFile::encodeName(procDir + "/" + QString::number(pid)).constData(), &process) != 0) return false;
    // Every account may write to the lock folder: only an ordinary file of pppd's own owner, not a link to
    // one nor a second name of one, is pppd's lock, and a pipe, a huge file or a forged lock costs one small
    // read at most.
    QByteArray text;
    struct statx lock {};
    if (ReadFileBytes(lockDir + "/" + name, &text, LOCK_FILE_CAP, FileLinks::Refuse, &lock) != FileRead::Ok ||
        lock.stx_uid != process.st_uid || lock.stx_nlink != 1 || pidOnLine(text, 0) != pid)
        return false;
    const auto ns = [](const statx_timestamp& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    if (held)
        *held = SerialLock{quint64(makedev(lock.stx_dev_major, lock.stx_dev_minor)), quint64(lock.stx_ino),
                           ns(lock.stx_mtime), lock.stx_mask & STATX_BTIME ? ns(lock.stx_btime) : 0, pid};
    return true;
}

bool PppdRunsDialScript(const PppdFiles& files, qint64 pid, const PppdOptions& options)
{
    const QString task = QString::number(pid) + "/task/" + QString::number(pid);
    const QList<QByteArray> children = wholeFile(files.procDir + "/" + task + "/children").split(' ');
    for (const QByteArray& child : children) {
        bool ok = false;
        const qint64 childPid = child.trimmed().toLongLong(&ok);
        if (!ok || childPid <= 0) continue;
        QList<QByteArray> argv = wholeFile(files.procDir + "/" + QString::number(childPid) + "/cmdline").split('\0');
        if (!argv.isEmpty() && argv.last().isEmpty()) argv.removeLast(); // each word ends in a NUL
        QStringList words;
        for (const QByteArray& a : argv) words << QString::fromUtf8(a);
        for (const QString& script : {options.init, options.connect}) {
            if (script.isEmpty()) continue;
            const bool shell = words.size() == 3 && words[1] == QLatin1String("-c") && words[2] == script;
            if (shell || words == SplitOptionWords(script.toUtf8())) return true;
        }
    }
    return false;
}

bool PppdLinkDialled(const PppdFiles& files, qint64 pid, const QString& iface, PppdLinkWatch& watch,
                     std::optional<SerialLock>* dial)
{
    if (dial) dial->reset();
    const std::optional<PppdOptions> o = watch.options.of(files, pid);
    // pppd locks only a serial line, and only when told to: without that lock nothing tells the two apart.
    if (!o || !o->demand || !o->lock || o->device.isEmpty()) return true;
    // The lock first, then what the line received, then the scripts: pppd takes the lock before it dials, the
    // interface receives only after its connect script has ended, and a failed script is seen ended while
    // pppd still holds the lock (it hangs the modem up first), so no order of events between the reads makes
    // a dial that failed or goes on look connected.
    SerialLock lock;
    const bool locked = SerialLockHeldBy(files.lockDir, o->device, pid, files.procDir, &lock);
    std::optional<quint64> received;
    if (quint64 n = 0; ReadInterfaceStatistic(files.sysClassNet, iface, QStringLiteral("rx_packets"), &n))
        received = n;
    if (watch.m_quiet.size() > 64) // pppds that ended
        for (auto i = watch.m_quiet.begin(); i != watch.m_quiet.end();)
            i = QFileInfo::exists(files.procDir + "/" + QString::number(i.key())) ? std::next(i)
                                                                                  : watch.m_quiet.erase(i);
    const auto quiet = watch.m_quiet.constFind(pid);
    // A line last seen idle, or locked for this same dial, has carried nothing since while its count stands.
    const bool sameDial =
        quiet != watch.m_quiet.cend() && (!quiet->lock || (locked && SameSerialLock(*quiet->lock, lock)));
    const bool nothingReceived = sameDial && received && quiet->received == received;
    if (!locked || nothingReceived || PppdRunsDialScript(files, pid, *o)) {
        watch.m_quiet.insert(pid, {locked ? std::optional<SerialLock>(lock) : std::nullopt, received});
        return false;
    }
    if (dial) *dial = lock;
    return true;
}

bool PppdLineLocked(const PppdFiles& files, qint64 pid, PppdLinkWatch& watch)
{
    const std::optional<PppdOptions> o = watch.options.of(files, pid);
    return o && SerialLockHeldBy(files.lockDir, o->device, pid, files.procDir);
}
