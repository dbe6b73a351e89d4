// Debian's own pppd dials a demand link for real, and the program bills it through its real phone book,
// connected state and counter engine. This kernel may lack PPP, so the test runs itself again in a guest with
// Debian's kernel (tests/support/guest): the host's root over 9p with the guest's own /proc, /sys, /dev and
// /run. In the guest a pty is the telephone line, and a second pppd in a network namespace of its own is
// the provider, who answers each dial with CONNECT, or with NO CARRIER while the test says it is busy.
// Beside the program the test reads the line's lock, pppd's pid file and ppp0's counters itself, just before
// and just after each of the program's looks, and holds every record against what it saw there. Some dials
// hold pppd with strace at a step where a busy machine now and then finds it: the rewrite of its pid file as
// it goes to the background, and its pause with the modem's DTR dropped before its scripts run.
#include "core/Detection.h"
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "core/platform/ConnectedState.h"
#include "core/platform/PhoneBook.h"
#include "core/platform/TrafficCounters.h"
#include "core/platform/linux/LinuxConnectedState.h"
#include "core/platform/linux/LinuxPhoneBook.h"
#include "core/platform/linux/LinuxTrafficCounters.h"
#include "core/platform/linux/PppdDatabase.h"
#include "core/platform/linux/PppdWatch.h"
#include "recording/CounterEngine.h"
#include "recording/CounterEvents.h"
#include "support/StandIn.h"
#include "support/TestSupport.h"
#include "tariffs/TarifFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

namespace {
constexpr char IN_GUEST[] = "ZUMBREL_IN_GUEST";
const QString PROVIDER_IP = QStringLiteral("169.254.78.1");
const QString LINE = QStringLiteral("/dev/ttyZ0");
const QString LOCK = QStringLiteral("/run/lock/LCK..ttyZ0");
const QString PID_FILE = QStringLiteral("/run/ppp0.pid");
const QString STATISTICS = QStringLiteral("/sys/class/net/ppp0/statistics/");
const QString GUEST_SOURCES = QStringLiteral(ZUMBREL_SOURCE_DIR "/tests/support/guest");

// Datagrams to the provider's discard port: the traffic that makes pppd dial, and what the link then carries.
void Send(int bytes)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    ::inet_pton(AF_INET, PROVIDER_IP.toLatin1().constData(), &to.sin_addr);
    const QByteArray payload(bytes, 'x');
    ::sendto(s, payload.constData(), size_t(payload.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(s);
}

struct NoEvents : CounterEvents {
    void setMainCaption(const QString&) override {}
    void setMainStatus(int, const QString&) override {}
    void setNavigationItem0(const QString&) override {}
    void setDetectionTimer(bool) override {}
    void armCounterStopper() override {}
    void startRefused() override {}
    void showCountdown() override {}
    void showNotice(int, const QString&) override {}
    void showSmallWindow(bool) override {}
    int checkForUpdates() override { return 0; }
};

// How the provider takes a call: it connects, is busy, or answers the modem's call and then says nothing.
enum class Answer { Connects, Busy, Mute };

// Where strace holds pppd during a dial, so that the program's looks fall in a window that a busy machine
// opens now and then.
enum class Hold {
    None,
    Detach,     // pppd's rewrite of its pid file as it goes to the background: the pid file still names the
                // parent, the lock already the child
    ModemPause, // pppd's sleep with the modem's DTR dropped: the new lock is held, and no script runs yet
};

// One dial of the scenario: when its traffic starts, how much it sends, how the provider answers, and where
// pppd is held.
struct Dial {
    int at;        // seconds into the scenario
    int datagrams; // one a second from `at` on
    int bytes;     // each
    Answer answer;
    Hold hold;
};

// The program runs as an ordinary user: while one lives, this process acts as `nobody` (its saved uid stays root,
// so that the test goes on as root after it).
struct AsNobody {
    AsNobody() { ok = ::setegid(65534) == 0 && ::seteuid(65534) == 0; }
    ~AsNobody()
    {
        if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
    }
    bool ok = false;
};

// A /proc or /sys file reports size 0: it is read to its end at once. `st` receives what the opened file is.
std::optional<QByteArray> ReadWhole(const QString& path, struct statx* st = nullptr)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    if (st && ::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, st) != 0) *st = {};
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n = 0; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

qint64 LeadingNumber(const std::optional<QByteArray>& text)
{
    return text ? text->split('\n').value(0).trimmed().toLongLong() : 0;
}

// What the test read itself, as root, just before or just after one of the program's looks: pppd's lock of
// the line, its pid file, whether it runs a script, and ppp0's counters.
struct Sample {
    int look = 0;
    bool after = false;
    bool locked = false;
    quint64 inode = 0;
    qint64 born = 0; // ns; 0 where the file system keeps no birth
    qint64 lockPid = 0, pidFile = 0;
    bool script = false; // pppd has a child: its init, connect, disconnect or an ip script
    quint64 rx = 0, tx = 0, rxPackets = 0;
    PppdCallRecord call; // what pppd's database says, as the program reads it for a line without a lock
    // pppd makes a new lock for each dial and rewrites it in place only for its new pid
    bool sameLock(const Sample& o) const { return locked && o.locked && inode == o.inode && born == o.born; }
};

Sample TakeSample(int look, bool after)
{
    Sample s;
    s.look = look;
    s.after = after;
    struct statx st {};
    if (const std::optional<QByteArray> lock = ReadWhole(LOCK, &st)) {
        s.locked = true;
        s.inode = st.stx_ino;
        if (st.stx_mask & STATX_BTIME) s.born = qint64(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec;
        s.lockPid = LeadingNumber(lock);
    }
    s.pidFile = LeadingNumber(ReadWhole(PID_FILE));
    if (s.pidFile > 0) {
        const auto children = ReadWhole(QStringLiteral("/proc/%1/task/%1/children").arg(s.pidFile));
        s.script = children && !children->trimmed().isEmpty();
    }
    s.rx = quint64(LeadingNumber(ReadWhole(STATISTICS + "rx_bytes")));
    s.tx = quint64(LeadingNumber(ReadWhole(STATISTICS + "tx_bytes")));
    s.rxPackets = quint64(LeadingNumber(ReadWhole(STATISTICS + "rx_packets")));
    s.call = ReadPppdCallRecord("/run", "ppp0", s.pidFile, "/proc");
    return s;
}

// One dial as the samples saw it: the sample that first saw its lock, the first that saw ppp0 receive under
// it (the kernel counts the peer's IPCP and data frames there, not LCP or authentication), and the first that
// saw the lock gone; -1 for none.
struct Seen {
    int taken = -1, received = -1, released = -1;
};

QList<Seen> DialsSeen(const QList<Sample>& samples)
{
    QList<Seen> dials;
    for (int i = 0; i < samples.size(); ++i) {
        const bool goesOn = i > 0 && samples[i - 1].sameLock(samples[i]);
        if (i > 0 && samples[i - 1].locked && !goesOn) dials.last().released = i;
        if (samples[i].locked && !goesOn) dials.append({i, -1, -1});
        else if (goesOn && dials.last().received < 0 && samples[i].rxPackets > samples[i - 1].rxPackets)
            dials.last().received = i;
    }
    return dials;
}

// The program's looks that may be the first to see what a sample saw first. A sample taken before a look came
// after the look before it: that look is the first. One taken after a look leaves open whether that look or
// the next saw it first.
std::pair<int, int> FirstLooks(const Sample& s) { return {s.look, s.after ? s.look + 1 : s.look}; }

// strace attached to pppd `pid` as `options` say (the calls it delays), writing to `log`; empty when it did
// not attach.
std::unique_ptr<QProcess> HoldPppd(qint64 pid, const QStringList& options, const QString& log)
{
    auto strace = std::make_unique<QProcess>();
    strace->setStandardOutputFile(QProcess::nullDevice());
    strace->setStandardErrorFile(log, QIODevice::Append);
    strace->start("strace", QStringList{"-tt", "-p", QString::number(pid)} + options);
    if (!strace->waitForStarted()) return nullptr;
    const QByteArray tracer = "TracerPid:\t" + QByteArray::number(strace->processId()) + "\n";
    QElapsedTimer waited;
    waited.start();
    while (!ReadWhole(QStringLiteral("/proc/%1/status").arg(pid)).value_or(QByteArray()).contains(tracer)) {
        if (strace->waitForFinished(10) || waited.elapsed() > 5000) {
            strace->kill();
            strace->waitForFinished();
            return nullptr;
        }
    }
    return strace;
}

// strace lets its tracee go on as it leaves; one whose tracee has ended has left already.
void EndHold(std::unique_ptr<QProcess>& strace)
{
    if (!strace) return;
    if (strace->state() != QProcess::NotRunning) {
        strace->terminate();
        if (!strace->waitForFinished(5000)) {
            strace->kill();
            strace->waitForFinished();
        }
    }
    strace.reset();
}

// One record as stored, its start and end on the program's clock.
struct Record {
    QString file;
    QDateTime start, end;
    QString duration;
    qint64 received = -1, sent = -1;
};

QDateTime WholeSecond(const QDateTime& t) { return t.addMSecs(-t.time().msec()); }

QString Stamp(const QDateTime& t) { return t.isValid() ? t.toString("HH:mm:ss") : QStringLiteral("-"); }

QString Stamps(const QList<QDateTime>& times)
{
    QStringList out;
    for (const QDateTime& t : times)
        if (!out.contains(Stamp(t))) out << Stamp(t);
    return out.join(',');
}
} // namespace

class RealPppd : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        G_ActiveUser = "Anna";
        G_Currency = QStringLiteral("€");
        G_FreeAllowanceLeft = "-";
        G_WinVer = "6.1";
        TarifFile t = TarifFile::New("Net", "Takt");
        t.takt = "60 / 1";
        t.zones = {{0, 24, 1.2f, false}, {0, 24, 1.2f, true}};
        ASSERT_TRUE(WriteTarifFile(t));
        G_Tariff = t.fileName();
    }

    void InTheGuest();
};

void RealPppd::InTheGuest()
{
    const QString exchange = qEnvironmentVariable(IN_GUEST);
    ASSERT_EQ(RunProgram("ip", {"link", "set", "lo", "up"}), 0);
    ASSERT_TRUE(QFileInfo::exists("/dev/ppp")) << "the guest's kernel has no PPP";

    // The telephone line: a pty whose slave pppd dials on, its master the provider's end. The test keeps the
    // slave open, so that the provider's end stays when pppd closes the line after each call.
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    char slaveName[64] = {};
    ASSERT_EQ(::ttyname_r(slave, slaveName, sizeof slaveName), 0);
    QFile::remove(LINE);
    ASSERT_TRUE(QFile::link(QString::fromLatin1(slaveName), LINE));
    ASSERT_EQ(RunProgram("ip", {"netns", "add", "provider"}), 0);
    ASSERT_EQ(RunProgram("ip", {"-n", "provider", "link", "set", "lo", "up"}), 0);
    QProcess provider;
    provider.setStandardErrorFile(exchange + "/provider.log");
    provider.setChildProcessModifier([master] {
        ::dup2(master, 0);
        ::dup2(master, 1);
    });
    provider.start("ip", {"netns", "exec", "provider", "sh", GUEST_SOURCES + "/provider.sh", exchange});
    ASSERT_TRUE(provider.waitForStarted());
    std::unique_ptr<QProcess> detachHold, pauseHold;
    const std::shared_ptr<void> ending(nullptr, [&](void*) {
        EndHold(detachHold);
        EndHold(pauseHold);
        RunProgram("pkill", {"-x", "pppd"});
        provider.kill();
        provider.waitForFinished();
        ::close(master);
        ::close(slave);
    });

    // The dial-up entry: pppd dials on demand, hangs up after 10 idle seconds, and runs an init and a disconnect
    // script, and ip-up and ip-down scripts that take three seconds.
    const QString slow = exchange + "/slow-script";
    QFile script(slow);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nsleep 3\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString log = exchange + "/pppd.log";
    // The line comes from a file the entry includes, with a comment right after it, and the connect command
    // stands on the line after its option: pppd cuts the words so, and the program must too.
    QFile modem("/run/modem-options"); // the guest's own /run, which the program's user may read
    ASSERT_TRUE(modem.open(QIODevice::WriteOnly));
    modem.write((LINE + "#the modem's line\n").toUtf8());
    modem.close();
    QFile peer("/etc/ppp/peers/provider"); // the guest's own peers folder (run mounts it)
    ASSERT_TRUE(peer.open(QIODevice::WriteOnly));
    peer.write(("file " + modem.fileName() + "\n115200\nnoipv6\ndemand\nidle 10\nholdoff 2\nnoauth\nnocrtscts\n"
                "init \"sleep 1\"\n"
                "connect \\\n  \"chat -t 15 ABORT 'NO CARRIER' '' ATDT0815 CONNECT\"\n"
                "disconnect \"sleep 2\"\n"
                "169.254.78.2:" + PROVIDER_IP + "\ndefaultroute\n"
                "ip-up-script " + slow + "\nip-down-script " + slow + "\nlogfile " + log + "\n")
                   .toUtf8());
    peer.close();

    PppdWatch watch{PppdFiles()};
    LinuxPhoneBook book(watch);
    LinuxConnectedState state(QStringLiteral("/proc/net"), watch);
    LinuxTrafficCounters counters;
    SetPhoneBook(&book);
    SetConnectedState(&state);
    SetTrafficCounters(&counters);
    const std::shared_ptr<void> restored(nullptr, [](void*) {
        SetPhoneBook(nullptr);
        SetConnectedState(nullptr);
        SetTrafficCounters(nullptr);
    });
    G_WatchWininet = true;
    G_MonitoringOn = true;

    // The program's own dial: `pppd call provider updetach`.
    RasDialInfo params;
    params.szEntryName = "provider";
    quint32 dialHandle = 0;
    ASSERT_EQ(book.dial(QString(), params, dialHandle), RAS_SUCCESS);
    ASSERT_EQ(RunProgram("chown", {"-R", "65534:65534", dir.path()}), 0);
    // A loaded machine may take seconds to start pppd in the emulated guest: the scenario's clock starts once it
    // waits for traffic, its pid file written.
    const auto waiting = [] {
        const qint64 pppd = LeadingNumber(ReadWhole(PID_FILE));
        return pppd > 0 && ReadWhole(QStringLiteral("/proc/%1/cmdline").arg(pppd))
                               .value_or(QByteArray())
                               .contains(QByteArray("call\0provider\0updetach", 23));
    };
    QElapsedTimer started;
    started.start();
    while (!waiting() && started.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    ASSERT_TRUE(waiting()) << "pppd did not start";

    // The first dial goes to the background as it connects (updetach), and its rewrite of the pid file is held
    // for three seconds. The busy call and the second connected dial hold pppd's modem pause two seconds
    // longer. The last call's link never comes up: pppd gives up after ten unanswered LCP requests, three
    // seconds apart.
    const QList<Dial> dials = {{4, 8, 1400, Answer::Connects, Hold::Detach},
                               {32, 1, 500, Answer::Busy, Hold::ModemPause},
                               {42, 8, 500, Answer::Connects, Hold::ModemPause},
                               {70, 8, 500, Answer::Connects, Hold::None},
                               {98, 1, 500, Answer::Mute, Hold::None}};
    NoEvents events;
    std::unique_ptr<CounterEngine> engine;
    QList<Sample> samples;      // two a look: samples[2 * look] just before it, samples[2 * look + 1] just after
    QList<QDateTime> looks;     // the program's clock at each look, to the second
    QList<int> connectLooks;    // the looks before which pppd's log told "Connect:" anew
    qint64 parent = 0;          // the pppd the phone book started
    qint64 logRead = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    clock.set(QDateTime::currentDateTime());
    qint64 clockMs = 0;
    const int scenarioSeconds = 155; // the mute call is let go some 40 s after its lock
    for (int second = 0; second <= scenarioSeconds; ++second) {
        while (elapsed.elapsed() < second * 1000LL) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        for (const Dial& d : dials) {
            if (second == d.at) {
                for (const auto& [file, answer] : {std::pair{"/busy", Answer::Busy}, {"/mute", Answer::Mute}}) {
                    if (d.answer == answer) QFile(exchange + file).open(QIODevice::WriteOnly);
                    else QFile::remove(exchange + file);
                }
            }
            // strace takes hold of pppd before the dial's traffic
            if (second == d.at - 2) {
                const qint64 pppd = LeadingNumber(ReadWhole(PID_FILE));
                if (d.hold == Hold::Detach) {
                    parent = pppd;
                    ASSERT_TRUE(ReadWhole(QStringLiteral("/proc/%1/cmdline").arg(parent))
                                    .value_or(QByteArray())
                                    .contains(QByteArray("call\0provider\0updetach", 23)))
                        << "the pid file names " << parent << ", not the pppd the phone book started";
                    // long enough for at least two looks; strace ends with the parent. pppd names the pid file
                    // through /var/run, and strace matches the name a call gives.
                    detachHold = HoldPppd(parent, {"-P", "/var" + PID_FILE, "-P", PID_FILE, "-e", "trace=openat",
                                                   "-e", "inject=openat:delay_enter=3s"},
                                          exchange + "/strace-detach.log");
                    ASSERT_TRUE(detachHold) << "strace did not attach to pppd " << parent;
                }
                // pppd sleeps a second through glibc's sleep(), clock_nanosleep, with the modem's DTR dropped
                if (d.hold == Hold::ModemPause && !pauseHold) {
                    pauseHold = HoldPppd(pppd, {"-e", "trace=clock_nanosleep,nanosleep", "-e",
                                                "inject=clock_nanosleep,nanosleep:delay_exit=2s"},
                                         exchange + "/strace-pause.log");
                    ASSERT_TRUE(pauseHold) << "strace did not attach to pppd " << pppd;
                }
                if (d.hold != Hold::ModemPause) EndHold(pauseHold);
            }
            if (second >= d.at && second < d.at + d.datagrams) Send(d.bytes);
        }
        // the detection loop and the counter page's one-second tick, on the real clock, between two samples
        const qint64 ms = elapsed.elapsed();
        clock.advanceMs(ms - clockMs);
        clockMs = ms;
        looks << WholeSecond(clock.now());
        samples << TakeSample(second, false);
        QFile logFile(log);
        if (logFile.open(QIODevice::ReadOnly) && logFile.seek(logRead)) {
            const QByteArray text = logFile.readAll();
            logRead += text.size();
            if (text.contains("Connect: ppp0 <--> " + LINE.toUtf8())) connectLooks << second;
        }
        {
            const AsNobody user;
            ASSERT_TRUE(user.ok);
            if (!engine) {
                if (CheckWininetConnection()) {
                    G_DetectSource = 1;
                    engine = std::make_unique<CounterEngine>(events);
                    ASSERT_TRUE(engine->Form_Load());
                }
            } else {
                if (engine->TimerStarter) engine->TimerStarter_Timer();
                else engine->RSTimer1_Timer();
                if (!G_Recording) engine.reset();
            }
        }
        samples << TakeSample(second, true);
    }
    EndHold(pauseHold);
    EndHold(detachHold);

    // The dials as the samples saw them, and the records.
    const QList<Seen> seen = DialsSeen(samples);
    const auto sampleAt = [&](int i) { return samples[std::clamp(i, 0, int(samples.size()) - 1)]; };
    const auto lookAt = [&](int look) { return looks[std::clamp(look, 0, int(looks.size()) - 1)]; };
    const auto when = [&](int i) {
        return i < 0 ? QStringLiteral("-") : (samples[i].after ? ">" : "<") + Stamp(looks[samples[i].look]);
    };
    const auto totals = [&](int i) {
        return i < 0 ? QStringLiteral("-")
                     : QStringLiteral("%1/%2").arg(samples[i].rx).arg(samples[i].tx);
    };
    QList<int> connectOf(seen.size(), -1);
    for (int look : connectLooks)
        for (int n = int(seen.size()) - 1; n >= 0; --n)
            if (seen[n].taken <= 2 * look) {
                connectOf[n] = look;
                break;
            }
    QList<Record> records;
    for (const QString& f : ListRecordFiles()) {
        RecordLines r;
        EXPECT_TRUE(ReadRecord(f, r)) << f.toStdString();
        Record rec;
        rec.file = f;
        rec.start =
            QDateTime(QDate::fromString(f.left(8), "ddMMyyyy"), QTime::fromString(r.lines.value(1), "HH:mm:ss"));
        rec.duration = r.lines.value(2);
        rec.end = rec.start.addSecs(QTime(0, 0).secsTo(QTime::fromString(rec.duration, "HH:mm:ss")));
        bool ok = false;
        rec.received = r.lines.value(5).toLongLong(&ok);
        if (!ok) rec.received = -1;
        rec.sent = r.lines.value(6).toLongLong(&ok);
        if (!ok) rec.sent = -1;
        records << rec;
    }
    // A record is of the dial whose lock its start lies under, from the look that may first have seen it to
    // the one after the look that saw it gone.
    QList<QList<int>> recordsOf(seen.size());
    QList<int> strays;
    for (int r = 0; r < records.size(); ++r) {
        int of = -1;
        for (int n = 0; n < seen.size(); ++n) {
            const QDateTime from = lookAt(samples[seen[n].taken].look);
            const QDateTime to = seen[n].released < 0 ? looks.last() : lookAt(samples[seen[n].released].look + 1);
            if (records[r].start >= from && records[r].start <= to) of = n;
        }
        if (of < 0) strays << r;
        else recordsOf[of] << r;
    }

    // What each dial's record must hold. Its start: the look that first saw ppp0 receive under its lock. Its
    // end: the look that first saw the lock gone; the duration counts that look's second, the first one at
    // once. Its bytes: ppp0's growth from the last look that saw the lock not connected (at the earliest the
    // look before the first one that may see the packet, and never before the lock) to the stop (the stopping
    // look's tick, or the tick before when the link was gone for it already).
    struct Expected {
        QList<QDateTime> starts, ends;
        quint64 rxLow = 0, rxHigh = 0, txLow = 0, txHigh = 0;
        bool known = false;
    };
    QList<Expected> expected(seen.size());
    for (int n = 0; n < seen.size(); ++n) {
        const Seen& s = seen[n];
        if (s.received < 0 || s.released < 0) continue;
        Expected& e = expected[n];
        e.known = true;
        const auto [c0, c1] = FirstLooks(samples[s.received]);
        const auto [s0, s1] = FirstLooks(samples[s.released]);
        for (int c = c0; c <= c1; ++c) e.starts << lookAt(c);
        for (int l = s0; l <= s1; ++l) e.ends << lookAt(l) << lookAt(l).addSecs(1);
        const Sample& lowFrom = sampleAt(2 * c1);
        const Sample& lowTo = sampleAt(2 * (s0 - 1));
        const Sample& highFrom = sampleAt(std::max(c0 - 1, samples[s.taken].look) * 2);
        const Sample& highTo = sampleAt(2 * s1 + 1);
        const auto growth = [](quint64 from, quint64 to) { return to > from ? to - from : 0; };
        e.rxLow = growth(lowFrom.rx, lowTo.rx);
        e.txLow = growth(lowFrom.tx, lowTo.tx);
        e.rxHigh = growth(highFrom.rx, highTo.rx);
        e.txHigh = growth(highFrom.tx, highTo.tx);
    }

    // The closing table. A sample is stamped with the program's look it was taken just before (<) or after (>).
    std::cout << "dial | hold | lock taken | first received | Connect: | lock released | ppp0 received/sent then\n";
    for (int n = 0; n < std::max(seen.size(), dials.size()); ++n) {
        const Dial d = dials.value(n, {0, 0, 0, Answer::Connects, Hold::None});
        const Seen s = seen.value(n);
        const char* answer = n >= dials.size()         ? "?"
                             : d.answer == Answer::Busy ? "busy"
                             : d.answer == Answer::Mute ? "mute"
                                                        : "connects";
        const char* hold = d.hold == Hold::Detach ? "detach" : d.hold == Hold::ModemPause ? "modem pause" : "-";
        const int c = connectOf.value(n, -1);
        const QString connect =
            c < 0 ? QStringLiteral("-") : "(" + Stamp(lookAt(c - 1)) + ", " + Stamp(lookAt(c)) + "]";
        std::cout << n + 1 << " " << answer << " | " << hold << " | " << when(s.taken).toStdString() << " | "
                  << when(s.received).toStdString() << " | " << connect.toStdString() << " | "
                  << when(s.released).toStdString() << " | " << totals(s.taken).toStdString() << ", "
                  << totals(s.received).toStdString() << ", " << totals(s.released).toStdString() << "\n";
    }
    std::cout << "record | start | duration | received | sent | dial | start due | end due | received due | "
                 "sent due\n";
    for (int r = 0; r < records.size(); ++r) {
        const Record& rec = records[r];
        int of = -1;
        for (int n = 0; n < recordsOf.size(); ++n)
            if (recordsOf[n].contains(r)) of = n;
        const Expected e = expected.value(of);
        std::cout << rec.file.toStdString() << " | " << Stamp(rec.start).toStdString() << " | "
                  << rec.duration.toStdString() << " | " << rec.received << " | " << rec.sent << " | "
                  << (of < 0 ? std::string("none") : std::to_string(of + 1));
        if (e.known)
            std::cout << " | " << Stamps(e.starts).toStdString() << " | " << Stamps(e.ends).toStdString() << " | "
                      << e.rxLow << ".." << e.rxHigh << " | " << e.txLow << ".." << e.txHigh;
        std::cout << "\n";
    }
    // The held windows, as the samples saw them.
    for (const Sample& s : samples)
        if (s.locked && s.pidFile > 0 && s.lockPid > 0 && s.lockPid != s.pidFile)
            std::cout << "detach window: " << (s.after ? ">" : "<") << Stamp(lookAt(s.look)).toStdString()
                      << " pid file " << s.pidFile << (s.pidFile == parent ? " (the parent)" : "") << ", lock "
                      << s.lockPid << "\n";
    for (const char* name : {"/strace-detach.log", "/strace-pause.log"}) {
        const QByteArray text = ReadWhole(exchange + name).value_or(QByteArray());
        if (!text.isEmpty()) std::cout << name + 1 << ":\n" << text.constData();
    }
    std::cout << std::flush;

    // Every dial seen, each connected one billed once, from its first received packet to its release, with its
    // own bytes; none for the busy call nor for the mute call.
    ASSERT_EQ(seen.size(), dials.size()) << "pppd locked its line " << seen.size() << " times";
    EXPECT_TRUE(strays.isEmpty()) << "a record under no dial's lock: "
                                  << records.value(strays.value(0)).file.toStdString();
    for (int n = 0; n < dials.size(); ++n) {
        const Dial& d = dials[n];
        const Seen& s = seen[n];
        const Expected& e = expected[n];
        SCOPED_TRACE("dial " + std::to_string(n + 1) + " at " + std::to_string(d.at) + " s");
        if (d.hold == Hold::Detach) {
            // the window is open while the pid file names the parent and the lock the child; a look lies in it
            // when both its samples do
            int held = 0;
            for (int look = 0; 2 * look + 1 < samples.size(); ++look) {
                const auto in = [&](const Sample& x) {
                    return x.locked && x.pidFile == parent && x.lockPid > 0 && x.lockPid != parent;
                };
                if (in(samples[2 * look]) && in(samples[2 * look + 1])) ++held;
            }
            EXPECT_GE(held, 2) << "looks in the held detach window";
            EXPECT_TRUE(ReadWhole(exchange + "/strace-detach.log").value_or("").contains("+++ exited with 0 +++"))
                << "pppd's parent did not end as it goes to the background";
        }
        if (d.hold == Hold::ModemPause && s.taken >= 0) {
            // the program's first look at the lock, whichever it was, found it held and no script running
            const int last = 2 * FirstLooks(samples[s.taken]).second + 1;
            bool paused = true;
            for (int i = s.taken; i <= last; ++i)
                paused = paused && sampleAt(i).sameLock(samples[s.taken]) && !sampleAt(i).script;
            EXPECT_TRUE(paused) << "the program's first look at the lock (" << when(s.taken).toStdString()
                                << ") did not fall in pppd's modem pause";
        }
        if (d.answer != Answer::Connects) {
            EXPECT_EQ(s.received, -1) << "ppp0 received under the lock of a call that never connected";
            EXPECT_EQ(recordsOf[n].size(), 0) << "a record of a call that never connected: "
                                              << records.value(recordsOf[n].value(0)).file.toStdString();
            EXPECT_EQ(connectOf[n] >= 0, d.answer == Answer::Mute) << "pppd's log told Connect:";
            EXPECT_GE(s.released, 0) << "pppd never let the line go";
            continue;
        }
        if (!e.known) {
            ADD_FAILURE() << "ppp0 received nothing under the lock, or pppd never let the line go";
            continue;
        }
        QStringList files;
        for (int r : recordsOf[n]) files << records[r].file;
        EXPECT_EQ(files.size(), 1) << "records of the dial: " << files.join(", ").toStdString();
        if (files.isEmpty()) continue;
        const Record& r = records[recordsOf[n][0]];
        EXPECT_TRUE(e.starts.contains(r.start)) << r.file.toStdString() << " starts at " << Stamp(r.start).toStdString()
                                                << ", not at the first look that may see ppp0 receive ("
                                                << Stamps(e.starts).toStdString() << ")";
        EXPECT_TRUE(e.ends.contains(r.end)) << r.file.toStdString() << " ends at " << Stamp(r.end).toStdString()
                                            << ", not at the look that saw the lock gone ("
                                            << Stamps(e.ends).toStdString() << ")";
        EXPECT_GT(r.received, 0) << "the peer's IPCP frames always arrive";
        // pppd's database tells the call as its lock does: going on once ppp0 receives, ended once the lock goes
        const PppdCallRecord during = samples[s.received].call, after = sampleAt(s.released).call;
        EXPECT_TRUE(during.found && !during.ended && during.spoken && after.found && after.ended)
            << "pppd2.tdb: " << during.found << during.ended << during.spoken << " then " << after.found
            << after.ended;
        EXPECT_TRUE(quint64(r.received) >= e.rxLow && quint64(r.received) <= e.rxHigh)
            << r.file.toStdString() << " received " << r.received << ", ppp0 under its lock " << e.rxLow << ".."
            << e.rxHigh;
        EXPECT_TRUE(r.sent >= 0 && quint64(r.sent) >= e.txLow && quint64(r.sent) <= e.txHigh)
            << r.file.toStdString() << " sent " << r.sent << ", ppp0 under its lock " << e.txLow << ".." << e.txHigh;
    }
    qint64 received = 0, sent = 0;
    for (const Record& r : records) {
        received += std::max<qint64>(r.received, 0);
        sent += std::max<qint64>(r.sent, 0);
    }
    EXPECT_LE(received, qint64(samples.last().rx - samples.first().rx)) << "bytes billed twice";
    EXPECT_LE(sent, qint64(samples.last().tx - samples.first().tx)) << "bytes billed twice";
}

TEST_F(RealPppd, DemandDialsAreBilledFromTheirConnection)
{
    if (qEnvironmentVariableIsSet(IN_GUEST)) return InTheGuest();

    const bool ci = qEnvironmentVariable("CI") == QLatin1String("true");
    const QString kernelDir = QStringLiteral(ZUMBREL_SOURCE_DIR "/build/guest");
    QString missing;
    if (::geteuid() != 0) missing = "the guest shares the host's root only with root";
    for (const QString& tool : {QStringLiteral("/usr/sbin/pppd"), QStringLiteral("/usr/sbin/chat"),
                                QStringLiteral("/usr/bin/qemu-system-x86_64"), QStringLiteral("/bin/busybox"),
                                kernelDir + "/vmlinuz"})
        if (missing.isEmpty() && !QFileInfo::exists(tool)) missing = tool + " is missing (make test installs it)";
    if (!missing.isEmpty()) {
        if (ci) FAIL() << missing.toStdString();
        GTEST_SKIP() << missing.toStdString();
    }

    // The exchange folder lies on the host's disk: what the guest leaves there outlives it.
    QTemporaryDir exchange(QDir::tempPath() + "/zumbrel-guest-XXXXXX");
    ASSERT_TRUE(exchange.isValid());
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QFile run(exchange.filePath("run"));
    ASSERT_TRUE(run.open(QIODevice::WriteOnly));
    run.write(("mount -t tmpfs peers /etc/ppp/peers\n"
               "export " + QByteArray(IN_GUEST) + "=/run/zumbrel-guest QT_QPA_PLATFORM=offscreen\n"
               "export LSAN_OPTIONS='" + qgetenv("LSAN_OPTIONS") + "'\n"
               "exec '" + QCoreApplication::applicationFilePath().toUtf8() + "' --gtest_filter=" +
               test->test_suite_name() + "." + test->name() + " --locale=" + qgetenv("LC_ALL") + "\n"));
    run.close();

    // Software emulation on a loaded machine (both locales' guests side by side with the rest of the suite)
    // boots the guest and starts the test in it in minutes; the scenario itself runs on the real clock.
    QByteArray console;
    const int rc = RunProgram(GUEST_SOURCES + "/boot.sh", {kernelDir, exchange.path()}, &console,
                              QProcessEnvironment::systemEnvironment(), 900000);
    QFile out(exchange.filePath("run.log"));
    const QByteArray output = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
    std::cout << output.constData() << std::flush;
    EXPECT_EQ(rc, 0) << console.right(4000).constData();
    // Built, not written out: a failure prints this line, and ctest would take the marker in it for a skip.
    const QByteArray skipped = QByteArray("[  SKIPPED") + " ]";
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.") && !output.contains(skipped))
        << console.right(4000).constData();
}
