#include "core/platform/linux/PppdDatabase.h"

#include "core/platform/linux/PppdLink.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <optional>

#include <cstdlib>
#include <fcntl.h>
#include <sys/types.h>
#include <tdb.h>

namespace {

// pppd's values are a few dozen bytes: anything larger is no record of its.
constexpr size_t VALUE_CAP = 64 * 1024;

QByteArray fetch(tdb_context* db, const QByteArray& key)
{
    TDB_DATA k;
    k.dptr = reinterpret_cast<unsigned char*>(const_cast<char*>(key.constData()));
    k.dsize = size_t(key.size());
    const TDB_DATA value = tdb_fetch(db, k);
    if (!value.dptr) return {};
    QByteArray bytes;
    if (value.dsize <= VALUE_CAP) bytes = QByteArray(reinterpret_cast<const char*>(value.dptr), qsizetype(value.dsize));
    std::free(value.dptr);
    return bytes;
}

} // namespace

PppdCallRecord ReadPppdCallRecord(const QString& runDir, const QString& iface, qint64 pid, const QString& procDir)
{
    // Opened read-only, tdb takes no lock at all: a look never holds pppd up. A record pppd is replacing may then
    // be missing for a moment, which says nothing yet.
    tdb_context* db = tdb_open(QFile::encodeName(runDir + "/pppd2.tdb").constData(), 0, 0, O_RDONLY, 0);
    if (!db) return {};
    PppdCallRecord record;
    record.readable = true;
    const QByteArray key = fetch(db, "IFNAME=" + iface.toUtf8());
    QByteArray data = key.startsWith("pppd") ? fetch(db, key) : QByteArray();
    tdb_close(db);

    // "NAME=value;NAME=value...", the last ";" made the string's end
    if (const qsizetype nul = data.indexOf('\0'); nul >= 0) data.truncate(nul);
    const QList<QByteArray> values = data.split(';');
    const auto value = [&](const QByteArray& name) -> std::optional<QByteArray> {
        for (const QByteArray& v : values)
            if (v.startsWith(name + '=')) return v.mid(name.size() + 1);
        return std::nullopt;
    };
    const qint64 owner = value("PPPD_PID").value_or(QByteArray()).toLongLong();
    if (value("IFNAME") != iface.toUtf8() || owner <= 0 || !SamePppd(procDir, owner, pid)) return record;
    record.found = true;
    record.ended = value("CONNECT_TIME").has_value();
    record.spoken = value("SPEED").has_value();
    return record;
}
