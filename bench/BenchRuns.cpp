/*
 * Waits for a batch's output by polling a folder while events keep running, and takes the median
 * of measured values.
 */
#include "bench/BenchRuns.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

bool RunEventsUntilWritten(const QString &folder, int count, int limitMs)
{
    QEventLoop loop;
    bool written = false;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (QDir(folder).entryList(QDir::Files).size() >= count) {
            written = true;
            loop.quit();
        }
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return written;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For 1, 2, 3 and 10 the middle pair gives (2 + 3) / 2 = 2.5; an odd count has a single middle
    // value.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
