// Runs the built varnctl with arguments and standard input, as a script would.
#pragma once

#include <QProcess>
#include <QStringList>

// Runs the binary at VARNCTL_PATH with the given arguments, environment and input bytes, and
// returns its exit code and both output streams as UTF-8.
struct VarnctlResult {
    int status = -1;
    QString out;
    QString err;
};

inline VarnctlResult runVarnctl(
    const QStringList& args, const QByteArray& input = {},
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VARNCTL_PATH), args);
    process.waitForStarted();
    process.write(input);
    // Closing stdin sends end of input, so a tool that reads to the end can finish.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
