#pragma once
// Readable failure messages for Qt's texts, which GoogleTest would print as their bytes. Every
// test source sees this header first (tests/CMakeLists.txt), so each type has one printer in a
// whole test program.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << testing::PrintToString(text.toStdString()); }

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", " : " ") << testing::PrintToString(list[i].toStdString());
    *os << (list.isEmpty() ? "}" : " }");
}
