#include "framework/core/Process.h"

#include "framework/core/ChildSetup.h"
#include "framework/core/System.h"

#include <QDir>
#include <QProcess>

namespace fw::Process {

int Run(const FolderItem &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(ArgumentPath(program));
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Qt's child keeps every descriptor without close-on-exec, and the starting thread's signal
    // mask. Its own report of a failed exec stays open until the exec.
    const ChildSetup::Preparation setup;
    process.setChildProcessModifier([&setup] {
        ChildSetup::CloseNonStandardFilesOnExec(setup);
        ChildSetup::ResetSignals();
    });
    process.start();
    if (!process.waitForStarted(-1)) {
        System::DebugLog(QStringLiteral("Cannot start ") + program.NativePath() + QStringLiteral(": ") +
                         process.errorString());
        return -1;
    }
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit) {
        System::DebugLog(program.NativePath() + QStringLiteral(" ended abnormally: ") + process.errorString());
        return -1;
    }
    return process.exitCode();
}

QString ArgumentPath(const FolderItem &file) { return QDir(QDir::currentPath()).absoluteFilePath(file.NativePath()); }

} // namespace fw::Process
