#pragma once
// pppd's files for a fixture tree: every path below one folder, the homes of pppd's users too, so that no
// test reads the machine's own.
#include "core/platform/linux/PppdLink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

inline PppdFiles PppdFilesBelow(const QString& root)
{
    PppdFiles files;
    files.procDir = root + "/proc";
    files.runDir = root + "/run";
    files.lockDir = root + "/run/lock";
    files.peersDir = root + "/peers";
    files.options = root + "/options";
    files.homeOf = [root](uint uid) { return root + "/home/" + QString::number(uid); };
    files.devDir = root + "/dev";
    files.papSecrets = root + "/pap-secrets";
    files.chapSecrets = root + "/chap-secrets";
    files.sysClassNet = root + "/sys";
    files.pppd = root + "/pppd";
    return files;
}

// A serial lock as pppd writes it, in place: the pid in ten columns. Each write is a second later than the last,
// as pppd's dials lie seconds apart, so that a lock made anew is told from the one before also where the file
// system gives it the same number.
inline bool WriteSerialLock(const QString& path, qint64 pid)
{
    static qint64 stamp = 1000000000;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(QByteArray::number(pid).rightJustified(10) + "\n") == 11 && file.flush() &&
           file.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp), QFileDevice::FileModificationTime);
}
