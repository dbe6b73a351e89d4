#include "core/platform/linux/LinuxConnectedState.h"
#include "core/platform/linux/LinuxHostAddresses.h"
#include "core/platform/linux/LinuxLineMonitor.h"
#include "core/platform/linux/LinuxPhoneBook.h"
#include "support/PppdFixture.h"
#include "support/RealFiles.h"
#include "support/StandIn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace {
void Write(const QString& path, const QByteArray& bytes, QFile::Permissions perms = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (perms) f.setPermissions(perms);
}

const QByteArray ROUTE_HEADER = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
QByteArray RouteLine(const char* iface, const char* dest, const char* flags, const char* mask)
{
    return QByteArray(iface) + "\t" + dest + "\t0102A8C0\t" + flags + "\t0\t0\t100\t" + mask + "\t0\t0\t0\n";
}

// A /proc/<pid>/cmdline: each word ends in a NUL.
QByteArray Argv(std::initializer_list<const char*> words)
{
    QByteArray bytes;
    for (const char* w : words) bytes.append(w).append('\0');
    return bytes;
}

using Files = QList<QPair<QString, QByteArray>>;

// A /proc/<pid>/stat of a process that started at `start`; its command name holds a blank and a parenthesis.
QByteArray StatStartedAt(int start)
{
    return "4321 (pp) d) S 1 4321 4321 0 -1 4194560 0 0 0 0 0 0 0 0 20 0 1 0 " + QByteArray::number(start) +
           " 8000000 100\n";
}

// The detection's look a second before, while nothing had reached ppp0, then the peer's first frames: a demand
// line whose lock that look saw counts from them.
void LookedAtAsTheLineAnswers(const QString& root, LinuxConnectedState& state)
{
    Write(root + "/sys/ppp0/statistics/rx_packets", "0\n");
    state.flags();
    Write(root + "/sys/ppp0/statistics/rx_packets", "2\n");
}

} // namespace

TEST(LinuxConnectedState, DefaultRouteDecidesModemOrLan)
{
    const QByteArray ppp0 = RouteLine("ppp0", "00000000", "0003", "00000000");
    const QPair<QString, QByteArray> pid{"run/ppp0.pid", "4321\n"}, locked{"run/lock/LCK..ttyUSB0", "      4321\n"},
        lockOption{"options", "lock\n"}, serialPeer{"peers/provider", "/dev/ttyUSB0\n115200\n"},
        demandCall{"proc/4321/cmdline", Argv({"/usr/sbin/pppd", "call", "provider", "demand", "idle", "20"})},
        call{"proc/4321/cmdline", Argv({"/usr/sbin/pppd", "call", "provider"})},
        realUser{"proc/4321/status", "Name:\tpppd\nUid:\t1000\t0\t0\t0\nGid:\t1000\t1000\t1000\t1000\n"};
    const Files idle{pid, demandCall, serialPeer, lockOption};
    const QString lockFile = "/run/lock/LCK..ttyUSB0";
    // Empty files take no room on the lock folder's tmpfs: another account plants as many as it likes.
    const auto flood = [](const QString& root) {
        for (int i = 0; i < 3000; ++i) {
            QFile f(root + "/run/lock/LCK..ttyS" + QString::number(i));
            if (!f.open(QIODevice::WriteOnly) || f.write("      4321\n") != 11) return false;
        }
        return true;
    };
    const QByteArray pidLine = "      4321\n";
    struct Case {
        QByteArray routes;
        quint32 flags;
        Files files{}; // below the fixture's /proc, /run, /run/lock and /etc/ppp
        std::function<bool(const QString& root)> forge{}; // what another account put in the lock folder
    } cases[] = {
        {RouteLine("ppp0", "00000000", "0003", "00000000"), 1},
        {RouteLine("wwan0", "00000000", "0001", "00000000"), 1},
        {RouteLine("eth0", "00000000", "0003", "00000000"), 2},
        {RouteLine("eth0", "0002A8C0", "0001", "00FFFFFF"), 0}, // only a local network route
        {RouteLine("eth0", "00000000", "0002", "00000000"), 0}, // default route not up
        {RouteLine("eth0", "0002A8C0", "0001", "00FFFFFF") + RouteLine("ppp0", "00000000", "0001", "00000000") +
             RouteLine("wlan0", "00000000", "0003", "00000000"),
         3},
        {QByteArray(), 0},
        // A pppd dialling a serial line on demand is connected only while it holds the line's lock.
        {ppp0, 1, {pid, demandCall, serialPeer, lockOption, locked}},
        {ppp0, 0, {pid, demandCall, serialPeer, lockOption}}, // before the dial, and after the idle hang-up
        // Any account may write to the lock folder: what it puts there never makes the idle link count.
        {ppp0, 0, idle + Files{{"run/forged", "      4321\n"}},
         [&](const QString& root) { return QFile::link(root + "/run/forged", root + lockFile); }},
        {ppp0, 0, idle + Files{locked}, // pppd runs as root: a lock of another owner is forged
         [&](const QString& root) { return ::chown(QFile::encodeName(root + lockFile).constData(), 65534, 0) == 0; }},
        {ppp0, 0, idle, // a pipe, never waited for
         [&](const QString& root) { return ::mkfifo(QFile::encodeName(root + lockFile).constData(), 0644) == 0; }},
        {ppp0, 0, idle + Files{locked}, // never read whole
         [&](const QString& root) { return QFile(root + lockFile).resize(qint64(1) << 30); }},
        {ppp0, 1, idle + Files{{"run/lock/LCK..ttyUSB0", pidLine.leftJustified(64, ' ')}}},
        {ppp0, 0, idle + Files{{"run/lock/LCK..ttyUSB0", pidLine.leftJustified(100, ' ')}}}, // longer than a lock
        {ppp0, 0, idle + Files{{"run/held", pidLine}}, // a second name of a file that holds the pid
         [&](const QString& root) {
             return ::link(QFile::encodeName(root + "/run/held").constData(),
                           QFile::encodeName(root + lockFile).constData()) == 0;
         }},
        {ppp0, 0, idle, flood},                 // only the line's own lock is read
        {ppp0, 1, idle + Files{locked}, flood}, // and found beside a flood
        {ppp0, 0, {pid, call, {"peers/provider", "/dev/ttyUSB0\ndemand\nidle 20\n"}, lockOption,
                   {"run/lock/LCK..ttyS1", "      9999\n"}}}, // demand in the peer file; another's lock
        {ppp0, 0, {pid, call, serialPeer, {"options", "lock\ndemand\n"}}},
        {ppp0, 0, {{"run/ppp-provider.pid", "4321\nppp0\n"}, demandCall, serialPeer, lockOption}},
        {ppp0, 0, {pid, demandCall, {"peers/provider", "/dev/ttyUSB0\nuser nolock\n"}, lockOption}}, // a login
        {ppp0 + RouteLine("eth0", "00000000", "0003", "00000000"), 2, {pid, demandCall, serialPeer, lockOption}},
        // Every other link counts as its route says: one never locked, one without demand, one without pppd.
        {ppp0, 1, {pid, demandCall, {"peers/provider", "/dev/ttyUSB0\nnolock\n"}, lockOption}},
        {ppp0, 1, {pid, demandCall, serialPeer}}, // pppd locks nothing unless told to
        {ppp0, 1, {pid, demandCall, {"peers/provider", "plugin rp-pppoe.so eth0\n"}, lockOption}}, // no serial line
        {ppp0, 1, {pid, call, serialPeer, lockOption}},                                            // no demand
        {ppp0, 1, {pid, serialPeer, lockOption}},                                                  // pppd is gone
        // pppd also reads the ~/.ppprc of the user who started it, its line's options.<tty> and the files that
        // `file` names, in place; the last of lock and nolock wins, and its command line outranks the tty's file.
        {ppp0, 1, {pid, demandCall, serialPeer, lockOption, realUser, {"home/1000/.ppprc", "nolock\n"}}},
        {ppp0, 0, {pid, demandCall, serialPeer, {"options", "nolock\n"}, realUser, {"home/1000/.ppprc", "lock\n"}}},
        {ppp0, 0, {pid, demandCall, {"peers/provider", "noauth\n"}, lockOption, realUser,
                   {"home/1000/.ppprc", "ttyS1\n"}}}, // the line named there
        {ppp0, 1, {pid, demandCall, serialPeer, lockOption, {"options.ttyUSB0", "nolock\n"}}},
        {ppp0, 1, {pid, demandCall, {"peers/provider", "/dev/serial/by-id/usb-Modem\n"}, lockOption,
                   {"options.serial.by-id.usb-Modem", "nolock\n"}}},
        {ppp0, 1, {pid, demandCall, {"peers/provider", "/dev/serial/by-id/usb-Modem\n"}, lockOption,
                   {"run/lock/LCK..serial_by-id_usb-Modem", pidLine}}}, // by what follows "dev/"
        {ppp0, 1, {pid, demandCall, {"peers/provider", "ttyUSB0\n"}, lockOption, locked}},
        {ppp0, 0, {pid, demandCall, {"peers/provider", "ttyUSB0\n"}, lockOption, {"run/lock/LCK..ttyUSB1", pidLine}}},
        {ppp0, 0, {pid, demandCall, {"peers/provider", "ttyUSB0\nlock\n"}, {"options.ttyUSB0", "nolock\n"}}},
        {ppp0, 1, {pid, demandCall, {"peers/provider", "/dev/ttyUSB0\nfile $ROOT/modem\n"}, lockOption,
                   {"modem", "lock\nfile $ROOT/more\n"}, {"more", "nolock\n"}}},
        {ppp0, 0, {pid, {"proc/4321/cmdline", Argv({"/usr/sbin/pppd", "file", "$ROOT/modem", "call", "provider"})},
                   {"modem", "nolock\ndemand\n"}, {"peers/provider", "/dev/ttyUSB0\nlock\n"}}},
        {ppp0, 0, {pid, demandCall, {"peers/provider", "/dev/ttyUSB0\nfile $ROOT/loop\n"}, lockOption,
                   {"loop", "file $ROOT/loop\n"}}}, // a file that names itself ends pppd, not this
        // At most 64 option files are read: here the line's file is the 64th, then the 65th.
        {ppp0, 1, {pid, demandCall, serialPeer, {"options", QByteArray("file $ROOT/empty\n").repeated(61) + "lock\n"},
                   {"empty", ""}, {"options.ttyUSB0", "nolock\n"}}},
        {ppp0, 0, {pid, demandCall, serialPeer, {"options", QByteArray("file $ROOT/empty\n").repeated(62) + "lock\n"},
                   {"empty", ""}, {"options.ttyUSB0", "nolock\n"}}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Write(dir.path() + "/route", ROUTE_HEADER + c.routes);
        QByteArray shown = c.routes;
        for (const auto& [rel, text] : c.files) {
            const QByteArray bytes = QByteArray(text).replace("$ROOT", QFile::encodeName(dir.path()));
            Write(dir.path() + "/" + rel, bytes);
            shown += rel.toUtf8() + ": " + QByteArray(bytes).replace('\0', ' ') + "\n";
        }
        QDir().mkpath(dir.path() + "/run/lock");
        if (c.forge && !c.forge(dir.path())) {
            EXPECT_NE(geteuid(), 0u) << "a lock of another owner is root's to make";
            continue;
        }
        PppdWatch watch(PppdFilesBelow(dir.path()));
        LinuxConnectedState state(dir.path(), watch);
        EXPECT_TRUE(state.isAvailable());
        LookedAtAsTheLineAnswers(dir.path(), state);
        quint32 flags = 0;
        const QStringList opened = OpenedIn(dir.path() + "/run/lock", [&] { flags = state.flags(); });
        EXPECT_EQ(flags, c.flags) << shown.constData();
        EXPECT_LE(opened.size(), 1) << "a look reads one name: " << opened.mid(0, 3).join(' ').toStdString();
    }
    QTemporaryDir empty;
    PppdWatch none(PppdFilesBelow(empty.path()));
    LinuxConnectedState missing(empty.path(), none);
    EXPECT_FALSE(missing.isAvailable());
    EXPECT_EQ(missing.flags(), 0u);
}

TEST(LinuxConnectedState, LineIsLockedByTheNamePppdGivesIt)
{
    // As Debian's pppd 2.4.9 names its locks: what follows the first "dev/" with "/" made "_", else the last
    // part; a word that is no option of pppd's is its line when it names a character device, below /dev
    // unless it starts with "/". The fixture's devices are links to /dev/null.
    struct Case {
        const char* word;   // the line in the peer file; $ROOT is the fixture
        QStringList chars;  // links to /dev/null below the fixture
        const char* lock;   // the lock pppd holds ("" for none)
        quint32 flags;      // the connected state of a demand link that locks its line
        bool line;          // the telephony line is up
        const char* shown = nullptr; // the line the phone book's entry list shows; none: not looked at
        const char* call = "provider"; // the peer pppd calls
    } cases[] = {
        {"/dev/ttyS0", {}, "LCK..ttyS0", 1, true},
        {"ttyS0", {}, "LCK..ttyS0", 1, true},
        {"/dev/pts/0", {}, "LCK..pts_0", 1, true},
        {"/dev/pts/0", {}, "LCK..0", 0, false},
        {"/dev/serial/by-id/usb-x", {}, "LCK..serial_by-id_usb-x", 1, true},
        {"/dev/serial/by-id/usb-x", {}, "LCK..usb-x", 0, false},
        {"/dev/serial/by-id/usb-x", {}, "", 0, false},
        {"$ROOT/dev/serial/by-id/usb-y", {"dev/serial/by-id/usb-y"}, "LCK..serial_by-id_usb-y", 1, true},
        {"$ROOT/srv/ptyA", {"srv/ptyA"}, "LCK..ptyA", 1, true},
        {"$ROOT/srv/ptyA", {"srv/ptyA"}, "", 0, false},
        {"rfcomm0", {"dev/rfcomm0"}, "LCK..rfcomm0", 1, true, "/dev/rfcomm0"},
        {"rfcomm0", {"dev/rfcomm0"}, "", 0, false},
        {"usb/ttyUSB0", {"dev/usb/ttyUSB0"}, "LCK..usb_ttyUSB0", 1, true},
        {"/dev/modem", {}, "LCK..modem", 1, true}, // a link is locked by its own name
        // No line: the demand link counts as its interface says, and there is no telephone line.
        {"rfcomm0", {}, "LCK..rfcomm0", 1, false},
        {"$ROOT/srv/plain", {}, "LCK..plain", 1, false}, // an ordinary file
        {"modem", {"dev/modem"}, "LCK..modem", 1, false, ""}, // pppd's option for the modem lines
        // The word an option takes, and an option of pppd's own, never is the line, whatever /dev holds.
        {"/dev/ttyUSB0 unset console", {"dev/console"}, "LCK..ttyUSB0", 1, true},
        {"/dev/ttyUSB0 domain zero", {"dev/zero"}, "LCK..ttyUSB0", 1, true},
        {"/dev/ttyUSB0 ifname ppp", {"dev/ppp"}, "LCK..ttyUSB0", 1, true, "/dev/ttyUSB0"},
        {"/dev/ttyUSB0 ifname ppp", {"dev/ppp"}, "LCK..ppp", 0, false},
        {"/dev/ttyUSB0 remotenumber ptmx", {"dev/ptmx"}, "LCK..ttyUSB0", 1, true},
        {"/dev/ttyUSB0 privgroup dialout", {"dev/dialout"}, "LCK..ttyUSB0", 1, true},
        {"/dev/ttyUSB0 usepeerdns", {"dev/usepeerdns"}, "LCK..ttyUSB0", 1, true, "/dev/ttyUSB0"},
        {"ttyS1 ttyS2 defaultroute-metric 5", {"dev/5"}, "LCK..ttyS2", 1, true, "/dev/ttyS2"}, // the last line counts
        // Words cut as pppd cuts them: a "#" ends a word, a backslash before a line end joins the lines, escapes.
        {"/dev/ttyUSB0#the modem", {}, "LCK..ttyUSB0", 1, true, "/dev/ttyUSB0"},
        {"zero#x", {"dev/zero"}, "LCK..zero", 1, true, "/dev/zero"},
        {"ca#x y\nzero", {"dev/zero"}, "LCK..zero", 1, false, ""}, // "zero" is ca's
        {"ifname \\\nzero", {"dev/zero"}, "LCK..zero", 1, false, ""},
        {"ifname \\\n  zero", {"dev/zero"}, "LCK..zero", 1, false, ""},
        {"z\\145ro", {"dev/zero"}, "LCK..zero", 1, true, "/dev/zero"},
        {"\\x7aero", {"dev/zero"}, "LCK..zero", 1, true, "/dev/zero"},
        {"ttyS0\vzero", {"dev/zero"}, "LCK..zero", 1, true, "/dev/zero"},
        {"ttyS0\fzero", {"dev/zero"}, "LCK..zero", 1, true, "/dev/zero"},
        // A plugin's option takes its word.
        {"/dev/ttyUSB0 plugin passprompt.so promptprog zero", {"dev/zero"}, "LCK..ttyUSB0", 1, true, "/dev/ttyUSB0"},
        {"/dev/ttyUSB0 plugin radius.so map-to-ifname", {"dev/map-to-ifname"}, "LCK..ttyUSB0", 1, true},
        // The line named in a file the peer includes, and in a peer below a sub-folder of the peers folder.
        {"file $ROOT/modem-options", {}, "LCK..ttyUSB1", 1, true, "/dev/ttyUSB1"},
        {"call sub/modem", {}, "LCK..ttyUSB2", 1, true, "/dev/ttyUSB2"},
        {"/dev/ttyUSB2", {}, "LCK..ttyUSB2", 1, true, "", "sub/x"}, // the entry list keeps to the folder's files
        {"/dev/ttyUSB2", {}, "LCK..ttyUSB2", 1, false, "", "sub/../../x"}, // pppd calls nothing outside it
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString root = dir.path();
        const PppdFiles files = PppdFilesBelow(root);
        const QString word = QString::fromUtf8(c.word).replace("$ROOT", root);
        Write(root + "/route", ROUTE_HEADER + RouteLine("ppp0", "00000000", "0003", "00000000"));
        Write(files.runDir + "/ppp0.pid", "4321\n");
        Write(files.sysClassNet + "/ppp0/flags", "0x1091\n");
        Write(files.procDir + "/4321/cmdline", Argv({"/usr/sbin/pppd", "call", c.call, "demand"}));
        Write(files.peersDir + "/sub/modem", "/dev/ttyUSB2\n");
        Write(files.peersDir + "/" + c.call, word.toUtf8() + "\n115200\n");
        Write(files.options, "lock\n");
        Write(root + "/modem-options", "/dev/ttyUSB1\n");
        Write(root + "/srv/plain", "");
        for (const QString& dev : c.chars) {
            QDir().mkpath(QFileInfo(root + "/" + dev).absolutePath());
            ASSERT_TRUE(QFile::link("/dev/null", root + "/" + dev));
        }
        QDir().mkpath(files.lockDir);
        if (*c.lock) Write(files.lockDir + "/" + c.lock, "      4321\n");
        PppdWatch watch(files);
        LinuxConnectedState state(root, watch);
        LinuxLineMonitor monitor(watch, 50);
        LookedAtAsTheLineAnswers(root, state);
        EXPECT_EQ(state.flags(), c.flags) << c.word << " " << c.lock;
        EXPECT_EQ(monitor.serialLinkUp(), c.line) << c.word << " " << c.lock;
        if (c.shown) {
            EXPECT_EQ(ReadEntryOptions(files, c.call).device, c.shown) << c.word;
        }
    }

    // The machine's own /dev: "null" names a character device there, "route" nothing.
    QTemporaryDir dir;
    PppdFiles files = PppdFilesBelow(dir.path());
    files.devDir = "/dev";
    Write(files.procDir + "/4321/cmdline", Argv({"/usr/sbin/pppd", "route", "null", "demand", "lock"}));
    Write(files.lockDir + "/LCK..null", "      4321\n");
    Write(files.runDir + "/ppp0.pid", "4321\n");
    const auto lineOf = [&](std::initializer_list<const char*> argv) {
        Write(files.procDir + "/4321/cmdline", Argv(argv));
        return PppdWatch(files).look("ppp0");
    };
    EXPECT_TRUE(lineOf({"/usr/sbin/pppd", "route", "null", "demand", "lock"}).serialLine);
    EXPECT_TRUE(lineOf({"/usr/sbin/pppd", "null", "route", "demand", "lock"}).serialLine);
    const PppdLook noLine = lineOf({"/usr/sbin/pppd", "route", "demand", "lock"});
    EXPECT_TRUE(noLine.connected);
    EXPECT_FALSE(noLine.serialLine);
}

TEST(LinuxConnectedState, ADemandLineCountsFromItsConnectionUntilPppdLetsItGo)
{
    // Debian's pppd 2.4.9 with `demand lock modem` locks the line, pauses a second for the modem, runs its init
    // and connect scripts as "sh -c <script>" while it waits for them, and after a failed connect script holds
    // the lock a second longer while it hangs the modem up. Its interface receives only from the moment the
    // line carries the link; the lock goes after the disconnect and ip-down scripts. The connected state, the
    // telephony line and a look of their own follow each step, in order.
    QTemporaryDir dir;
    const QString root = dir.path();
    const PppdFiles files = PppdFilesBelow(root);
    const QByteArray connect = "chat -t 15 ABORT 'NO CARRIER' '' ATDT0815 CONNECT";
    Write(root + "/route", ROUTE_HEADER + RouteLine("ppp0", "00000000", "0003", "00000000"));
    Write(files.runDir + "/ppp0.pid", "4321\n");
    Write(files.sysClassNet + "/ppp0/flags", "0x1091\n");
    Write(files.procDir + "/4321/cmdline", Argv({"/usr/sbin/pppd", "call", "provider"}));
    Write(files.peersDir + "/provider", "/dev/ttyS0\ndemand\nlock\ninit 'sleep 1'\nconnect \"" + connect +
                                            "\"\ndisconnect 'chat \"\" +++'\n");
    QDir().mkpath(files.lockDir);
    const QString lock = files.lockDir + "/LCK..ttyS0";
    struct Step {
        const char* what;
        bool locked;        // a lock made anew where the step before had none
        QByteArray child;   // pppd's child's command line
        int received;       // packets ppp0 has received, a hundred bytes each
        int sent;           // bytes ppp0 has counted out, the packets pppd queued while it dialled too
        bool dialled;
    } steps[] = {
        {"idle", false, {}, 0, 0, false},
        {"locked, the modem's pause", true, {}, 0, 528, false},
        {"init script", true, Argv({"sh", "-c", "sleep 1"}), 0, 528, false},
        {"connect script", true, Argv({"sh", "-c", connect.constData()}), 0, 528, false},
        {"connect script, the shell replaced by it", true,
         Argv({"chat", "-t", "15", "ABORT", "NO CARRIER", "", "ATDT0815", "CONNECT"}), 0, 528, false},
        {"the script failed, the modem hangs up", true, {}, 0, 528, false},
        {"let go", false, {}, 0, 528, false},
        {"dialled again", true, Argv({"sh", "-c", connect.constData()}), 0, 1056, false},
        {"forked for its script", true, Argv({"/usr/sbin/pppd", "call", "provider"}), 0, 1056, false},
        {"the script ended, nothing received yet", true, {}, 0, 1056, false},
        {"the peer's first frames", true, {}, 2, 1600, true},
        {"ip-up running long", true, Argv({"/bin/sh", "/etc/ppp/ip-up", "ppp0", "/dev/ttyS0"}), 3, 2200, true},
        {"hung up: the disconnect script", true, Argv({"sh", "-c", "chat \"\" +++"}), 5, 2500, true},
        {"let go", false, {}, 5, 2500, false},
    };
    // The detection loop and the telephony line look every second; the phone book is asked only while a
    // recording runs, once at its start and at every tick.
    PppdWatch watch(files);
    LinuxConnectedState state(root, watch);
    LinuxLineMonitor monitor(watch, 50);
    LinuxPhoneBook book(watch);
    bool locked = false, recording = false;
    for (const Step& s : steps) {
        if (s.locked && !locked) {
            ASSERT_TRUE(WriteSerialLock(lock, 4321));
        }
        if (!s.locked) QFile::remove(lock);
        locked = s.locked;
        Write(files.procDir + "/4321/task/4321/children", s.child.isEmpty() ? "" : "4400 ");
        Write(files.procDir + "/4400/cmdline", s.child);
        Write(files.sysClassNet + "/ppp0/statistics/rx_packets", QByteArray::number(s.received) + "\n");
        Write(files.sysClassNet + "/ppp0/statistics/rx_bytes", QByteArray::number(s.received * 100) + "\n");
        Write(files.sysClassNet + "/ppp0/statistics/tx_bytes", QByteArray::number(s.sent) + "\n");
        EXPECT_EQ(state.flags(), s.dialled ? 1u : 0u) << s.what;
        EXPECT_EQ(monitor.serialLinkUp(), s.dialled) << s.what;
        if (!recording && !s.dialled) continue;
        const QList<RasConnInfo> conns = book.connections();
        ASSERT_EQ(conns.size(), s.dialled ? 1 : 0) << s.what;
        recording = s.dialled;
        if (s.dialled) {
            // its bytes count from the last look that found the line dialling, not the packets pppd queued
            quint64 received = 0, sent = 0;
            book.byteBaseline(conns[0].hrasconn, &received, &sent);
            EXPECT_EQ(received, 0u) << s.what;
            EXPECT_EQ(sent, 1056u) << s.what;
        }
    }

    // A lock no look saw is no proof, whatever runs or has ended: a program that starts while the link is up counts
    // it from the next packet it receives, and then whatever script pppd runs until it lets the line go.
    ASSERT_TRUE(WriteSerialLock(lock, 4321));
    Write(files.procDir + "/4321/task/4321/children", "");
    PppdWatch later(files);
    LinuxConnectedState started(root, later);
    EXPECT_EQ(started.flags(), 0u);
    EXPECT_EQ(started.flags(), 0u); // nothing received since
    Write(files.sysClassNet + "/ppp0/statistics/rx_packets", "9\n");
    EXPECT_EQ(started.flags(), 1u);
    Write(files.procDir + "/4321/task/4321/children", "4400 ");
    Write(files.procDir + "/4400/cmdline", Argv({"sh", "-c", "sleep 1"})); // a disconnect script like the init
    EXPECT_EQ(started.flags(), 1u);
}

TEST(LinuxConnectedState, ADemandLinkWithoutALockIsToldByPppdsDatabase)
{
    // As Debian's pppd 2.4.9 showed it to an ordinary user: its database record drops CONNECT_TIME when a dial starts,
    // gains SPEED when the connect script succeeded and CONNECT_TIME again when the connection terminates; each dial
    // runs its commands (a pty's helper through the whole call; init and connect) in pppd's own process group, the
    // ip-up script in a session of its own. A dial connects once ppp0 receives during it. What an earlier pppd on
    // ppp0 left in the database says nothing of this one: the record it deleted as it ended (still in the file's
    // free space), and the live record of one that was killed, written before this pppd's own.
    struct Child {
        int pid, group, start;
    };
    struct Step {
        const char* what;
        const char* record; // after "IFNAME=ppp0;UNIT=0"; none: no record of this pppd
        QList<Child> children;
        int received;
        bool dialled;
    };
    const Child pty1{4400, 4321, 500}, connect1{4401, 4321, 501}, hangUp{4402, 4321, 900}, pty2{4403, 4321, 1000},
        pty3{4404, 4321, 1200}, ipUp{4420, 4420, 700};
    const struct {
        const char* how;
        const char* line;
        QList<Step> steps;
    } links[] = {
        {"pty",
         "pty 'ip netns exec provider pppd notty'",
         {{"idle", "", {}, 0, false},
          {"dialling", "", {pty1, connect1}, 0, false},
          {"connected, IPCP not yet up", ";SPEED=38400", {pty1}, 0, false},
          {"IPCP up", ";SPEED=38400", {pty1, ipUp}, 2, true},
          {"traffic", ";SPEED=38400;IPLOCAL=169.254.78.2", {pty1}, 5, true},
          {"its record missing while pppd replaces it", nullptr, {pty1}, 5, true},
          {"terminated", ";SPEED=38400;CONNECT_TIME=12", {hangUp}, 5, false},
          {"idle again", ";SPEED=38400;CONNECT_TIME=12", {}, 5, false},
          {"dialled again", ";SPEED=38400", {pty2}, 5, false},
          {"that dial failed", ";SPEED=38400", {}, 5, false},
          {"a failed dial looks held, but never receives", ";SPEED=38400", {}, 5, false},
          {"a third dial", ";SPEED=38400", {pty3}, 5, false},
          {"it connects", ";SPEED=38400", {pty3}, 7, true}}},
        {"nolock on a tty",
         "/dev/ttyS0 nolock",
         {{"idle before the first dial", "", {}, 0, false},
          {"init script", "", {{4410, 4321, 300}}, 0, false},
          {"connect script", "", {{4411, 4321, 301}}, 0, false},
          {"connected: no command runs", ";SPEED=115200", {}, 2, true},
          {"traffic", ";SPEED=115200", {ipUp}, 4, true},
          {"terminated", ";SPEED=115200;CONNECT_TIME=14", {}, 4, false}}},
        // pppd reads a relative file in the folder it started in, which nobody else knows: a line not named
        {"a line named in a relative file",
         "file modem-options",
         {{"pppd has not yet written its record", nullptr, {}, 0, false},
          {"idle", "", {}, 0, false},
          {"connect script", "", {connect1}, 0, false},
          {"connected", ";SPEED=115200", {}, 2, true}}},
    };
    const struct {
        const char* what;
        QList<PppdRecord> live, deleted; // before this pppd's own
    } earlier[] = {
        {"no earlier pppd on ppp0", {}, {}},
        {"an earlier pppd on ppp0 ended",
         {},
         {{"pppd4000", "ORIG_UID=0;PPPD_PID=4000;IFNAME=ppp0;UNIT=0;SPEED=1;CONNECT_TIME=1"}}},
        {"an earlier pppd on ppp0 was killed in a call",
         {{"pppd5716", "ORIG_UID=0;PPPD_PID=5716;IFNAME=ppp0;UNIT=0;SPEED=1"}},
         {}},
    };
    for (size_t run = 0; run < std::size(links) * std::size(earlier); ++run) {
        const auto& link = links[run % std::size(links)];
        const auto& before = earlier[run / std::size(links)];
        SCOPED_TRACE(std::string(link.how) + ", " + before.what);
        QTemporaryDir dir;
        const QString root = dir.path();
        const PppdFiles files = PppdFilesBelow(root);
        Write(root + "/route", ROUTE_HEADER + RouteLine("ppp0", "00000000", "0003", "00000000"));
        Write(files.runDir + "/ppp0.pid", "4321\n");
        Write(files.sysClassNet + "/ppp0/flags", "0x1091\n");
        Write(files.procDir + "/4321/cmdline", Argv({"/usr/sbin/pppd", "call", "provider"}));
        Write(files.peersDir + "/provider", QByteArray(link.line) + "\ndemand\nconnect 'chat -f x'\n");
        Write(files.options, "lock\n");
        PppdWatch watch(files);
        LinuxConnectedState state(root, watch);
        LinuxPhoneBook book(watch);
        int stepNo = 0;
        for (const Step& s : link.steps) {
            QByteArray children;
            for (const Child& c : s.children) {
                children += QByteArray::number(c.pid) + " ";
                Write(files.procDir + "/" + QString::number(c.pid) + "/stat",
                      QByteArray::number(c.pid) + " (sh) S 4321 " + QByteArray::number(c.group) + " " +
                          QByteArray::number(c.group) + " 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 " +
                          QByteArray::number(c.start) + " 0 0\n");
            }
            Write(files.procDir + "/4321/task/4321/children", children);
            // the record of a pppd on ppp1 stands beside it
            QList<PppdRecord> records = before.live;
            records << PppdRecord{"pppd99", "PPPD_PID=99;IFNAME=ppp1;UNIT=1;SPEED=9600"};
            if (s.record)
                records << PppdRecord{"pppd4321", "ORIG_UID=0;PPPD_PID=4321;IFNAME=ppp0;UNIT=0" + QByteArray(s.record)};
            ASSERT_TRUE(WritePppdDatabase(files.runDir + "/pppd2.tdb", records, before.deleted));
            Write(files.sysClassNet + "/ppp0/statistics/rx_packets", QByteArray::number(s.received) + "\n");
            Write(files.sysClassNet + "/ppp0/statistics/rx_bytes", QByteArray::number(s.received * 100) + "\n");
            Write(files.sysClassNet + "/ppp0/statistics/tx_bytes", QByteArray::number(1000 + 10 * stepNo++) + "\n");
            EXPECT_EQ(state.flags(), s.dialled ? 1u : 0u) << s.what;
            if (!s.dialled) continue;
            // counted from the look before it received
            const QList<RasConnInfo> conns = book.connections();
            EXPECT_EQ(conns.size(), 1) << s.what;
            if (conns.size() != 1) continue;
            quint64 received = 1, sent = 1;
            book.byteBaseline(conns[0].hrasconn, &received, &sent);
            int quiet = int(&s - link.steps.data()) - 1;
            while (quiet > 0 && link.steps[quiet].dialled) --quiet;
            EXPECT_EQ(qMakePair(received, sent),
                      qMakePair(quint64(link.steps[quiet].received * 100), quint64(1000 + 10 * quiet)))
                << s.what;
        }
    }

    // Without pppd's database nothing tells a dial from the wait: the link counts whenever it is up.
    QTemporaryDir dir;
    const PppdFiles files = PppdFilesBelow(dir.path());
    Write(dir.path() + "/route", ROUTE_HEADER + RouteLine("ppp0", "00000000", "0003", "00000000"));
    Write(files.runDir + "/ppp0.pid", "4321\n");
    Write(files.procDir + "/4321/cmdline", Argv({"/usr/sbin/pppd", "call", "provider"}));
    Write(files.peersDir + "/provider", "socket 127.0.0.1:7000\ndemand\nconnect 'chat -f x'\n");
    PppdWatch watch(files);
    EXPECT_EQ(LinuxConnectedState(dir.path(), watch).flags(), 1u);
}

TEST(LinuxConnectedState, PppdReadsThePpprcOfTheUserWhoStartedIt)
{
    // A shell stands in for pppd: its uid comes from the real /proc, whose status file reports size 0.
    if (!QFileInfo::exists("/proc/self/status")) GTEST_SKIP() << "no /proc";
    QProcess pppd;
    ASSERT_TRUE(StartStandIn(pppd, "/bin/sh", {"-c", "sleep 30; true", "call", "provider", "demand"}));
    QTemporaryDir dir;
    Write(dir.path() + "/peers/provider", "/dev/ttyUSB0\n");
    Write(dir.path() + "/options", "lock\n");
    Write(dir.path() + "/home/.ppprc", "nolock\n");
    PppdFiles files = PppdFilesBelow(dir.path());
    files.procDir = "/proc";
    QList<uint> asked;
    files.homeOf = [&](uint uid) {
        asked << uid;
        return dir.path() + "/home";
    };
    PppdOptionCache options;
    // ~/.ppprc has the last word
    EXPECT_FALSE(options.of(files, pppd.processId())->lock);
    EXPECT_FALSE(options.of(files, pppd.processId())->lock);
    EXPECT_EQ(asked, QList<uint>{uint(getuid())}); // pppd read its options once, at its start
    pppd.kill();
    pppd.waitForFinished();

    // A pppd that got the number of one that ended reads them anew.
    files.procDir = dir.path() + "/proc";
    Write(files.procDir + "/4321/cmdline", Argv({"/usr/sbin/pppd", "call", "provider", "demand"}));
    Write(files.procDir + "/4321/status", "Name:\tpppd\nUid:\t1000\t0\t0\t0\n");
    Write(files.procDir + "/4321/stat", StatStartedAt(1000));
    asked.clear();
    EXPECT_FALSE(options.of(files, 4321)->lock);
    Write(dir.path() + "/home/.ppprc", "lock\n");
    EXPECT_FALSE(options.of(files, 4321)->lock);
    Write(files.procDir + "/4321/stat", StatStartedAt(1001));
    EXPECT_TRUE(options.of(files, 4321)->lock);
    EXPECT_EQ(asked, (QList<uint>{1000, 1000}));

    // A password database that did not answer is asked again at the next look.
    Write(dir.path() + "/home/.ppprc", "nolock\n");
    Write(files.procDir + "/4321/stat", StatStartedAt(1002));
    bool answers = false;
    files.homeOf = [&](uint uid) -> std::optional<QString> {
        asked << uid;
        return answers ? std::optional<QString>(dir.path() + "/home") : std::nullopt;
    };
    asked.clear();
    EXPECT_TRUE(options.of(files, 4321)->lock);
    answers = true;
    EXPECT_FALSE(options.of(files, 4321)->lock);
    EXPECT_FALSE(options.of(files, 4321)->lock);
    EXPECT_EQ(asked, (QList<uint>{1000, 1000}));

    EXPECT_EQ(UserHome(0), "/root");
    EXPECT_EQ(UserHome(4000000000u), QString()); // in no password database
}

TEST(LinuxConnectedState, RealRouteFileAgreesWithItsCopy)
{
    const QString real = QStringLiteral("/proc/net/route");
    if (!QFileInfo::exists(real)) GTEST_SKIP() << "no " << real.toStdString();
    QTemporaryDir copy;
    PppdWatch watch{PppdFiles()};
    LinuxConnectedState fromProc(QStringLiteral("/proc/net"), watch), fromCopy(copy.path(), watch);
    // The routes may change while we look: the copies before and after must agree for the answer to count.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QByteArray before = ReadToEnd(real);
        const quint32 flags = fromProc.flags();
        if (ReadToEnd(real) != before) continue;
        Write(copy.path() + "/route", before);
        ASSERT_TRUE(before.startsWith("Iface\t")) << before.constData();
        EXPECT_EQ(flags, fromCopy.flags()) << before.constData();
        return;
    }
    GTEST_SKIP() << "the routes kept changing";
}

TEST(LinuxLineMonitor, ReadsTheRealInterfaceFlags)
{
    // Loopback stands in for the ppp unit: its flags file is sysfs's own, which reports a size it does not have.
    const QByteArray loFlags = ReadToEnd("/sys/class/net/lo/flags");
    if (!(loFlags.trimmed().toUInt(nullptr, 16) & 0x1)) GTEST_SKIP() << "no loopback that is up";
    QTemporaryDir dir;
    const PppdFiles files = PppdFilesBelow(dir.path());
    Write(files.runDir + "/ppp0.pid", "4321\n");
    Write(files.lockDir + "/LCK..ttyUSB0", "      4321\n");
    Write(files.procDir + "/4321/cmdline", Argv({"/usr/sbin/pppd", "/dev/ttyUSB0"}));
    QDir().mkpath(files.sysClassNet);
    ASSERT_TRUE(QFile::link("/sys/class/net/lo", files.sysClassNet + "/ppp0"));
    PppdWatch watch(files);
    EXPECT_TRUE(LinuxLineMonitor(watch).serialLinkUp());
}

TEST(LinuxHostAddresses, Ipv4OfInterfacesThatAreUpWithoutLoopback)
{
    const struct {
        const char* name;
        int family;
        const char* address;
        unsigned flags;
    } entries[] = {
        {"lo", AF_INET, "127.0.0.1", IFF_UP | IFF_LOOPBACK}, {"eth0", AF_INET, "192.168.0.1", IFF_UP},
        {"eth0", AF_INET6, "fe80::1", IFF_UP},               {"eth1", AF_INET, "10.9.9.9", 0}, // down
        {"ppp0", AF_INET, "80.1.2.3", IFF_UP | IFF_POINTOPOINT}, {"tun0", AF_UNSPEC, nullptr, IFF_UP},
    };
    const size_t n = std::size(entries);
    std::vector<ifaddrs> list(n);
    std::vector<sockaddr_in6> storage(n); // large enough for either family
    for (size_t i = 0; i < n; ++i) {
        list[i] = ifaddrs{};
        list[i].ifa_name = const_cast<char*>(entries[i].name);
        list[i].ifa_flags = entries[i].flags;
        list[i].ifa_next = i + 1 < n ? &list[i + 1] : nullptr;
        storage[i] = sockaddr_in6{};
        if (entries[i].family == AF_UNSPEC) continue;
        auto* sa = reinterpret_cast<sockaddr*>(&storage[i]);
        sa->sa_family = sa_family_t(entries[i].family);
        inet_pton(entries[i].family, entries[i].address,
                  entries[i].family == AF_INET ? static_cast<void*>(&reinterpret_cast<sockaddr_in*>(sa)->sin_addr)
                                               : static_cast<void*>(&storage[i].sin6_addr));
        list[i].ifa_addr = sa;
    }
    EXPECT_EQ(Ipv4Addresses(list.data()), QStringList({"192.168.0.1", "80.1.2.3"}));
    EXPECT_TRUE(Ipv4Addresses(nullptr).isEmpty());

    LinuxHostAddresses host; // the real machine: the lookup works and never lists loopback
    QStringList real;
    EXPECT_TRUE(host.addresses(&real));
    for (const QString& a : real) EXPECT_FALSE(a.startsWith("127.")) << a.toStdString();
}

TEST(LinuxLineMonitor, SerialPppdLinkIsTheLine)
{
    QTemporaryDir dir;
    const PppdFiles files = PppdFilesBelow(dir.path());
    const QString run = files.runDir, net = files.sysClassNet, proc = files.procDir;
    PppdWatch watch(files);
    LinuxLineMonitor none(watch, 50);
    EXPECT_FALSE(none.isAvailable());
    quint32 app = 0, devices = 9;
    EXPECT_EQ(none.initialize([](quint32, quint32, quint32, quint32, quint32, quint32) {}, &app, &devices), 0);
    EXPECT_EQ(devices, 0u); // no pppd: no line device

    Write(files.pppd, "#!/bin/sh\n", QFile::ReadOwner | QFile::ExeOwner);
    QList<std::pair<quint32, quint32>> events;
    LinuxLineMonitor monitor(watch, 50);
    ASSERT_TRUE(monitor.isAvailable());
    ASSERT_EQ(monitor.initialize([&](quint32 call, quint32 msg, quint32, quint32 state, quint32,
                                     quint32) { events << std::make_pair(call, msg == 2 ? state : 0u); },
                                 &app, &devices),
              0);
    EXPECT_EQ(devices, 1u);
    quint32 version = 0, line = 0;
    ASSERT_EQ(monitor.negotiateApiVersion(app, 0, 0x10000, 0x10004, &version), 0);
    ASSERT_EQ(monitor.open(app, 0, &line, version, 2, 0x10), 0);

    EXPECT_FALSE(monitor.serialLinkUp());
    Write(run + "/ppp0.pid", "4321\n");
    Write(net + "/ppp0/flags", "0x1091\n");
    Write(proc + "/4321/cmdline", Argv({"/usr/sbin/pppd", "plugin", "rp-pppoe.so", "eth0"}));
    Write(run + "/lock/LCK..ttyS1", "      4321\n");
    EXPECT_FALSE(monitor.serialLinkUp()); // a link without a serial line (PPPoE) is no telephone line
    Write(proc + "/4321/cmdline", Argv({"/usr/sbin/pppd", "/dev/ttyUSB0", "115200"}));
    EXPECT_FALSE(monitor.serialLinkUp()); // the lock of another line
    Write(run + "/lock/LCK..ttyUSB0", "      9999\n");
    EXPECT_FALSE(monitor.serialLinkUp()); // someone else's lock
    QFile::remove(run + "/lock/LCK..ttyUSB0");
    Write(run + "/forged", "      4321\n");
    ASSERT_TRUE(QFile::link(run + "/forged", run + "/lock/LCK..ttyUSB0"));
    EXPECT_FALSE(monitor.serialLinkUp()); // a link to one that holds the pid
    QFile::remove(run + "/lock/LCK..ttyUSB0");
    Write(run + "/lock/LCK..ttyUSB0", "      4321\n");
    EXPECT_TRUE(monitor.serialLinkUp());

    monitor.poll();
    monitor.poll(); // no change, no event
    // the recording that the line's call starts is of the link the line's last look found, none once it found none
    LinuxPhoneBook book(watch);
    RasConnInfo line0;
    ASSERT_EQ(book.detectedConnection(2, line0), DetectedLink::Found);
    EXPECT_EQ(book.connections().value(0).hrasconn, line0.hrasconn);
    Write(net + "/ppp0/flags", "0x1090\n"); // interface down
    monitor.poll();
    RasConnInfo gone;
    EXPECT_EQ(book.detectedConnection(2, gone), DetectedLink::None);
    ASSERT_EQ(events.size(), 2);
    EXPECT_NE(events[0].first, 0u);
    EXPECT_EQ(events, (QList<std::pair<quint32, quint32>>{{events[0].first, 0x100u}, {events[0].first, 1u}}));

    EXPECT_EQ(monitor.close(line), 0);
    EXPECT_EQ(monitor.shutdown(app), 0);
}
