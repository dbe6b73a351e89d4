// Debian's own pppd dials a demand link for real, and the program bills it through its real phone book,
// connected state and counter engine. This kernel may lack PPP, so the test runs itself again in a guest with
// Debian's kernel (tests/support/guest): the host's root over 9p with the guest's own /proc, /sys, /dev and
// /run. In the guest a pty is the telephone line, and a second pppd in a network namespace of its own is
// the provider, who answers each dial with CONNECT, or with NO CARRIER while the test says it is busy.
// Beside the program the test reads the line's lock, pppd's pid file and ppp0's counters itself, just before
// and just after each of the program's looks, and holds every record against what it saw there. Each dial starts
// once the line is idle again, whatever a busy machine made of the one before. Some dials hold pppd with strace at
// a step where a busy machine now and then finds it, until two of the program's looks lay in it: the rewrite of
// its pid file as it goes to the background, and its pause with the modem's DTR dropped before its scripts run.
#include "core/Detection.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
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
#include "support/PppdFixture.h"
#include "support/StandIn.h"
#include "support/TestSupport.h"
#include "tariffs/TarifFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// One dial of the scenario: how much it sends, how the provider answers, and where pppd is held.
struct Dial {
    int datagrams; // one a second from the first on, while the dial lasts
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

// strace attached to pppd `pid` as `options` say (the calls it delays), writing to `log`: it has attached once it
// says so there, which a loaded machine may take long to do. Empty when it ended first or `deadline` passed.
std::unique_ptr<QProcess> HoldPppd(qint64 pid, const QStringList& options, const QString& log,
                                   const QDeadlineTimer& deadline)
{
    const qint64 from = QFileInfo(log).size();
    auto strace = std::make_unique<QProcess>();
    strace->setStandardOutputFile(QProcess::nullDevice());
    strace->setStandardErrorFile(log, QIODevice::Append);
    strace->start("strace", QStringList{"-tt", "-p", QString::number(pid)} + options);
    if (!strace->waitForStarted()) return nullptr;
    const QByteArray attached = "Process " + QByteArray::number(pid) + " attached";
    while (!ReadWhole(log).value_or(QByteArray()).mid(from).contains(attached)) {
        if (strace->waitForFinished(20) || deadline.hasExpired()) {
            EndHold(strace);
            return nullptr;
        }
    }
    return strace;
}

// ppp0 carries the default route, as pppd dialling on demand sets it up a moment after its pid file: traffic before
// that goes nowhere.
bool RoutedThroughPpp0()
{
    for (const QByteArray& line : ReadWhole("/proc/net/route").value_or(QByteArray()).split('\n'))
        if (line.startsWith("ppp0\t00000000\t")) return true;
    return false;
}

// The provider's pppd still holds its end of the line: it lets go some seconds after the call ends.
bool ProviderOnLine()
{
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs))
        if (ReadWhole("/proc/" + pid + "/cmdline").value_or(QByteArray()).startsWith(QByteArray("pppd\0notty\0", 11)))
            return true;
    return false;
}

// What `log` gained since `read` bytes, which moves on past it.
QByteArray ReadOn(const QString& log, qint64& read)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(read)) return {};
    const QByteArray text = file.readAll();
    read += text.size();
    return text;
}

// The detection loop's look and, while a recording runs, the counter page's one-second tick, as the program makes
// them: as an ordinary user.
void ProgramLooks(std::unique_ptr<CounterEngine>& engine, CounterEvents& events)
{
    const AsNobody user;
    EXPECT_TRUE(user.ok);
    if (!engine) {
        if (!CheckWininetConnection()) return;
        G_DetectSource = 1;
        engine = std::make_unique<CounterEngine>(events);
        EXPECT_TRUE(engine->Form_Load());
    } else {
        if (engine->TimerStarter) engine->TimerStarter_Timer();
        else engine->RSTimer1_Timer();
        if (!G_Recording) engine.reset();
    }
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

    // Runs the calling test again in a guest, where `scenario` runs with the telephone line and the provider set up.
    void InAGuest(const std::function<void(const QString& exchange)>& scenario);
    void BootAGuest();
    void DemandDials(const QString& exchange);
    // One run of the scenario on the guest's pppd, every record judged against what the test saw; what the plan
    // wanted and the run missed.
    QStringList RunScenario(const QString& exchange, const QString& log);
    void LocklessLinks(const QString& exchange);
};

void RealPppd::InAGuest(const std::function<void(const QString& exchange)>& scenario)
{
    if (!qEnvironmentVariableIsSet(IN_GUEST)) return BootAGuest();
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
    const std::shared_ptr<void> ending(nullptr, [&](void*) {
        RunProgram("pkill", {"-x", "pppd"});
        provider.kill();
        provider.waitForFinished();
        ::close(master);
        ::close(slave);
    });
    scenario(exchange);
}

void RealPppd::DemandDials(const QString& exchange)
{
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
    peer.write(("file " + modem.fileName() +
                "\n115200\nnoipv6\ndemand\nidle 10\nholdoff 2\nnoauth\nnocrtscts\n"
                "init \"sleep 1\"\n"
                "connect \\\n  \"chat -t 15 ABORT 'NO CARRIER' '' ATDT0815 CONNECT\"\n"
                "disconnect \"sleep 2\"\n"
                "lcp-echo-interval 0\n169.254.78.2:" +
                PROVIDER_IP +
                "\ndefaultroute\n"
                "ip-up-script " +
                slow + "\nip-down-script " + slow + "\nlogfile " + log + "\n")
                   .toUtf8());
    peer.close();

    // The scenario plans windows that a busy machine opens only now and then; where one was missed, it runs again.
    QStringList missed;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        std::cout << "attempt " << attempt << "\n";
        missed = RunScenario(exchange, log);
        if (HasFailure() || missed.isEmpty()) return;
        std::cout << "missed: " << missed.join("; ").toStdString() << "\n" << std::flush;
    }
    ADD_FAILURE() << "three runs missed what the scenario plans: " << missed.join("; ").toStdString();
}

QStringList RealPppd::RunScenario(const QString& exchange, const QString& log)
{
    for (const QString& f : ListRecordFiles())
        QFile::remove(ProgramPath("Verbindungen") + "/" + f);
    LinuxPlatformOn program(PppdFiles(), QStringLiteral("/proc/net")); // the program starts anew
    LinuxPhoneBook& book = program.book;
    G_WatchWininet = true;
    G_MonitoringOn = true;
    const QDeadlineTimer guard(900000); // only against a hang: every wait below waits for what it needs

    // The program's own dial: `pppd call provider updetach`.
    RasDialInfo params;
    params.szEntryName = "provider";
    quint32 dialHandle = 0;
    EXPECT_EQ(book.dial(QString(), params, dialHandle), RAS_SUCCESS);
    EXPECT_EQ(RunProgram("chown", {"-R", "65534:65534", dir.path()}), 0);
    // pppd waits for traffic once its pid file names it
    const auto waiting = [] {
        const qint64 pppd = LeadingNumber(ReadWhole(PID_FILE));
        return pppd > 0 && RoutedThroughPpp0() &&
               ReadWhole(QStringLiteral("/proc/%1/cmdline").arg(pppd))
                   .value_or(QByteArray())
                   .contains(QByteArray("call\0provider\0updetach", 23));
    };
    while (!waiting() && !guard.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    if (!waiting()) {
        ADD_FAILURE() << "pppd did not start";
        return {};
    }
    const qint64 parent = LeadingNumber(ReadWhole(PID_FILE)); // the pppd the phone book started

    // Each dial starts once the line has been idle for two of the program's looks, its recording ended. The first
    // goes to the background as it connects (updetach), and its rewrite of the pid file is held; the busy call and
    // the second connected dial hold pppd's modem pause. The provider's answer stands until the dial's lock goes.
    // The last call's link never comes up: pppd gives up after ten unanswered LCP requests, three seconds apart.
    const QList<Dial> plan = {{8, 1400, Answer::Connects, Hold::Detach},
                              {1, 500, Answer::Busy, Hold::ModemPause},
                              {8, 500, Answer::Connects, Hold::ModemPause},
                              {8, 500, Answer::Connects, Hold::None},
                              {1, 500, Answer::Mute, Hold::None}};
    // ZUMBREL_GUEST_BUSY=n: n busy loops in the guest during the first dial
    const int busyLoops = qEnvironmentVariableIntValue("ZUMBREL_GUEST_BUSY");
    std::vector<std::unique_ptr<QProcess>> busy;
    const auto stopBusy = [&] {
        for (const auto& loop : busy) {
            loop->kill();
            loop->waitForFinished();
        }
        busy.clear();
    };
    NoEvents events;
    std::unique_ptr<CounterEngine> engine;
    QList<Sample> samples;   // two a look: samples[2 * look] just before it, samples[2 * look + 1] just after
    QList<QDateTime> looks;  // the program's clock at each look, to the second
    QList<int> connectLooks; // the looks before which pppd's log told "Connect:" anew
    QList<int> triggers;     // the look before which each planned dial's first datagram went
    std::unique_ptr<QProcess> detachHold, pauseHold;
    qint64 logRead = QFileInfo(log).size();
    int next = 0, datagrams = 0, idle = 0, after = 0;
    bool calling = false, lockSeen = false;
    const auto inDetach = [&](const Sample& x) {
        return x.locked && x.pidFile == parent && x.lockPid > 0 && x.lockPid != parent;
    };
    // The looks whose samples both lay in a window, from the sample `from` on.
    const auto looksIn = [&](int from, const std::function<bool(const Sample&)>& in) {
        int held = 0;
        for (int look = std::max(from, 0) / 2; 2 * look + 1 < samples.size(); ++look)
            held += in(samples[2 * look]) && in(samples[2 * look + 1]) ? 1 : 0;
        return held;
    };
    QElapsedTimer elapsed;
    elapsed.start();
    clock.set(QDateTime::currentDateTime());
    qint64 clockMs = 0;
    for (int second = 0;; ++second) {
        while (elapsed.elapsed() < second * 1000LL) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        if (guard.hasExpired()) {
            ADD_FAILURE() << "the scenario hung at dial " << next + 1;
            break;
        }
        // The line as pppd and the provider leave it, and the next step of the plan.
        const bool locked = QFileInfo::exists(LOCK);
        if (calling) {
            lockSeen = lockSeen || locked;
            if (lockSeen && !locked) {
                QFile::remove(exchange + "/busy");
                QFile::remove(exchange + "/mute");
                EndHold(pauseHold);
                EndHold(detachHold);
                stopBusy();
                calling = false;
                idle = 0;
                ++next;
            } else if (datagrams < plan[next].datagrams) {
                Send(plan[next].bytes);
                ++datagrams;
            }
        } else if (next < plan.size()) {
            idle = !locked && !engine && waiting() && !ProviderOnLine() ? idle + 1 : 0;
            if (idle > 2) {
                const Dial& d = plan[next];
                if (d.answer == Answer::Busy) QFile(exchange + "/busy").open(QIODevice::WriteOnly);
                if (d.answer == Answer::Mute) QFile(exchange + "/mute").open(QIODevice::WriteOnly);
                // strace takes hold of pppd before the dial's traffic; the window stays until two looks lay in it
                if (d.hold == Hold::Detach) {
                    // pppd names the pid file through /var/run, and strace matches the name a call gives
                    detachHold = HoldPppd(parent,
                                          {"-P", "/var" + PID_FILE, "-P", PID_FILE, "-e", "trace=openat", "-e",
                                           "inject=openat:delay_enter=900s:when=1"},
                                          exchange + "/strace-detach.log", guard);
                    if (!detachHold) ADD_FAILURE() << "strace did not attach to pppd " << parent;
                }
                if (d.hold == Hold::ModemPause) {
                    // pppd sleeps a second through glibc's sleep(), clock_nanosleep, with the modem's DTR dropped
                    const qint64 pppd = LeadingNumber(ReadWhole(PID_FILE));
                    pauseHold = HoldPppd(pppd,
                                         {"-e", "trace=clock_nanosleep,nanosleep", "-e",
                                          "inject=clock_nanosleep,nanosleep:delay_exit=900s:when=1"},
                                         exchange + "/strace-pause.log", guard);
                    if (!pauseHold) ADD_FAILURE() << "strace did not attach to pppd " << pppd;
                }
                if (HasFailure()) break;
                for (int i = 0; next == 0 && i < busyLoops; ++i) {
                    busy.push_back(std::make_unique<QProcess>());
                    busy.back()->start("sh", {"-c", "while :; do :; done"});
                }
                Send(d.bytes);
                datagrams = 1;
                triggers << second;
                calling = true;
                lockSeen = false;
            }
        } else if (!engine && ++after > 2) {
            break; // every dial has ended, and its recording
        }

        // the detection loop and the counter page's one-second tick, on the real clock, between two samples
        const qint64 ms = elapsed.elapsed();
        clock.advanceMs(ms - clockMs);
        clockMs = ms;
        looks << WholeSecond(clock.now());
        samples << TakeSample(second, false);
        if (ReadOn(log, logRead).contains("Connect: ppp0 <--> " + LINE.toUtf8())) connectLooks << second;
        ProgramLooks(engine, events);
        samples << TakeSample(second, true);

        // A held window is let go once two of the program's looks lay in it.
        if (detachHold && looksIn(0, inDetach) >= 2) EndHold(detachHold);
        if (pauseHold) {
            int first = int(samples.size()) - 1;
            while (first > 0 && samples[first - 1].locked && samples[first - 1].sameLock(samples[first]))
                --first;
            const Sample lock = samples.last();
            const auto paused = [&](const Sample& x) { return x.sameLock(lock) && !x.script; };
            if (lock.locked && looksIn(first, paused) >= 2) EndHold(pauseHold);
        }
    }
    EndHold(pauseHold);
    EndHold(detachHold);
    stopBusy();
    engine.reset();
    // pppd ends with the run, as its line lets go
    if (const qint64 pppd = LeadingNumber(ReadWhole(PID_FILE)); pppd > 0) ::kill(pid_t(pppd), SIGTERM);
    while ((waiting() || QFileInfo::exists(LOCK)) && !guard.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    QFile::remove(exchange + "/busy");
    QFile::remove(exchange + "/mute");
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

    // The planned dial each seen one is: the first whose lock was taken after its traffic went.
    QList<int> planOf(seen.size(), -1), seenOf(plan.size(), -1);
    for (int n = 0; n < triggers.size(); ++n)
        for (int m = 0; m < seen.size() && seenOf[n] < 0; ++m)
            if (planOf[m] < 0 && samples[seen[m].taken].look >= triggers[n]) seenOf[n] = m, planOf[m] = n;

    // The closing table. A sample is stamped with the program's look it was taken just before (<) or after (>).
    std::cout << "dial | hold | lock taken | first received | Connect: | lock released | ppp0 received/sent then\n";
    for (int m = 0; m < seen.size(); ++m) {
        const int n = planOf[m];
        const Dial d = plan.value(n, {0, 0, Answer::Connects, Hold::None});
        const Seen s = seen[m];
        const char* answer = n < 0                      ? "unplanned"
                             : d.answer == Answer::Busy ? "busy"
                             : d.answer == Answer::Mute ? "mute"
                                                        : "connects";
        const char* hold = d.hold == Hold::Detach ? "detach" : d.hold == Hold::ModemPause ? "modem pause" : "-";
        const int c = connectOf.value(m, -1);
        const QString connect =
            c < 0 ? QStringLiteral("-") : "(" + Stamp(lookAt(c - 1)) + ", " + Stamp(lookAt(c)) + "]";
        std::cout << m + 1 << " " << answer << " | " << hold << " | " << when(s.taken).toStdString() << " | "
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
        QFile::remove(exchange + name);
    }
    std::cout << std::flush;

    // Whatever happened, each dial as the samples saw it: one that carried the link is billed once, from its first
    // received packet to its release, with its own bytes; one that never did (a busy call, a mute call, a dial
    // that pppd's own timers gave up) is not billed at all.
    EXPECT_TRUE(strays.isEmpty()) << "a record under no dial's lock: "
                                  << records.value(strays.value(0)).file.toStdString();
    for (int m = 0; m < seen.size(); ++m) {
        const Seen& s = seen[m];
        const Expected& e = expected[m];
        SCOPED_TRACE("dial " + std::to_string(m + 1));
        if (s.received < 0) {
            EXPECT_EQ(recordsOf[m].size(), 0) << "a record of a call that never carried the link: "
                                              << records.value(recordsOf[m].value(0)).file.toStdString();
            EXPECT_GE(s.released, 0) << "pppd never let the line go";
            continue;
        }
        if (!e.known) {
            ADD_FAILURE() << "pppd never let the line go";
            continue;
        }
        QStringList files;
        for (int r : recordsOf[m])
            files << records[r].file;
        EXPECT_EQ(files.size(), 1) << "records of the dial: " << files.join(", ").toStdString();
        if (files.isEmpty()) continue;
        const Record& r = records[recordsOf[m][0]];
        EXPECT_TRUE(e.starts.contains(r.start)) << r.file.toStdString() << " starts at " << Stamp(r.start).toStdString()
                                                << ", not at the first look that may see ppp0 receive ("
                                                << Stamps(e.starts).toStdString() << ")";
        EXPECT_TRUE(e.ends.contains(r.end)) << r.file.toStdString() << " ends at " << Stamp(r.end).toStdString()
                                            << ", not at the look that saw the lock gone ("
                                            << Stamps(e.ends).toStdString() << ")";
        EXPECT_GT(r.received, 0) << "the peer's IPCP frames always arrive";
        // pppd's database tells the call as its lock does: going on once ppp0 receives, ended once the lock goes
        const PppdCallRecord during = samples[s.received].call, over = sampleAt(s.released).call;
        EXPECT_TRUE(during.found && !during.ended && during.spoken && over.found && over.ended)
            << "pppd2.tdb: " << during.found << during.ended << during.spoken << " then " << over.found << over.ended;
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

    // What the plan wanted of this run.
    QStringList missed;
    for (int n = 0; n < plan.size(); ++n) {
        const Dial& d = plan[n];
        const std::string dial = "dial " + std::to_string(n + 1);
        if (seenOf[n] < 0) {
            ADD_FAILURE() << "pppd never locked its line for " << dial;
            continue;
        }
        const Seen& s = seen[seenOf[n]];
        if (d.hold == Hold::Detach && looksIn(0, inDetach) < 2)
            missed << QString("two looks in the detach window of %1 (%2)").arg(n + 1).arg(looksIn(0, inDetach));
        if (d.hold == Hold::ModemPause) {
            // the program's first look at the lock, whichever it was, found it held and no script running
            const int last = 2 * FirstLooks(samples[s.taken]).second + 1;
            bool paused = true;
            for (int i = s.taken; i <= last; ++i)
                paused = paused && sampleAt(i).sameLock(samples[s.taken]) && !sampleAt(i).script;
            if (!paused) missed << QString("the first look at dial %1's lock in the modem pause").arg(n + 1);
        }
        if ((d.answer == Answer::Connects) != (s.received >= 0))
            missed << QString("dial %1 %2 the link").arg(n + 1).arg(s.received >= 0 ? "carried" : "never carried");
        if (d.answer == Answer::Mute && connectOf[seenOf[n]] < 0)
            missed << QString("the mute call, dial %1, answered by the modem").arg(n + 1);
    }
    return missed;
}

void RealPppd::LocklessLinks(const QString& exchange)
{
    // The provider of a socket link, beside the one on the telephone line: its pppd on each TCP connection to
    // 10.99.0.2:7000, over a veth pair into its namespace.
    ASSERT_EQ(RunProgram("ip", {"link", "add", "zs0", "type", "veth", "peer", "name", "zs1", "netns", "provider"}), 0);
    ASSERT_EQ(RunProgram("ip", {"addr", "add", "10.99.0.1/24", "dev", "zs0"}), 0);
    ASSERT_EQ(RunProgram("ip", {"link", "set", "zs0", "up"}), 0);
    ASSERT_EQ(RunProgram("ip", {"-n", "provider", "addr", "add", "10.99.0.2/24", "dev", "zs1"}), 0);
    ASSERT_EQ(RunProgram("ip", {"-n", "provider", "link", "set", "zs1", "up"}), 0);
    const QByteArray providerPppd = "pppd notty noipv6 nodetach noauth local lcp-echo-interval 0 lcp-restart 10 "
                                    "ipcp-restart 10 169.254.78.1:169.254.78.2 noipdefault nodefaultroute";
    const auto write = [](const QString& path, const QByteArray& text, bool executable = false) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        const bool ok = f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        f.close();
        if (executable) f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return ok;
    };
    // Its folder is entered before the provider's own /run hides it.
    ASSERT_TRUE(write(exchange + "/socket-provider", "#!/bin/sh\nexec " + providerPppd + "\n", true));
    QProcess socketProvider;
    socketProvider.setWorkingDirectory(exchange);
    socketProvider.start("ip", {"netns", "exec", "provider", "sh", "-c",
                                "mount -t tmpfs x /run; while :; do busybox nc -l -p 7000 -e ./socket-provider; done"});
    ASSERT_TRUE(socketProvider.waitForStarted());
    const std::shared_ptr<void> ending(nullptr, [&](void*) {
        socketProvider.kill();
        socketProvider.waitForFinished();
    });

    // The kinds of demand link that take no lock, each hanging up after four idle seconds; and the pppd on ppp0
    // before each, a pty link too.
    const QString log = exchange + "/pppd.log";
    const QByteArray common =
        "noipv6\ndemand\nnoauth\nnocrtscts\nlcp-echo-interval 0\n169.254.78.2:" + PROVIDER_IP.toUtf8() +
        "\ndefaultroute\nlogfile " + log.toUtf8() + "\n";
    const QByteArray pty = "pty \"ip netns exec provider sh -c 'mount -t tmpfs x /run; exec " + providerPppd + "'\"\n";
    const QByteArray chat = "115200\nconnect \"chat -t 15 ABORT 'NO CARRIER' '' ATDT0815 CONNECT\"\n";
    ASSERT_TRUE(write("/etc/ppp/peers/earlier", pty + "idle 3\n" + common));
    ASSERT_TRUE(write("/etc/ppp/peers/pty", pty + "idle 4\n" + common));
    ASSERT_TRUE(write("/etc/ppp/peers/nolock", LINE.toUtf8() + "\nnolock\n" + chat + "idle 4\n" + common));
    ASSERT_TRUE(write("/etc/ppp/peers/socket", "socket 10.99.0.2:7000\nidle 4\n" + common));
    // pppd reads a relative `file` in the folder it was started in, which the program cannot know
    ASSERT_TRUE(write("/run/relative/modem-options", LINE.toUtf8() + "\n"));
    ASSERT_TRUE(write("/etc/ppp/peers/relative", "file modem-options\n" + chat + "idle 4\n" + common));
    const struct {
        const char* kind;
        const char* start;
    } kinds[] = {{"pty", "exec pppd call pty"},
                 {"nolock", "exec pppd call nolock"},
                 {"socket", "exec pppd call socket"},
                 {"relative file", "cd /run/relative && exec pppd call relative"}};

    // The program watches from the start and goes on through every run.
    const LinuxPlatformOn program(PppdFiles(), QStringLiteral("/proc/net"));
    G_WatchWininet = true;
    G_MonitoringOn = true;
    EXPECT_EQ(RunProgram("chown", {"-R", "65534:65534", dir.path()}), 0);
    NoEvents events;
    std::unique_ptr<CounterEngine> engine;
    const QDeadlineTimer guard(900000); // only against a hang
    QElapsedTimer elapsed;
    elapsed.start();
    clock.set(QDateTime::currentDateTime());
    qint64 clockMs = 0;
    int second = 0;
    qint64 logRead = 0;
    QByteArray logText; // what pppd logged since the last look
    // One look of the program, and its tick, a second after the last.
    const auto look = [&] {
        while (elapsed.elapsed() < second * 1000LL) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        ++second;
        const qint64 ms = elapsed.elapsed();
        clock.advanceMs(ms - clockMs);
        clockMs = ms;
        logText = ReadOn(log, logRead);
        ProgramLooks(engine, events);
    };
    // Looks until `done` holds; false when the guard ran out first.
    const auto lookUntil = [&](const std::function<bool()>& done) {
        while (!done()) {
            if (guard.hasExpired()) return false;
            look();
        }
        return true;
    };
    const auto pppdRuns = [] {
        const qint64 pppd = LeadingNumber(ReadWhole(PID_FILE));
        return pppd > 0 && ReadWhole(QStringLiteral("/proc/%1/stat").arg(pppd)).has_value() &&
               QFileInfo::exists("/sys/class/net/ppp0");
    };
    const auto waits = [&] { return pppdRuns() && RoutedThroughPpp0(); };
    const auto gone = [&] { return !pppdRuns() && !QFileInfo::exists("/sys/class/net/ppp0") && !ProviderOnLine(); };
    const auto rx = [] { return quint64(LeadingNumber(ReadWhole(STATISTICS + "rx_bytes"))); };
    const auto tx = [] { return quint64(LeadingNumber(ReadWhole(STATISTICS + "tx_bytes"))); };
    bool logged = false;
    const auto logSays = [&](const char* text) { return logged = logged || logText.contains(text); };

    std::cout << "kind | earlier pppd | idle looks recorded | record | start | duration | received | sent | "
                 "ppp0 received/sent under the pppd\n";
    for (const auto& k : kinds) {
        for (const bool killed : {false, true}) {
            const std::string what =
                std::string(k.kind) + (killed ? ", the earlier pppd killed in a call" : ", the earlier pppd ended");
            SCOPED_TRACE(what);
            // An earlier pppd on ppp0 dials once, and ends normally after its call, or is killed during it.
            ASSERT_EQ(RunProgram("pppd", {"call", "earlier"}), 0);
            ASSERT_TRUE(lookUntil(waits));
            logged = false;
            ASSERT_TRUE(lookUntil([&] { // traffic at each look until pppd has dialled
                if (logSays("Connect:")) return true;
                Send(500);
                return false;
            }));
            look();
            look();
            if (killed) {
                ::kill(pid_t(LeadingNumber(ReadWhole(PID_FILE))), SIGKILL);
            } else {
                logged = false;
                ASSERT_TRUE(lookUntil([&] { return logSays("Connection terminated"); }));
                ::kill(pid_t(LeadingNumber(ReadWhole(PID_FILE))), SIGTERM);
            }
            ASSERT_TRUE(lookUntil(gone));
            ASSERT_TRUE(lookUntil([&] { return !engine; }));

            // The lockless demand link: idle first, then one call.
            const QStringList before = ListRecordFiles();
            ASSERT_EQ(RunProgram("sh", {"-c", k.start}), 0);
            ASSERT_TRUE(lookUntil(waits));
            const quint64 rx0 = rx(), tx0 = tx();
            int idleRecorded = 0;
            for (int i = 0; i < 4; ++i) {
                look();
                idleRecorded += engine ? 1 : 0;
            }
            logged = false;
            for (int i = 0; i < 3; ++i) {
                Send(500);
                look();
            }
            ASSERT_TRUE(lookUntil([&] { return logSays("Connection terminated"); }));
            look();
            look();
            const quint64 rx1 = rx(), tx1 = tx();
            ::kill(pid_t(LeadingNumber(ReadWhole(PID_FILE))), SIGTERM);
            ASSERT_TRUE(lookUntil(gone));
            ASSERT_TRUE(lookUntil([&] { return !engine; }));

            QList<RecordLines> records;
            for (const QString& f : ListRecordFiles()) {
                if (before.contains(f)) continue;
                RecordLines r;
                EXPECT_TRUE(ReadRecord(f, r));
                records << r;
                std::cout << k.kind << " | " << (killed ? "killed" : "ended") << " | " << idleRecorded << " | "
                          << f.toStdString() << " | " << r.lines.value(1).toStdString() << " | "
                          << r.lines.value(2).toStdString() << " | " << r.lines.value(5).toStdString() << " | "
                          << r.lines.value(6).toStdString() << " | " << rx1 - rx0 << "/" << tx1 - tx0 << "\n";
            }
            if (records.isEmpty())
                std::cout << k.kind << " | " << (killed ? "killed" : "ended") << " | " << idleRecorded
                          << " | none | | | | | " << rx1 - rx0 << "/" << tx1 - tx0 << "\n";
            std::cout << std::flush;
            // The idle wait is no connection; the call is one, with its own bytes.
            EXPECT_EQ(idleRecorded, 0);
            EXPECT_EQ(records.size(), 1);
            for (const RecordLines& r : records) {
                EXPECT_GT(r.lines.value(5).toLongLong(), 0);
                EXPECT_LE(r.lines.value(5).toULongLong(), rx1 - rx0);
                EXPECT_LE(r.lines.value(6).toULongLong(), tx1 - tx0);
            }
        }
    }
}

void RealPppd::BootAGuest()
{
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
               "export " +
               QByteArray(IN_GUEST) +
               "=/run/zumbrel-guest QT_QPA_PLATFORM=offscreen\n"
               "export LSAN_OPTIONS='" +
               qgetenv("LSAN_OPTIONS") + "' ZUMBREL_GUEST_BUSY='" + qgetenv("ZUMBREL_GUEST_BUSY") +
               "'\n"
               "exec '" +
               QCoreApplication::applicationFilePath().toUtf8() + "' --gtest_filter=" + test->test_suite_name() + "." +
               test->name() + " --locale=" + qgetenv("LC_ALL") + "\n"));
    run.close();

    // Software emulation on a loaded machine (both locales' guests side by side with the rest of the suite)
    // boots the guest and starts the test in it in minutes; the scenario itself runs on the real clock.
    QByteArray console;
    const int rc = RunProgram(GUEST_SOURCES + "/boot.sh", {kernelDir, exchange.path()}, &console,
                              QProcessEnvironment::systemEnvironment(), 3600000);
    QFile out(exchange.filePath("run.log"));
    const QByteArray output = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
    std::cout << output.constData() << std::flush;
    EXPECT_EQ(rc, 0) << console.right(4000).constData();
    // Built, not written out: a failure prints this line, and ctest would take the marker in it for a skip.
    const QByteArray skipped = QByteArray("[  SKIPPED") + " ]";
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.") && !output.contains(skipped))
        << console.right(4000).constData();
}

TEST_F(RealPppd, DemandDialsAreBilledFromTheirConnection)
{
    InAGuest([this](const QString& exchange) { DemandDials(exchange); });
}

// The demand links that take no lock, told by pppd's database, after an earlier pppd on ppp0 left its record there:
// deleted as it ended (pppd's own tdb leaves its header in the file), or live as it was killed.
TEST_F(RealPppd, LocklessDemandLinksAfterAnEarlierPppd)
{
    InAGuest([this](const QString& exchange) { LocklessLinks(exchange); });
}
