#include "core/platform/linux/PppdLink.h"

#include "core/FileList.h"
#include "core/TextFile.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>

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

// Field `n` (from 1) of a process's stat file; empty when no such process runs.
QByteArray statField(const QString& procDir, qint64 pid, int n)
{
    const QByteArray stat = wholeFile(procDir + "/" + QString::number(pid) + "/stat");
    // The command name in parentheses may hold blanks: the fields are counted after its end.
    const qsizetype end = stat.lastIndexOf(')');
    return end < 0 ? QByteArray() : stat.mid(end + 2).split(' ').value(n - 3);
}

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

PppdPid PppdPidOf(const QString& runDir, const QString& iface)
{
    // pppd writes a pid file whole, its line end last; fopen has emptied it just before.
    const auto read = [](const QString& path, PppdPid* found) {
        QByteArray text;
        if (ReadFileBytes(path, &text) != FileRead::Ok) return false;
        found->pid = pidOnLine(text, 0);
        found->settled = text.contains('\n');
        return true;
    };
    PppdPid found;
    if (read(runDir + "/" + iface + ".pid", &found)) return found;
    for (const QString& file : ListFolder(runDir, QStringLiteral("ppp-*.pid"))) {
        const QByteArray text = wholeFile(runDir + "/" + file);
        if (text.split('\n').value(1).trimmed() == iface.toUtf8()) return {pidOnLine(text, 0), true};
    }
    return {};
}

QByteArray ProcessStartTime(const QString& procDir, qint64 pid)
{
    return statField(procDir, pid, 22);
}

std::optional<PppdOptions> PppdOptionCache::of(const PppdFiles& files, qint64 pid)
{
    if (pid <= 0) return {};
    // Taken before the options: a process that took the pid meanwhile is read again at the next look.
    const QByteArray start = ProcessStartTime(files.procDir, pid);
    bool settled = false;
    if (start.isEmpty()) return readOptions(files, pid, &settled);
    if (const auto found = m_read.constFind(pid); found != m_read.cend() && found->start == start)
        return found->options;
    const std::optional<PppdOptions> options = readOptions(files, pid, &settled);
    for (auto i = m_read.begin(); i != m_read.end();)
        i = ProcessStartTime(files.procDir, i.key()) == i->start ? std::next(i) : m_read.erase(i);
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

LineLock ReadSerialLock(const QString& lockDir, const QString& device, qint64 pid, const QString& procDir,
                        SerialLock* found)
{
    const QString name = lockName(device);
    if (name.isEmpty()) return LineLock::None;
    // Every account may write to the lock folder: only an ordinary file of pppd's own owner, not a link to
    // one nor a second name of one, is pppd's lock, and a pipe, a huge file or a forged lock costs one small
    // read at most.
    QByteArray text;
    struct statx lock {};
    const FileRead read = ReadFileBytes(lockDir + "/" + name, &text, LOCK_FILE_CAP, FileLinks::Refuse, &lock);
    if (read == FileRead::Missing) return LineLock::None;
    if (read != FileRead::Ok) return LineLock::Other;
    const auto ns = [](const statx_timestamp& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    const qint64 holder = pidOnLine(text, 0);
    if (found)
        *found = SerialLock{quint64(makedev(lock.stx_dev_major, lock.stx_dev_minor)), quint64(lock.stx_ino),
                            ns(lock.stx_mtime), lock.stx_mask & STATX_BTIME ? ns(lock.stx_btime) : 0, holder};
    struct stat process {};
    if (pid <= 0 || ::stat(QFile::encodeName(procDir + "/" + QString::number(pid)).constData(), &process) != 0 ||
        lock.stx_uid != process.st_uid || lock.stx_nlink != 1 || holder <= 0)
        return LineLock::Other;
    if (holder == pid) return LineLock::Held;
    // The child pppd forks to go on in the background is named in the lock before the pid file names it.
    return ParentPid(procDir, holder) == pid ? LineLock::Held : LineLock::Other;
}

qint64 ParentPid(const QString& procDir, qint64 pid)
{
    return pid > 0 ? statField(procDir, pid, 4).toLongLong() : 0;
}

bool SamePppd(const QString& procDir, qint64 a, qint64 b)
{
    if (a <= 0 || b <= 0) return false;
    return a == b || ParentPid(procDir, a) == b || ParentPid(procDir, b) == a;
}

std::optional<PppdChild> PppdDialChild(const QString& procDir, qint64 pid)
{
    const QString task = QString::number(pid) + "/task/" + QString::number(pid);
    std::optional<PppdChild> last;
    for (const QByteArray& word : wholeFile(procDir + "/" + task + "/children").split(' ')) {
        const qint64 child = word.trimmed().toLongLong();
        if (child <= 0 || statField(procDir, child, 5).toLongLong() != pid) continue; // its process group
        bool ok = false;
        const quint64 start = statField(procDir, child, 22).toULongLong(&ok);
        if (ok && (!last || std::make_pair(start, child) > std::make_pair(last->start, last->pid)))
            last = PppdChild{child, start};
    }
    return last;
}
