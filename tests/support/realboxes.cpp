/*
 * Answers message boxes while their own modal loops hold up the test. A 10 ms timer calls Look,
 * which notes a newly visible box in handling_ and queues Answer for it, so each box is answered
 * once. If a modal loop goes on without a new box for limitMs_, Look records a failure and rejects
 * the open dialogs.
 */
#include "support/realboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <algorithm>

#include "platform/modal.h"

namespace {

platform::MsgStyle StyleOf(const QMessageBox* box)
{
    switch (box->icon()) {
        case QMessageBox::Critical:
            return platform::kStop;
        case QMessageBox::Warning:
            return platform::kExclamation;
        default:
            return platform::kInformation;
    }
}

}  // namespace

RealBoxes::RealBoxes(int limitMs) : limitMs_(limitMs)
{
    // A timer fires inside a modal loop too: this one finds each box as it opens.
    watcher_.setInterval(10);
    QObject::connect(&watcher_, &QTimer::timeout, [this] { Look(); });
    watcher_.start();
}

RealBoxes::~RealBoxes()
{
    watcher_.stop();
}

void RealBoxes::Look()
{
    // A deleted box leaves a null pointer behind, which is dropped here.
    std::erase_if(handling_, [](const QPointer<QMessageBox>& box) { return box.isNull(); });
    QMessageBox* open = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (box && box->isVisible() &&
            std::find(handling_.begin(), handling_.end(), box) == handling_.end())
            open = box;
    }
    if (open) {
        unanswered_.invalidate();
        handling_.push_back(open);
        // Answered from a call of its own, so that a box opened meanwhile is found by the next
        // look of this timer.
        QTimer::singleShot(0, open, [this, open] { Answer(open); });
        return;
    }
    if (!platform::InModalLoop()) {
        unanswered_.invalidate();
        return;
    }
    // The clock starts at the first look that finds no new box. A box already in handling_ does
    // not stop it, so `during` has to finish within the limit too.
    if (!unanswered_.isValid()) unanswered_.start();
    if (unanswered_.elapsed() < limitMs_) return;
    failure = QStringLiteral("a modal loop ran %1 ms with no box to answer").arg(limitMs_);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
    }
}

void RealBoxes::Answer(QMessageBox* box)
{
    // `during` may close or delete the box; it is then in seen already but gets no answer.
    const QPointer<QMessageBox> alive = box;
    seen.push_back({StyleOf(box), box->windowTitle(), box->text()});
    if (during) during(box);
    if (!alive || !alive->isVisible()) return;
    if (answer)
        answer(alive);
    else
        alive->button(QMessageBox::Ok)->click();
}
