#pragma once
// ImageMagick's side of the comparison stamps as the program does: one ExifTool kept running
// ("-stay_open True -@ -") for the whole batch, started by the first stamp.
#include <QProcess>
#include <QStringList>

class StayOpenExifTool {
public:
    explicit StayOpenExifTool(QString tool) : tool_(std::move(tool)) {}
    ~StayOpenExifTool(); // asks the tool to stop and waits for it

    // One command, one argument a line; false when the tool did not answer.
    bool Run(const QStringList &arguments);

private:
    QString tool_;
    QProcess process_;
};
