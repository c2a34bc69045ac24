/*
 * Keeps the longest gap between turns of a 1 ms timer, counting the gap still open at Stop().
 */
#include "bench/StallMeter.h"

#include <algorithm>

StallMeter::StallMeter()
{
    turns_.setTimerType(Qt::PreciseTimer);
    turns_.setInterval(1);
    connect(&turns_, &QTimer::timeout, this, &StallMeter::Turn);
}

void StallMeter::Start()
{
    longest_ = 0;
    // Zero is the clock's start, so the first gap runs from Start().
    lastTurn_ = 0;
    clock_.start();
    turns_.start();
}

void StallMeter::Stop()
{
    Turn();
    turns_.stop();
}

void StallMeter::Turn()
{
    const qint64 now = clock_.nsecsElapsed();
    longest_ = std::max(longest_, now - lastTurn_);
    lastTurn_ = now;
}
