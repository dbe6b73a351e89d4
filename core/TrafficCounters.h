#pragma once
// The transferred-byte counters of the recorded connection: G_BytesIn/Out/Total and G_RateIn/Out/Total.
#include <QString>
#include <QtGlobal>

// Called when a recording starts: the byte values and rates go back to 0, so that nothing of the previous
// recording reaches this one's (a first read that fails leaves 0, shown as unknown), and the next read's
// rates start at 0 instead of being measured against those totals. False when no counters exist.
bool InitRasCounters();

// Refreshes the six counters from the connection's own bytes as the phone book counts them (called once a
// second, so the differences read as bytes per second). With no connection (0) the totals are 0. A failed
// read keeps the recording's own last totals with rates of 0; a total that went back (a new link) starts
// again from there.
void UpdateTrafficCounters(const QString& winver, quint32 hRasConn);
