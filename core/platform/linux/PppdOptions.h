#pragma once
// pppd's options as pppd itself reads them: the files it reads, cut into words its way, and what the words say.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The home folder of a user from the password database: empty when it names none, nothing when the
// database could not be asked.
std::optional<QString> UserHome(uint uid);

// Where pppd and the system keep what the phone book and the connected state read; tests point them at
// fixture trees.
struct PppdFiles {
    QString procDir = QStringLiteral("/proc");
    QString runDir = QStringLiteral("/run");
    QString lockDir = QStringLiteral("/run/lock");
    QString peersDir = QStringLiteral("/etc/ppp/peers");
    QString options = QStringLiteral("/etc/ppp/options"); // a tty's own options file is this name, "." and the tty
    std::function<std::optional<QString>(uint uid)> homeOf = UserHome; // where the ~/.ppprc of pppd's user lies
    QString devDir = QStringLiteral("/dev"); // where a line pppd is given without a leading "/" lies
    QString papSecrets = QStringLiteral("/etc/ppp/pap-secrets");
    QString chapSecrets = QStringLiteral("/etc/ppp/chap-secrets");
    QString sysClassNet = QStringLiteral("/sys/class/net");
    QString pppd = QStringLiteral("/usr/sbin/pppd");
};

// An options file cut into words as pppd cuts it: C-locale blanks separate, "#" starts a comment, also right
// after a word, quotes group, a backslash quotes the next character or starts one of pppd's escapes ("\s",
// "\145", "\x7a" ...), a backslash before a line end joins the lines, and a word ends at a NUL and at 1023 bytes.
QStringList SplitOptionWords(const QByteArray& text);

// Whether pppd takes `name` for `call`: a file below its peers folder, sub-folders included, named neither from
// "/" nor through "..".
bool IsPppdCallName(const QString& name);

// The line pppd takes from its option words: the last word that is none of its options nor an option's
// argument and names a line (see PppdOptions::device); empty for none. A word without a leading "/" is looked
// for below devDir.
QString PppdLineOf(const QStringList& words, const QString& devDir);

// What a pppd took from its options: its line by the name pppd gives it ("/dev/ttyS0" for "ttyS0"; empty
// for none), demand, lock, whether a PPPoE plugin carries the link, the init and connect commands it dials
// with and the user it logs in as.
struct PppdOptions {
    QString device;
    QString init;
    QString connect;
    QString user;
    bool demand = false;
    bool lock = false;
    bool pppoe = false;
};

// What option words say, the line left out (PppdLineOf): of an option given twice, the last counts.
PppdOptions PppdOptionsOfWords(const QStringList& words);

// What pppd takes when the user `uid` (none: unknown) starts it with the arguments `args`: /etc/ppp/options, the
// user's ~/.ppprc, the arguments, then its line's options.<tty>, each file that `file` and `call` name read where
// it stands.
struct PppdOptionsRead {
    PppdOptions options; // the line included
    bool settled = true; // false when the password database did not answer: no ~/.ppprc was read
    bool called = true;  // every file `call` names could be read
};
PppdOptionsRead ReadPppdOptions(const PppdFiles& files, std::optional<uint> uid, const QStringList& args);
