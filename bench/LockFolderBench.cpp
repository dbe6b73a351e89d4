// One look at the serial lock folder, which every account may write to, with a huge sparse file in it and
// with 200,000 empty entries planted in it.
#include "bench/BenchSupport.h"

#include "core/TextFile.h"
#include "core/platform/linux/PppdWatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr qint64 SPARSE_BYTES = qint64(1) << 30;
constexpr double GOAL_MS = 5;
constexpr qint64 GOAL_BYTES = 64 * 1024;
constexpr int FLOOD = 200000;

qint64 procNumber(const char* file, const QByteArray& key)
{
    QByteArray text;
    if (ReadFileBytes(QString::fromLatin1(file), &text) != FileRead::Ok) return -1;
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
} // namespace

int RunLockFolderBench()
{
    QTemporaryDir dir;
    const QString lockDir = dir.path() + "/lock", proc = dir.path() + "/proc";
    QDir().mkpath(lockDir);
    QDir().mkpath(proc + "/4321");
    QFile sparse(lockDir + "/LCK..x");
    if (!sparse.open(QIODevice::WriteOnly) || !sparse.resize(SPARSE_BYTES)) {
        std::fprintf(stderr, "no sparse file\n");
        return 1;
    }
    sparse.close();
    QFile real(lockDir + "/LCK..ttyUSB0");
    if (!real.open(QIODevice::WriteOnly) || real.write("      4321\n") != 11) return 1;
    real.close();

    const qint64 readBefore = procNumber("/proc/self/io", "rchar:");
    const qint64 rssBefore = procNumber("/proc/self/status", "VmHWM:");
    double best = 1e9;
    bool held = true;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        held = ReadSerialLock(lockDir, "/dev/ttyUSB0", 4321, proc) == LineLock::Held && held;
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    const qint64 bytesPerLook = (procNumber("/proc/self/io", "rchar:") - readBefore) / 5;
    const qint64 peakGrowthKb = procNumber("/proc/self/status", "VmHWM:") - rssBefore;
    std::printf("serial lock look beside a sparse 1 GiB lock file: best %.2f ms, %lld bytes read per look, peak RSS "
                "growth %lld kB (the real lock %s)\n",
                best, bytesPerLook, peakGrowthKb, held ? "found" : "NOT found");
    const bool ok = held && best < GOAL_MS && bytesPerLook < GOAL_BYTES;
    std::printf("goal (one look under %.0f ms reading under 64 KiB): %s\n", GOAL_MS, ok ? "met" : "NOT met");
    return ok && RunLockFloodBench() == 0 ? 0 : 1;
}

int RunLockFloodBench()
{
    // An idle pppd dialling on demand, whose line's lock tells whether it is dialled, as at each detection tick.
    QTemporaryDir dir;
    PppdFiles files;
    files.procDir = dir.path() + "/proc";
    files.lockDir = dir.path() + "/lock";
    files.runDir = dir.path() + "/run";
    files.sysClassNet = dir.path() + "/sys";
    files.peersDir = dir.path() + "/peers";
    files.options = dir.path() + "/options";
    files.homeOf = [&](uint) { return dir.path(); };
    QDir().mkpath(files.runDir);
    QDir().mkpath(files.sysClassNet + "/ppp0/statistics");
    QDir().mkpath(files.procDir + "/4321");
    QDir().mkpath(files.lockDir);
    QDir().mkpath(files.peersDir);
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    if (!put(files.runDir + "/ppp0.pid", "4321\n") || !put(files.sysClassNet + "/ppp0/statistics/rx_packets", "0\n") ||
        !put(files.procDir + "/4321/cmdline", QByteArray("/usr/sbin/pppd\0call\0provider\0demand\0", 36)) ||
        !put(files.procDir + "/4321/stat", "4321 (pppd) S 1 4321 4321 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 777 0 0\n") ||
        !put(files.peersDir + "/provider", "file " + QFile::encodeName(dir.path()) + "/modem\n") ||
        !put(dir.path() + "/modem", "/dev/ttyUSB0 \\\n  connect \"chat -T 0191011\" # the modem\n") ||
        !put(files.options, "lock\n") ||
        !put(files.lockDir + "/LCK..ttyUSB0", "      4321\n"))
        return 1;
    for (int i = 0; i < FLOOD; ++i) {
        const int fd = ::open(QFile::encodeName(files.lockDir + "/LCK..f" + QString::number(i)).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::fprintf(stderr, "planted %d entries only\n", i);
            return 1;
        }
        ::close(fd);
    }

    PppdWatch watch(files);
    double best = 1e9, first = 0;
    bool held = true;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        held = watch.look("ppp0").serialLine && held;
        const double ms = t.nsecsElapsed() / 1e6;
        if (i == 0) first = ms;
        best = std::min(best, ms);
    }
    std::printf("demand link look beside %d planted lock entries: best %.3f ms, first (pppd's options read) %.3f ms "
                "(the real lock %s)\n",
                FLOOD, best, first, held ? "found" : "NOT found");
    const bool ok = held && best < GOAL_MS && first < GOAL_MS;
    std::printf("goal (each look under %.0f ms, the first included): %s\n", GOAL_MS, ok ? "met" : "NOT met");
    return ok ? 0 : 1;
}
