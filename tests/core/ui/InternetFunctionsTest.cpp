#include "core/Dialogs.h"
#include "core/InternetFunctions.h"
#include "core/platform/linux/QtDownloader.h"
#include "core/platform/sim/SimDownloader.h"
#include "core/platform/sim/SimSystemClock.h"
#include "core/ui/WidgetDialogs.h"

#include "support/LoopbackServer.h"
#include "support/ui/WindowSystemClick.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace {
class DownloadTest : public ProgramTest {
protected:
    QString target() const { return path("Tarife/neu.atl"); }
    QStringList folderFiles() const { return QDir(path("Tarife")).entryList(QDir::Files | QDir::Hidden); }
};
} // namespace

TEST_F(DownloadTest, OkAnswerGivesTheFileAndNotFoundLeavesTheTarget)
{
    QtDownloader downloader; // the server answers at once: only a hang would meet the time-out
    SetDownloader(&downloader);
    for (auto [status, got] : {std::pair{"404 Not Found", "alt"}, {"200 OK", "Anbieter:X\r\nTarif:Y\r\n"}}) {
        LoopbackServer server(Http(status, status[0] == '2' ? "Anbieter:X\r\nTarif:Y\r\n" : "<html>weg</html>"));
        writeFile("Tarife/neu.atl", "alt");
        EXPECT_EQ(DownloadFile(server.url("/tarife/neu.atl"), target()), status[0] == '2');
        EXPECT_EQ(readFile("Tarife/neu.atl"), QByteArray(got));
        EXPECT_TRUE(server.request().startsWith("GET /tarife/neu.atl HTTP/1.1\r\n"));
        EXPECT_EQ(folderFiles(), QStringList{"neu.atl"});
    }
    SetDownloader(nullptr);
}

TEST_F(DownloadTest, SilentServerTimesOutWhileTimersRunAndNoSecondDownloadNests)
{
    LoopbackServer server{QByteArray()};
    QtDownloader downloader(400);
    SetDownloader(&downloader);
    // Counted by events, not by a rate: a loaded machine may hold the process for the whole time-out, and
    // then delivers an overdue tick once. That tick is due before the time-out and comes first.
    int ticksWhileWaiting = 0;
    int nestedResults = 0;
    bool refusing = false;
    bool servedWhileRefusing = false; // a nested download would wait in a loop of its own and serve this
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!WaitRunning(Wait::Web) || ++ticksWhileWaiting != 1) return;
        QTimer::singleShot(0, &tick, [&] { servedWhileRefusing = refusing; });
        refusing = true;
        if (!DownloadFile(server.url("/zwei"), path("zwei.txt"))) ++nestedResults;
        refusing = false;
    });
    tick.start(50);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(DownloadFile(server.url("/eins"), target()));
    // ended by its time-out, not at once and not by a hang (a coarse timer may come some milliseconds early;
    // load only lengthens the wait)
    EXPECT_GE(elapsed.elapsed(), 300);
    EXPECT_LT(elapsed.elapsed(), 30000);
    EXPECT_GE(ticksWhileWaiting, 1); // the billing ticks kept running while the download waited
    EXPECT_EQ(nestedResults, 1);
    EXPECT_FALSE(servedWhileRefusing);
    EXPECT_FALSE(exists("Tarife/neu.atl"));
    EXPECT_FALSE(exists("zwei.txt"));
    EXPECT_TRUE(folderFiles().isEmpty());
    tick.stop();

    // a click that arrives while the download waits is served at once, under the busy cursor; the wait ends
    // only when the click takes the server away (its long time-out guards against a hang)
    std::optional<LoopbackServer> going(std::in_place, QByteArray());
    downloader.setTimeoutMs(30000);
    QWidget window;
    QPushButton button("Stopp", &window);
    window.show();
    bool servedWhileWaiting = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        servedWhileWaiting = WaitRunning(Wait::Web);
        if (const QCursor* c = QGuiApplication::overrideCursor()) cursor = c->shape();
        going.reset();
    });
    QTimer::singleShot(100, [&] { PostWindowSystemClick(&button); });
    EXPECT_FALSE(DownloadFile(going->url("/drei"), target()));
    EXPECT_TRUE(servedWhileWaiting);
    EXPECT_FALSE(going.has_value());
    EXPECT_EQ(cursor, Qt::BusyCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(exists("Tarife/neu.atl"));
    SetDownloader(nullptr);
}

// A tick that waits for the web does not wait for a person: its own OK boxes come once it has returned, and so
// do those of a tick that ran inside its wait. A click served while it waits is no part of it and is answered
// at once. Real boxes; the person is a timer that answers each box 300 ms after it opens. The order is fixed by
// events, whatever the load: the billing's tick comes inside the click's box, and the wait ends only once that
// box is answered, as the click's handler then takes the server away (the long time-out guards against a hang).
TEST_F(DownloadTest, OnlyAClicksBoxComesWhileATickWaits)
{
    std::optional<LoopbackServer> silent(std::in_place, QByteArray());
    QtDownloader downloader;
    SetDownloader(&downloader);
    WidgetDialogs real;
    SetDialogHandler(&real);
    QStringList seen; // the boxes in the order the person saw them
    QElapsedTimer clock;
    clock.start();
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (!box->property("openedAt").isValid()) {
            box->setProperty("openedAt", clock.elapsed());
            seen << box->text().remove(QChar(0x200B));
        } else if (clock.elapsed() - box->property("openedAt").toLongLong() >= 300) {
            box->buttons().first()->click();
        }
    });
    person.start(20);
    QWidget window;
    QPushButton button("Prüfen", &window);
    window.show();
    QObject::connect(&button, &QPushButton::clicked, [&] {
        QTimer::singleShot(0, [] { // runs inside the click's box, inside the job's wait
            const TickMessages billing;
            MsgBox("Vom Takt.");
        });
        MsgBox("Vom Klick.", vbOKOnly + vbExclamation);
        silent.reset();
    });
    QTimer::singleShot(100, [&] { PostWindowSystemClick(&button); });
    {
        const TickMessages job;
        MsgBox("Vom Job.");
        EXPECT_FALSE(DownloadFile(silent->url("/update.txt"), target()));
        MsgBox("Nach dem Warten.");
        EXPECT_EQ(seen, QStringList({"Vom Klick."}));
    }
    QElapsedTimer limit;
    limit.start();
    while (seen.size() < 4 && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(seen, QStringList({"Vom Klick.", "Vom Job.", "Vom Takt.", "Nach dem Warten."}));
    while (QApplication::activeModalWidget() && limit.elapsed() < 60000)
        QCoreApplication::processEvents();
    SetDialogHandler(&dialogs);
    SetDownloader(nullptr);
}

TEST_F(DownloadTest, MissingDownloaderSaysSo)
{
    SimDownloader sim;
    sim.available = false;
    SetDownloader(&sim);
    EXPECT_FALSE(DownloadFile("http://127.0.0.1/x", target()));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "Es können leider keine Tarifupdates oder Zeitsynchronisationen durchgeführt werden, da die Datei "
              "urlmon.dll nicht auf Ihrem Rechner installiert ist. Diese ist im Internet Explorer enthalten.");
    EXPECT_EQ(dialogs.messages[0].style, vbOKOnly + vbExclamation);
    EXPECT_TRUE(sim.calls.isEmpty());
    SetDownloader(nullptr);
}

namespace {
class ClockSyncTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        SetDownloader(&web);
        SetSystemClock(&system);
        system.offsetSeconds = 3600;
    }
    void TearDown() override
    {
        SetDownloader(nullptr);
        SetSystemClock(nullptr);
        ProgramTest::TearDown();
    }
    void page(const QByteArray& h2Line, const QByteArray& eol = "\r\n")
    {
        web.pages[TIME_SERVICE_HOST + TIME_SERVICE_PATH] = "<HTML><HEAD><TITLE>Zeit</TITLE></HEAD>" + eol +
                                                           "<BODY><H1>Current Timezone: Etc/GMT</H1>" + eol + h2Line +
                                                           eol + "</BODY></HTML>" + eol;
    }
    SimDownloader web;
    SimSystemClock system;
};
} // namespace

TEST_F(ClockSyncTest, SetsLocalTimeFromTheGmtPage)
{
    for (const QByteArray& eol : {QByteArray("\r\n"), QByteArray("\n")}) {
        system.sets.clear();
        page("<H2>Thu Dec 31 23:30:00 GMT 2026</H2>", eol);
        clock.set(QDateTime(QDate(2027, 1, 1), QTime(0, 28, 30))); // 90 seconds late
        ClockSyncStatus status = ClockSyncStatus::NoTime;
        EXPECT_DOUBLE_EQ(SyncClockFromWeb(&status), 90.0 / 86400.0);
        EXPECT_EQ(status, ClockSyncStatus::Set);
        EXPECT_EQ(system.sets, QList<QDateTime>{QDateTime(QDate(2027, 1, 1), QTime(0, 30, 0))});
        EXPECT_EQ(web.calls.last(), TIME_SERVICE_HOST + "/xdate?Etc/GMT -> " + path("time.tmp"));
        EXPECT_FALSE(exists("time.tmp"));
    }
    page("<H2>Mon Mar  7 05:04:03 GMT 2011</H2>"); // a day written with a blank
    clock.set(QDateTime(QDate(2011, 3, 7), QTime(6, 5, 3)));
    EXPECT_DOUBLE_EQ(SyncClockFromWeb(), -60.0 / 86400.0);
    EXPECT_EQ(system.sets.last(), QDateTime(QDate(2011, 3, 7), QTime(6, 4, 3)));
}

TEST_F(ClockSyncTest, UnexpectedPagesSetNothing)
{
    const QByteArray lines[] = {
        "<H2>Thu Dez 31 23:30:00 GMT 2026</H2>", // month not in the list
        "<H2>Thu dec 31 23:30:00 GMT 2026</H2>",
        "<H2>Thu Dec 31 ab:cd:ef GMT 2026</H2>", // time fields that are no numbers
        "<H2>Thu Dec 31 23:3x:00 GMT 2026</H2>",
        "<H2>Thu Dec 00 23:30:00 GMT 2026</H2>", // day 0
        "<H2>Thu Dec 32 23:30:00 GMT 2026</H2>", "<H2>Thu Feb 30 23:30:00 GMT 2026</H2>",
        "<H2>Thu Dec 31 24:30:00 GMT 2026</H2>", "<H2>Thu Dec 31 23:60:00 GMT 2026</H2>",
        "<H2>Thu Dec 31 23:30:60 GMT 2026</H2>", "<H2>Thu Dec 31 23:30:00 GMT 0000</H2>",
        "<H2>Thu Dec 31 23:30:00 GMT 1899</H2>", "<H2>Thu Dec 31 23:30:00 GMT -202</H2>",
        "<H3>Thu Dec 31 23:30:00 GMT 2026</H3>", // marker missing
    };
    for (const QByteArray& line : lines) {
        page(line);
        ClockSyncStatus status = ClockSyncStatus::Set;
        EXPECT_EQ(SyncClockFromWeb(&status), 0.0) << line.constData();
        EXPECT_EQ(status, ClockSyncStatus::NoTime);
        EXPECT_FALSE(exists("time.tmp"));
    }
    web.pages[TIME_SERVICE_HOST + TIME_SERVICE_PATH] = "<H2>Thu Dec 31 23:30:00 GMT 2026</H2> Current Timezone: x";
    EXPECT_EQ(SyncClockFromWeb(), 0.0); // the time must follow the zone marker
    web.pages.clear();
    EXPECT_EQ(SyncClockFromWeb(), 0.0); // no page at all
    EXPECT_TRUE(system.sets.isEmpty());
}

TEST_F(ClockSyncTest, PageMustReachFortyCharactersPastTheMarker)
{
    const QString head = "Current Timezone: Etc/GMT ";
    const QString h2 = "<H2>Thu Dec 31 23:30:00 GMT 2026</H2>"; // 37 characters
    EXPECT_FALSE(ParseTimePage(head + h2 + "xxx").isValid());   // ends 39 characters after the '<'
    EXPECT_EQ(ParseTimePage(head + h2 + "xxxx"), QDateTime(QDate(2026, 12, 31), QTime(23, 30, 0), Qt::UTC));
}

TEST_F(ClockSyncTest, RefusedClockIsAFailureNotACorrection)
{
    page("<H2>Thu Dec 31 23:30:00 GMT 2026</H2>");
    system.acceptSet = false;
    clock.set(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)));
    ClockSyncStatus status = ClockSyncStatus::Set;
    EXPECT_EQ(SyncClockFromWeb(&status), 0.0);
    EXPECT_EQ(status, ClockSyncStatus::NotAllowed);
    EXPECT_EQ(system.sets.size(), 1);
}

TEST(InternetFunctions, ZoneOffset)
{
    SimSystemClock system;
    system.offsetSeconds = 7200;
    system.zone = "MESZ";
    SetSystemClock(&system);
    QString zone = "Zone: ";
    EXPECT_EQ(GetTimeZoneOffset(zone), 7200);
    EXPECT_EQ(zone, "Zone: MESZ");
    SetSystemClock(nullptr);
}
