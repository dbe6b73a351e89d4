#include "core/platform/linux/LinuxTrafficCounters.h"

#include <QFile>
#include <QFileInfo>

bool IsPlainInterfaceName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

LinuxTrafficCounters::LinuxTrafficCounters(const QString& sysClassNet) : m_root(sysClassNet) {}

bool LinuxTrafficCounters::isAvailable() const { return QFileInfo(m_root).isDir(); }

bool ReadInterfaceStatistic(const QString& sysClassNet, const QString& interfaceName, const QString& name,
                            quint64* value)
{
    if (!IsPlainInterfaceName(interfaceName)) return false;
    QFile file(sysClassNet + QLatin1Char('/') + interfaceName + QStringLiteral("/statistics/") + name);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bool ok = false;
    const quint64 v = file.readAll().trimmed().toULongLong(&ok);
    if (ok) *value = v;
    return ok;
}

bool LinuxTrafficCounters::read(const QString& interfaceName, quint64* received, quint64* sent)
{
    quint64 rx = 0, tx = 0;
    if (!ReadInterfaceStatistic(m_root, interfaceName, QStringLiteral("rx_bytes"), &rx) ||
        !ReadInterfaceStatistic(m_root, interfaceName, QStringLiteral("tx_bytes"), &tx))
        return false;
    *received = rx;
    *sent = tx;
    return true;
}
