#pragma once
// The phone book on Linux: the entries are pppd's peer files, a dial is `pppd call <entry>`, the
// active connections are the ppp interfaces that the pppd watch finds connected (a pppd that dials on
// demand: only while its line carries the link), the one the connected state found last.
#include "core/platform/PhoneBook.h"
#include "core/platform/linux/PppdWatch.h"

#include <QHash>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QProcess;

// What the program takes from an entry's options.
struct PeerOptions {
    bool ok = false; // the peer file could be read
    QString user;    // the `user` option
    QString number;  // the number the connect script dials (chat's -T argument)
    QString device;  // the serial device, e.g. "/dev/ttyUSB0" (for "ttyUSB0" too)
    QString connect; // the `connect` option's command
    bool pppoe = false;
};

// The options of an entry as `pppd call <entry>` started by this program's user would take them, from every file
// it would read them from; `ok` when the entry's peer file could be read.
PeerOptions ReadEntryOptions(const PppdFiles& files, const QString& entry);
// Yes when one of the secrets files can be read and holds a non-empty secret for `user`; else Unknown
// when one of them exists but cannot be read (pppd's are root's alone), else No.
SavedPassword SecretsHoldPassword(const QStringList& secretsFiles, const QString& user);
// A peer name pppd may be asked to call: not empty, no "/", no "..", not hidden.
bool IsValidEntryName(const QString& name);
// The connect command with chat's -T argument replaced by `number`; empty when it names no number.
QString ConnectWithNumber(const QString& connect, const QString& number);
// pppd's arguments for a dial. The password never appears here: pppd reads it from passwordFd
// (-1 = no password given, pppd takes it from its secrets).
QStringList PppdArguments(const QString& entry, const QString& user, int passwordFd,
                          const QString& connectOverride = QString());

class LinuxPhoneBook : public PhoneBook {
    Q_OBJECT
public:
    explicit LinuxPhoneBook(PppdWatch& watch, QObject* parent = nullptr);
    ~LinuxPhoneBook() override;

    bool isAvailable() const override;
    QList<RasEntryInfo> entries(const QString& phonebook) override;
    QList<RasConnInfo> connections() override;
    quint32 entryDialParams(const QString& phonebook, const QString& entryName, RasDialInfo& info,
                            SavedPassword& passwordSaved) override;
    quint32 dial(const QString& phonebook, const RasDialInfo& params, quint32& handle) override;
    quint32 hangUp(quint32 handle) override;
    quint32 connectStatus(quint32 handle, RasStatusInfo& status) override;
    QString interfaceName(quint32 handle) override;
    void byteBaseline(quint32 handle, quint64* received, quint64* sent) override;
    bool connectionBytes(quint32 handle, quint64* received, quint64* sent) override;
    DetectedLink detectedConnection(quint32 method, RasConnInfo& conn) override;
    // Peer files belong to the administrator: the program has no dialog for them.
    quint32 createEntry() override { return ERROR_CALL_NOT_IMPLEMENTED; }
    quint32 editEntry(const QString&) override { return ERROR_CALL_NOT_IMPLEMENTED; }

    // Ends a pppd by its pid; SIGTERM unless a test replaces it. True on success.
    void setTerminator(std::function<bool(qint64 pid)> terminate) { m_terminate = std::move(terminate); }

private:
    struct Link {
        QString iface;
        QString entry;
        PppdLook look;
        quint32 handle = 0; // 0 for a link that is neither a connection nor being dialled
        bool waiting() const { return look.up && !look.connected; } // its pppd dials on demand, the line idle
    };
    struct Dial {
        QString entry;
        QProcess* process = nullptr;
        quint32 state = RASCS_OpenPort;
        bool deviceReported = false;
    };

    QList<Link> scanLinks();
    QList<Link> currentLinks(); // scanLinks with their handles
    QHash<QString, QString> linkNames() const; // interface -> entry, from the link-name pid files
    QString entryOf(const QHash<QString, QString>& names, const QString& iface, qint64 pid) const;
    RasConnInfo connectionInfo(const Link& link);
    quint32 handleOf(quint64 connection); // the handle a connection was given, or a new one

    PeerOptions linkOptions(const QString& entry, qint64 pid);
    static void fillDevice(const PeerOptions& peer, const QString& iface, QString& type, QString& name);
    void pollDials();
    void dialFinished(quint32 handle, int exitCode, bool crashed);
    void finishDial(quint32 handle, quint32 state, quint32 error);

    PppdWatch& m_watch;
    const PppdFiles& m_paths;
    std::function<bool(qint64)> m_terminate;
    QHash<quint64, quint32> m_handles;      // the watch's connection -> its handle, while it is up
    QHash<quint32, quint64> m_connectionOf; // handle -> the watch's connection, also for a while after it ended
    QHash<quint32, ByteTotals> m_baselines; // handle -> the totals its own count starts from
    quint32 m_nextHandle = 1;
    QHash<quint32, Dial> m_dials;
    QTimer m_poll;
};
