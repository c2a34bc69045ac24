/*
 * Sends each command to one ExifTool process over its standard input and reads until "{ready}",
 * starting the process whenever none is running.
 */
#include "bench/StayOpenExifTool.h"

#include <QByteArray>

bool StayOpenExifTool::Run(const QStringList &arguments)
{
    if (process_.state() == QProcess::NotRunning) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(tool_, {"-stay_open", "True", "-@", "-"});
        if (!process_.waitForStarted())
            return false;
    }
    QByteArray lines;
    for (const QString &argument : arguments)
        lines += argument.toUtf8() + '\n';
    // The tool acts on the lines gathered so far only when it reads -execute.
    process_.write(lines + "-execute\n");
    QByteArray answer;
    while (!answer.contains("{ready}")) {
        // The minute applies to each silence, not to the whole command.
        if (!process_.waitForReadyRead(60000))
            return false;
        answer += process_.readAllStandardOutput();
    }
    return true;
}

StayOpenExifTool::~StayOpenExifTool()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.write("-stay_open\nFalse\n");
    if (!process_.waitForFinished(30000))
        process_.kill();
    process_.waitForFinished();
}
