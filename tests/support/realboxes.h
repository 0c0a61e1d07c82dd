#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/services.h"
#include "support/doubles.h"

// Real message boxes: each runs its own modal loop, as in the program. The beep is counted and
// End recorded instead of leaving the test's own event loop.
class LiveServices : public platform::QtServices {
public:
    void Beep() override { ++beeps; }
    void End() override { ended = true; }
    int beeps = 0;
    bool ended = false;
};

// Answers real message boxes from inside their modal loops. For each box that opens, `during`
// runs while the box is up (it may act on other windows, wait for timers or open further
// boxes), then the box is answered. A modal loop with no box to answer
// (a box that never showed) is ended after `limitMs`, and the test fails at once instead of
// waiting in exec().
class RealBoxes {
public:
    explicit RealBoxes(int limitMs = 5000);
    ~RealBoxes();

    std::function<void(QMessageBox*)> during;
    // How the box is answered once `during` is done; by default its OK button.
    std::function<void(QMessageBox*)> answer;
    // (style, title, text) of every box answered, in order.
    std::vector<platform::RecordedBox> seen;
    // Empty unless a loop had to be ended.
    QString failure;

private:
    void Look();
    void Answer(QMessageBox* box);

    QTimer watcher_;
    QElapsedTimer unanswered_;
    int limitMs_;
    std::vector<QPointer<QMessageBox>> handling_;
};
