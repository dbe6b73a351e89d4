#pragma once
#include "core/platform/ConnectedState.h"
#include "core/platform/linux/PppdWatch.h"

#include <QString>

// The connected state from the default routes of /proc/net/route: a default route through a ppp or
// wwan interface is a modem connection, through any other interface a LAN connection. No proxy bit.
// A ppp interface counts only while the pppd watch finds it connected; the watch keeps which one each look found.
class LinuxConnectedState : public ConnectedState {
public:
    LinuxConnectedState(const QString& procNet, PppdWatch& pppd);
    bool isAvailable() const override;
    quint32 flags() override;

private:
    QString m_routeFile;
    PppdWatch& m_pppd;
};
