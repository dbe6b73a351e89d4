#pragma once
// Processes a test starts: one standing in for another (a shell for pppd) whose /proc entry a test reads, and
// programs run to their end.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Starts `program` with `args` and returns once its /proc/<pid>/cmdline reads as that command. The start is
// reported as soon as the exec is under way, while the kernel sets the new program's arguments a moment
// later: until then they read empty. Fails after a minute, or at once when the process ends.
::testing::AssertionResult StartStandIn(QProcess& process, const QString& program, const QStringList& args);

// Runs `program` to its end; its exit code, or -1 when it did not start, crashed or outlasted timeoutMs (then it
// is killed). `output` receives what it wrote to standard output and error, also when it was killed.
int RunProgram(const QString& program, const QStringList& args, QByteArray* output = nullptr,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 60000);
