#pragma once
// A stand-in for ExifTool that speaks its argument-file protocol ("-stay_open True -@ -"): one
// argument a line; at each "-executeN" it runs `onExecute` (shell code that sees the command's
// argument count in $count, its last argument in $last and the number of starts so far in
// $starts), then answers "{readyN}"; it ends on "-stay_open". Each start is recorded in
// <records>/starts, each command's arguments in <records>/run<N>, a NUL after each.
// `hang` in `onExecute` makes it silent for good, its process id recorded in <records>/hung.
#include <QFile>
#include <QString>

inline void WriteExifToolStandIn(const QString &path, const QString &records, const QString &onExecute = {})
{
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write(QStringLiteral("#!/bin/sh\n"
                                "echo started >> '%1/starts'\n"
                                "hang() { echo $$ >> '%1/hung'; exec sleep 60; }\n"
                                "starts=$(wc -l < '%1/starts')\n"
                                "n=$(ls '%1' | grep -c '^run')\n"
                                "count=0; last=''\n"
                                "while IFS= read -r line; do\n"
                                "  case \"$line\" in\n"
                                "    -stay_open) exit 0;;\n"
                                "    -execute*)\n"
                                "      %2\n"
                                "      echo \"{ready${line#-execute}}\"\n"
                                "      n=$((n+1)); count=0; last='';;\n"
                                "    *) printf '%s\\0' \"$line\" >> \"%1/run$n\"; count=$((count+1)); last=$line;;\n"
                                "  esac\n"
                                "done\n")
                     .arg(records, onExecute.isEmpty() ? QStringLiteral(":") : onExecute)
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}
