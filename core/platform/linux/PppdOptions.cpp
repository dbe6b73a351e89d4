#include "core/platform/linux/PppdOptions.h"

#include "core/TextFile.h"
#include "core/platform/linux/PppdOptionNames.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// pppd reads the files that `file` and `call` name where they stand, nested to any depth; a file that names
// itself makes pppd fail, and must not hang this.
constexpr int OPTION_FILE_DEPTH = 8;
constexpr int OPTION_FILES = 64;

// The option words of pppd's sources with the files they name read in their place.
class OptionWords {
public:
    explicit OptionWords(const PppdFiles& files) : m_files(files) {}

    // `read` turns false when the file could not be read.
    QStringList ofFile(const QString& path, int depth = 0, bool* read = nullptr)
    {
        QByteArray text;
        if (depth > OPTION_FILE_DEPTH || ++m_read > OPTION_FILES || ReadFileBytes(path, &text) != FileRead::Ok) {
            if (read) *read = false;
            return {};
        }
        return expanded(SplitOptionWords(text), depth);
    }
    bool called() const { return m_called; }

    QStringList expanded(const QStringList& words, int depth = 0)
    {
        QStringList out;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString& w = words[i];
            if (i + 1 >= words.size() || !PppdOptionTakesArgument(w)) {
                out << w;
                continue;
            }
            const QString& value = words[++i];
            // a relative name is one in the folder pppd started in, unknown once it runs in the background
            if (w == QLatin1String("file")) {
                if (QDir::isAbsolutePath(value)) out << ofFile(value, depth + 1);
            } else if (w == QLatin1String("call")) {
                if (IsPppdCallName(value))
                    out << ofFile(m_files.peersDir + "/" + value, depth + 1, &m_called);
                else
                    m_called = false;
            } else {
                out << w << value;
            }
        }
        return out;
    }

private:
    const PppdFiles& m_files;
    int m_read = 0;
    bool m_called = true;
};

// pppd names a line given without a leading "/" below /dev, and takes any word that is no option of its
// own as its line when it names a character device there (links followed). The line keeps the name pppd
// gives it, whatever folder the fixture's devices lie in. Empty when the word names no line.
QString deviceNamed(const QString& word, const QString& devDir)
{
    if (word.isEmpty()) return {};
    const bool absolute = word.startsWith('/');
    if (word.startsWith(QLatin1String("/dev/"))) return word;
    if (word.startsWith(QLatin1String("tty"))) return QStringLiteral("/dev/") + word;
    if (IsPppdOption(word)) return {};
    struct stat st {};
    const QString path = absolute ? word : devDir + "/" + word;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISCHR(st.st_mode)) return {};
    return absolute ? word : QStringLiteral("/dev/") + word;
}

// The name pppd gives the options file of a line: "/dev/" dropped, the other slashes made dots.
QString ttyOptionsName(const QString& device)
{
    const qsizetype dev = device.indexOf(QLatin1String("/dev/"));
    QString tty = dev >= 0 ? device.mid(dev + 5) : device;
    tty.replace('/', '.');
    return tty == QLatin1String("tty") ? QString() : tty;
}

} // namespace

QStringList SplitOptionWords(const QByteArray& text)
{
    // pppd's getword(), step by step: which byte ends a word, and what an escape stands for, decide the line.
    constexpr int END = -1;
    constexpr qsizetype MAX_WORD = 1023; // pppd's word buffer, its NUL aside
    const auto blank = [](int c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto octal = [](int c) { return c >= '0' && c <= '7'; };
    const auto digit = [](int c) { return c >= '0' && c <= '9'; };
    const auto hex = [&](int c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    qsizetype at = 0;
    const auto next = [&]() -> int { return at < text.size() ? uchar(text[at++]) : END; };

    QStringList words;
    for (;;) {
        int c = END;
        bool escape = false, comment = false;
        while ((c = next()) != END) {
            if (c == '\n') {
                if (escape)
                    escape = false; // a continued line
                else
                    comment = false;
                continue;
            }
            if (comment) continue;
            if (escape) break;
            if (c == '\\')
                escape = true;
            else if (c == '#')
                comment = true;
            else if (!blank(c))
                break;
        }

        QByteArray word;
        char quoted = 0;
        while (c != END) {
            if (escape) {
                escape = false;
                if (c == '\n') {
                    c = next();
                    continue;
                }
                int value = c;
                bool taken = false; // c already holds the byte after the escape
                switch (c) {
                case 'a':
                    value = '\a';
                    break;
                case 'b':
                    value = '\b';
                    break;
                case 'f':
                    value = '\f';
                    break;
                case 'n':
                    value = '\n';
                    break;
                case 'r':
                    value = '\r';
                    break;
                case 's':
                    value = ' ';
                    break;
                case 't':
                    value = '\t';
                    break;
                default:
                    if (octal(c)) {
                        value = 0;
                        for (int n = 0; n < 3 && octal(c); ++n, c = next())
                            value = (value << 3) + (c - '0');
                        taken = true;
                    } else if (c == 'x') {
                        value = 0;
                        c = next();
                        for (int n = 0; n < 2 && hex(c); ++n, c = next())
                            value = (value << 4) + (digit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
                        taken = true;
                    }
                }
                word += char(value); // "\777" keeps its low byte, as pppd's char does
                if (!taken) c = next();
                continue;
            }
            if (c == '\\') {
                escape = true;
                c = next();
                continue;
            }
            if (quoted) {
                if (c == quoted) {
                    quoted = 0;
                    c = next();
                    continue;
                }
            } else if (c == '"' || c == '\'') {
                quoted = char(c);
                c = next();
                continue;
            } else if (blank(c) || c == '#') {
                --at; // read again: a "#" right after a word starts a comment
                break;
            }
            word += char(c);
            c = next();
        }
        if (c == END && word.isEmpty()) return words; // pppd finds no word before the end of the file
        const qsizetype nul = word.indexOf('\0');
        words << QString::fromUtf8(word.left(std::min(nul < 0 ? word.size() : nul, MAX_WORD)));
        if (c == END) return words;
    }
}

bool IsPppdCallName(const QString& name)
{
    if (name.isEmpty() || name.startsWith('/')) return false;
    const QStringList parts = name.split('/');
    return !parts.contains(QLatin1String(".."));
}

PppdOptionsRead ReadPppdOptions(const PppdFiles& files, std::optional<uint> uid, const QStringList& args)
{
    // pppd reads /etc/ppp/options, the ~/.ppprc of its user, then its command line, where `file` and `call`
    // read their files in place. Its line's options file comes last, but a lock or nolock from the command
    // line outranks it: it counts as read before the command line.
    PppdOptionsRead read;
    OptionWords reader(files);
    QStringList words = reader.ofFile(files.options);
    if (uid && files.homeOf) {
        const std::optional<QString> home = files.homeOf(*uid);
        read.settled = home.has_value();
        if (home && !home->isEmpty()) words << reader.ofFile(*home + "/.ppprc");
    }
    const QStringList commandLine = reader.expanded(args);
    // pppd refuses a line named in the line's own file
    const QString device = PppdLineOf(words + commandLine, files.devDir);
    const QString tty = ttyOptionsName(device);
    if (!tty.isEmpty()) words << reader.ofFile(files.options + "." + tty);
    words << commandLine;
    read.options = PppdOptionsOfWords(words);
    read.options.device = device;
    read.called = reader.called();
    return read;
}

std::optional<QString> UserHome(uint uid)
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0) return std::nullopt;
    return found && found->pw_dir ? QFile::decodeName(found->pw_dir) : QString();
}

QString PppdLineOf(const QStringList& words, const QString& devDir)
{
    QString device;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (PppdOptionTakesArgument(words[i])) {
            ++i;
        } else if (const QString named = deviceNamed(words[i], devDir); !named.isEmpty()) {
            device = named; // pppd takes the last line it is given
        }
    }
    return device;
}

PppdOptions PppdOptionsOfWords(const QStringList& words)
{
    PppdOptions options;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        if (PppdOptionTakesArgument(w)) {
            const QString value = words.value(++i);
            if (w == QLatin1String("plugin") && value.contains(QLatin1String("pppoe"))) options.pppoe = true;
            if (w == QLatin1String("init")) options.init = value;
            if (w == QLatin1String("connect")) options.connect = value;
            if (w == QLatin1String("user")) options.user = value;
        } else if (w == QLatin1String("demand")) {
            options.demand = true;
        } else if (w == QLatin1String("lock")) {
            options.lock = true;
        } else if (w == QLatin1String("nolock")) {
            options.lock = false;
        }
    }
    return options;
}
