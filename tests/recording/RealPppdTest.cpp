// Debian's own pppd dials a demand link for real, and the program bills it through its real phone book,
// connected state and counter engine. This kernel may lack PPP, so the test runs itself again in a guest with
// Debian's kernel (tests/support/guest): the host's root over 9p with the guest's own /proc, /sys, /dev and
// /run. In the guest a pty is the telephone line, and a second pppd in a network namespace of its own is
// the provider, who answers each dial with CONNECT, or with NO CARRIER while the test says it is busy.
#include "core/Detection.h"
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "core/platform/ConnectedState.h"
#include "core/platform/PhoneBook.h"
#include "core/platform/TrafficCounters.h"
#include "core/platform/linux/LinuxConnectedState.h"
#include "core/platform/linux/LinuxPhoneBook.h"
#include "core/platform/linux/LinuxTrafficCounters.h"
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
#include <unistd.h>

#include <iostream>
#include <memory>

namespace {
constexpr char IN_GUEST[] = "ZUMBREL_IN_GUEST";
const QString PROVIDER_IP = QStringLiteral("169.254.78.1");
const QString LINE = QStringLiteral("/dev/ttyZ0");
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

// One dial of the scenario: when its traffic starts, how much it sends, and how the provider answers.
struct Dial {
    int at;        // seconds into the scenario
    int datagrams; // one a second from `at` on
    int bytes;     // each
    Answer answer;
    QDateTime locked = {}, connected = {}, terminated = {}, released = {}; // as the test saw pppd's lock and log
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

// What a second-by-second look saw happen, for the closing table.
QString Stamp(const QDateTime& t) { return t.isValid() ? t.toString("HH:mm:ss") : QStringLiteral("-"); }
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
    const std::shared_ptr<void> ending(nullptr, [&](void*) {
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

    LinuxPhoneBook book;
    LinuxConnectedState state;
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

    // The last call's link never comes up: pppd gives up after ten unanswered LCP requests, three seconds apart.
    QList<Dial> dials = {{4, 8, 1400, Answer::Connects},
                         {32, 1, 500, Answer::Busy},
                         {42, 8, 500, Answer::Connects},
                         {70, 8, 500, Answer::Connects},
                         {98, 1, 500, Answer::Mute}};
    NoEvents events;
    std::unique_ptr<CounterEngine> engine;
    struct Recording {
        QDateTime started, stopped;
    };
    QList<Recording> recordings;
    qint64 logRead = 0;
    int dialNo = -1; // the dial whose lock or log lines come now
    bool lockHeld = false;
    QElapsedTimer elapsed;
    elapsed.start();
    clock.set(QDateTime::currentDateTime());
    qint64 clockMs = 0;
    const int scenarioSeconds = 145;
    for (int second = 0; second <= scenarioSeconds; ++second) {
        while (elapsed.elapsed() < second * 1000LL) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        const QDateTime now = QDateTime::currentDateTime();
        for (Dial& d : dials) {
            if (second == d.at) {
                for (const auto& [file, answer] : {std::pair{"/busy", Answer::Busy}, {"/mute", Answer::Mute}}) {
                    if (d.answer == answer) QFile(exchange + file).open(QIODevice::WriteOnly);
                    else QFile::remove(exchange + file);
                }
            }
            if (second >= d.at && second < d.at + d.datagrams) Send(d.bytes);
        }
        // pppd's lock and log as they stand at this second
        const bool held = QFileInfo::exists("/run/lock/LCK..ttyZ0");
        if (held && !lockHeld) dials[++dialNo].locked = now;
        if (!held && lockHeld && dialNo >= 0) dials[dialNo].released = now;
        lockHeld = held;
        QFile logFile(log);
        if (dialNo >= 0 && logFile.open(QIODevice::ReadOnly) && logFile.seek(logRead)) {
            const QByteArray text = logFile.readAll();
            logRead += text.size();
            if (text.contains("Connect: ppp0 <--> " + LINE.toUtf8())) dials[dialNo].connected = now;
            if (text.contains("Connection terminated")) dials[dialNo].terminated = now;
        }
        // the detection loop and the counter page's one-second tick, on the real clock
        const qint64 ms = elapsed.elapsed();
        clock.advanceMs(ms - clockMs);
        clockMs = ms;
        const AsNobody user;
        ASSERT_TRUE(user.ok);
        if (!engine) {
            if (CheckWininetConnection()) {
                G_DetectSource = 1;
                engine = std::make_unique<CounterEngine>(events);
                ASSERT_TRUE(engine->Form_Load());
                recordings.append({now, {}});
            }
        } else {
            if (engine->TimerStarter) engine->TimerStarter_Timer();
            else engine->RSTimer1_Timer();
            if (!G_Recording) {
                engine.reset();
                recordings.last().stopped = now;
            }
        }
    }

    // What happened, as pppd's log and lock show it and as the records hold it.
    const QStringList files = ListRecordFiles();
    std::cout << "dial | traffic | lock taken | Connect: | Connection terminated | lock released\n";
    for (int i = 0; i < dials.size(); ++i) {
        const Dial& d = dials[i];
        const char* answer = d.answer == Answer::Connects ? " connects" : d.answer == Answer::Busy ? " busy" : " mute";
        std::cout << i + 1 << answer << " | " << d.datagrams << " x " << d.bytes
                  << " B | " << Stamp(d.locked).toStdString() << " | " << Stamp(d.connected).toStdString() << " | "
                  << Stamp(d.terminated).toStdString() << " | " << Stamp(d.released).toStdString() << "\n";
    }
    std::cout << "recording | started | stopped\n";
    for (int i = 0; i < recordings.size(); ++i)
        std::cout << i + 1 << " | " << Stamp(recordings[i].started).toStdString() << " | "
                  << Stamp(recordings[i].stopped).toStdString() << "\n";
    std::cout << "record | start | duration | cost | received | sent | total\n";
    QList<RecordLines> records;
    for (const QString& f : files) {
        RecordLines r;
        EXPECT_TRUE(ReadRecord(f, r)) << f.toStdString();
        records << r;
        std::cout << f.toStdString() << " | " << r.lines.value(1).toStdString() << " | "
                  << r.lines.value(2).toStdString() << " | " << r.lines.value(3).toStdString() << " | "
                  << r.lines.value(5).toStdString() << " | " << r.lines.value(6).toStdString() << " | "
                  << r.lines.value(7).toStdString() << "\n";
    }
    std::cout << std::flush;

    // Three dials connected, one was not answered and one never brought its link up: three records, each from
    // its connection to the moment pppd let the line go, with its own bytes.
    ASSERT_EQ(dialNo, 4) << "pppd dialled " << dialNo + 1 << " times";
    ASSERT_EQ(records.size(), 3);
    EXPECT_FALSE(dials[1].connected.isValid());
    EXPECT_TRUE(dials[4].connected.isValid() && dials[4].released.isValid()) << "the mute call";
    int record = 0;
    for (const Dial& d : dials) {
        if (d.answer != Answer::Connects) continue;
        const RecordLines& r = records[record++];
        ASSERT_TRUE(d.connected.isValid() && d.released.isValid()) << "dial at " << d.at;
        const QTime start = QTime::fromString(r.lines.value(1), "HH:mm:ss");
        const QDateTime started(d.connected.date(), start);
        // each look is a second apart: the log line and the lock are seen up to a second late, as is the link
        EXPECT_GE(started, d.connected.addSecs(-1)) << r.lines.value(1).toStdString();
        EXPECT_LE(started, d.connected.addSecs(3)) << r.lines.value(1).toStdString();
        const int duration = QTime(0, 0).secsTo(QTime::fromString(r.lines.value(2), "HH:mm:ss"));
        EXPECT_GE(started.addSecs(duration), d.released.addSecs(-2)) << r.lines.value(2).toStdString();
        EXPECT_LE(started.addSecs(duration), d.released.addSecs(2)) << r.lines.value(2).toStdString();
        // its datagrams, its share of PPP's own frames, and nothing of an earlier dial
        const double sent = r.lines.value(6).toDouble();
        EXPECT_GE(sent, d.bytes + 28) << "dial at " << d.at;
        EXPECT_LE(sent, d.datagrams * (d.bytes + 28) + 1000) << "dial at " << d.at;
    }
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

    QByteArray console;
    const int rc = RunProgram(GUEST_SOURCES + "/boot.sh", {kernelDir, exchange.path()}, &console,
                              QProcessEnvironment::systemEnvironment(), 280000);
    QFile out(exchange.filePath("run.log"));
    const QByteArray output = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
    std::cout << output.constData() << std::flush;
    EXPECT_EQ(rc, 0) << console.right(4000).constData();
    // Built, not written out: a failure prints this line, and ctest would take the marker in it for a skip.
    const QByteArray skipped = QByteArray("[  SKIPPED") + " ]";
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.") && !output.contains(skipped))
        << console.right(4000).constData();
}
