#pragma once
// pppd's files for a fixture tree: every path below one folder, the homes of pppd's users too, so that no
// test reads the machine's own.
#include "core/platform/linux/LinuxConnectedState.h"
#include "core/platform/linux/LinuxPhoneBook.h"
#include "core/platform/linux/LinuxTrafficCounters.h"
#include "core/platform/linux/PppdLink.h"
#include "core/platform/linux/PppdWatch.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <tdb.h>
#include <unistd.h>

inline PppdFiles PppdFilesBelow(const QString& root)
{
    PppdFiles files;
    files.procDir = root + "/proc";
    files.runDir = root + "/run";
    files.lockDir = root + "/run/lock";
    files.peersDir = root + "/peers";
    files.options = root + "/options";
    files.homeOf = [root](uint uid) { return root + "/home/" + QString::number(uid); };
    files.devDir = root + "/dev";
    files.papSecrets = root + "/pap-secrets";
    files.chapSecrets = root + "/chap-secrets";
    files.sysClassNet = root + "/sys";
    files.pppd = root + "/pppd";
    return files;
}

// The program's Linux platform on pppd's files (a fixture tree, or the machine's own) and the route file in
// procNet, in use by every routine while it lives; the system's again after it.
struct LinuxPlatformOn {
    LinuxPlatformOn(const PppdFiles& files, const QString& procNet)
        : watch(files), book(watch), state(procNet, watch), counters(files.sysClassNet)
    {
        SetPhoneBook(&book);
        SetConnectedState(&state);
        SetTrafficCounters(&counters);
    }
    ~LinuxPlatformOn()
    {
        SetPhoneBook(nullptr);
        SetConnectedState(nullptr);
        SetTrafficCounters(nullptr);
    }
    PppdWatch watch;
    LinuxPhoneBook book;
    LinuxConnectedState state;
    LinuxTrafficCounters counters;
};

// A file's number and its birth in nanoseconds (0 where its file system keeps none); number 0 when it is missing.
struct FileId {
    quint64 inode = 0;
    qint64 born = 0;
};
inline FileId FileIdOf(const QString& path)
{
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &st) != 0)
        return {};
    const qint64 born = st.stx_mask & STATX_BTIME ? st.stx_btime.tv_sec * 1000000000LL + st.stx_btime.tv_nsec : 0;
    return {st.stx_ino, born};
}

// ext4 gives a new file a free number of its folder's block group, where the files of other processes take numbers
// too. A lock folder made in a top folder (FS_TOPDIR_FL) gets a group of its own, so that a lock made anew after a
// removal gets the removed one's number as on a quiet machine. Elsewhere it is an ordinary folder.
inline void MakeLockFolder(const QString& dir)
{
    if (QFileInfo::exists(dir)) return;
    const QString parent = QFileInfo(dir).absolutePath();
    QDir().mkpath(parent);
    const int fd = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags |= FS_TOPDIR_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
    QDir().mkdir(dir);
}

// The birth of the last lock made anew: every lock made after it is born later, as pppd's dials lie seconds apart.
inline qint64& LastSerialLockBirth()
{
    static qint64 born = 0;
    return born;
}

// A serial lock as pppd writes it, in place: the pid in ten columns. Each write is a second later than the last,
// and a lock made anew is born after the last one, so that a lock made anew is told from the one before also where
// the file system gives it the same number.
inline bool WriteSerialLock(const QString& path, qint64 pid)
{
    static qint64 stamp = 1000000000;
    MakeLockFolder(QFileInfo(path).absolutePath());
    const bool anew = FileIdOf(path).inode == 0;
    for (;;) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QByteArray::number(pid).rightJustified(10) + "\n") != 11 || !file.flush() ||
            !file.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp), QFileDevice::FileModificationTime))
            return false;
        const qint64 born = FileIdOf(path).born;
        if (!anew || born == 0 || born > LastSerialLockBirth()) {
            LastSerialLockBirth() = qMax(born, LastSerialLockBirth());
            return true;
        }
        file.remove(); // born within the clock tick of the last one: made again
    }
}

// pppd removes a line's lock at the hang-up. Here the file stands aside, out of the lock's name, until the next
// dial's lock is made (WriteSerialLockAnew), so that no file made meanwhile takes its number.
inline bool RemoveSerialLock(const QString& path) { return QFile::rename(path, path + ".removed"); }

// The next dial's lock as a file system that reuses numbers makes it: the removed lock goes and a new file gets its
// number. ext4 gives a new file the lowest free number of its group: files stand in the free places below the
// removed lock's until one gets a higher number, and the lock is made right after the removal. False when the
// folder does not give it that number.
inline bool WriteSerialLockAnew(const QString& path, qint64 pid)
{
    const QString removed = path + ".removed";
    const quint64 inode = FileIdOf(removed).inode;
    const QByteArray name = QFile::encodeName(path);
    const auto make = [&]() -> quint64 {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        return fd >= 0 && ::close(fd) == 0 ? FileIdOf(path).inode : 0;
    };
    // a lock written here is born after every lock before it, and so is the one made after it
    bool ready = inode != 0 && WriteSerialLock(path, 0) && QFile::remove(path);
    QStringList aside;
    for (quint64 spare = 0; ready && spare <= inode && aside.size() < 256;) {
        spare = make();
        aside << removed + QString::number(aside.size());
        ready = spare != 0 && QFile::rename(path, aside.last());
    }
    const bool made = ready && QFile::remove(removed) && make() == inode;
    for (const QString& file : aside) QFile::remove(file);
    LastSerialLockBirth() = qMax(FileIdOf(path).born, LastSerialLockBirth());
    return made && WriteSerialLock(path, pid);
}

// pppd's database (pppd2.tdb), written through tdb's own library as pppd writes it: each record's data
// "NAME=value;...", its last ";" made a NUL, under its key ("pppd<pid>"), and beside it the keys pppd keeps to find
// it ("IFNAME=ppp0", "UNIT=0", "PPPD_PID=..."), whose value is that key; records written later take the keys over.
// The records of `deleted` are written first and deleted after the others, as pppd deletes its own when it ends.
// pppd carries its own copy of tdb, which frees a record without rewriting its header: the header is left marked
// live, as a raw look at the real file finds it.
struct PppdRecord {
    QByteArray key, data;
};
inline bool WritePppdDatabase(const QString& path, const QList<PppdRecord>& live, const QList<PppdRecord>& deleted = {})
{
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    tdb_context* db = tdb_open(QFile::encodeName(path).constData(), 0, 0, O_RDWR | O_CREAT, 0644);
    if (!db) return false;
    const auto datum = [](const QByteArray& bytes) {
        TDB_DATA d;
        d.dptr = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData()));
        d.dsize = size_t(bytes.size());
        return d;
    };
    const auto keysOf = [](const PppdRecord& r) {
        QList<QByteArray> keys;
        for (const QByteArray& v : r.data.split(';'))
            if (v.startsWith("IFNAME=") || v.startsWith("UNIT=") || v.startsWith("PPPD_PID=")) keys << v;
        return keys;
    };
    bool ok = true;
    const auto store = [&](const PppdRecord& r) {
        ok = tdb_store(db, datum(r.key), datum(r.data + QByteArray(1, '\0')), TDB_REPLACE) == 0 && ok;
        for (const QByteArray& k : keysOf(r))
            ok = tdb_store(db, datum(k), datum(r.key), TDB_REPLACE) == 0 && ok;
    };
    for (const PppdRecord& r : deleted)
        store(r);
    for (const PppdRecord& r : live)
        store(r);
    for (const PppdRecord& r : deleted) {
        ok = tdb_delete(db, datum(r.key)) == 0 && ok;
        for (const QByteArray& k : keysOf(r)) {
            const TDB_DATA named = tdb_fetch(db, datum(k));
            if (named.dptr && QByteArray(reinterpret_cast<const char*>(named.dptr), qsizetype(named.dsize)) == r.key)
                ok = tdb_delete(db, datum(k)) == 0 && ok;
            std::free(named.dptr);
        }
    }
    ok = tdb_close(db) == 0 && ok;
    if (deleted.isEmpty() || !ok) return ok;

    // A record's header: next, length, key length, data length, hash, magic; then key and data.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray bytes = file.readAll();
    const auto word = [&](qsizetype at) {
        quint32 w = 0;
        std::memcpy(&w, bytes.constData() + at, sizeof w);
        return w;
    };
    for (const PppdRecord& r : deleted) {
        for (qsizetype at = bytes.indexOf(r.key); at >= 24; at = bytes.indexOf(r.key, at + 1)) {
            const quint32 magic = word(at - 4);
            if ((magic != 0xd9fee666 && magic != 0xfee1dead) || word(at - 16) != quint32(r.key.size())) continue;
            const quint32 live = 0x26011999;
            std::memcpy(bytes.data() + at - 4, &live, sizeof live);
        }
    }
    return file.seek(0) && file.write(bytes) == bytes.size();
}
