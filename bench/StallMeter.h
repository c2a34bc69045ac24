#pragma once
// The longest time the thread's event loop goes without a turn, seen from outside whatever runs
// the loop: a precise 1 ms timer notes every turn, whether events run in the main loop, in a
// nested pump of a batch, in a modal loop or in a wait that lets events run.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class StallMeter : public QObject {
public:
    StallMeter();

    void Start();
    // Closes the last gap; the measure stays readable.
    void Stop();
    double LongestSeconds() const { return longest_ / 1e9; }

private:
    void Turn();

    QTimer turns_;
    QElapsedTimer clock_;
    qint64 lastTurn_ = 0, longest_ = 0;
};
