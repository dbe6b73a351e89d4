#pragma once
// The transferred-byte counters of the recorded connection: G_BytesIn/Out/Total and G_RateIn/Out/Total.
#include <QString>
#include <QtGlobal>

#include <functional>

// The network interface that carries a phone-book connection; empty when it has none.
using ConnectionInterfaceFn = std::function<QString(quint32 hRasConn)>;
// By default the phone book names the interface; tests may put another resolver in its place.
void SetConnectionInterfaceResolver(ConnectionInterfaceFn resolver);
QString ConnectionInterface(quint32 hRasConn);

// Called when a recording starts: the byte values and rates go back to 0, so that nothing of the previous
// recording reaches this one's (a first read that fails leaves 0, shown as unknown), and the next read's
// rates start at 0 instead of being measured against those totals. False when no counters exist.
bool InitRasCounters();

// Refreshes the six counters from the totals of the connection's interface (called once a second, so
// the differences read as bytes per second). With no connection (0) the totals are 0. A failed read
// keeps the recording's own last totals with rates of 0 (a link that dropped between two looks keeps what
// it counted); a total that went back (a new link) starts again from there.
void UpdateTrafficCounters(const QString& winver, quint32 hRasConn);
