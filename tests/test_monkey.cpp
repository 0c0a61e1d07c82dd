// A long seeded run of random learner actions against the whole program: clicks, keys, pastes
// of hostile text, person picks and frame closes, with the program's promises checked after
// every action. MONKEY_SEED and MONKEY_ACTIONS choose the run; a failing seed reproduces.
// With real message boxes the monkey also acts while a box runs its modal loop: clicks and
// keys aimed at other windows, frame closes, waits that let timers fire, and only then an
// answer to the box.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTextEdit>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "exercises/numbers/numberitems.h"
#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/sentence/sentenceitems.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/suffix/suffixitems.h"
#include "exercises/verbs/p03d8.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/modal.h"
#include "platform/services.h"
#include "shell/alap.h"
#include "shell/hatter.h"
#include "shell/program.h"
#include "shell/sobre.h"
#include "support/cputime.h"
#include "support/testapp.h"

namespace {

// The draw of the program under test follows the monkey's seed, so a run reproduces.
class SeededRandom : public platform::RandomSource {
public:
    // The whole sequence follows from this one value. The empty Randomize below matters as much: a
    // program that asks for a fresh start must not reseed, or two runs with the same seed would
    // part ways.
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    void Randomize() override {}
    // Yields values from 0 up to but not including 1.
    double Rnd() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

// Reads a decimal number from the environment. An unset, empty, non-numeric or overflowing value
// fails the conversion and gives the fallback, so a mistyped setting does not stop the run.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const std::uint64_t number = value.toULongLong(&ok);
    return ok ? number : fallback;
}

// Builds the complete set of entries the suffix log may hold, for Check to look them up. An answer
// is listed plain and with a star, since either form is a legal entry for the same item.
std::set<QString> SuffixLogEntries()
{
    std::set<QString> entries;
    auto add = [&](const auto& items) {
        for (const auto& item : items) {
            const QString answer = QString::fromUtf8(item.answer);
            entries.insert(answer);
            entries.insert(answer + "*");
        }
    };
    add(suffix::kEx1Items);
    add(suffix::kEx2Items);
    add(suffix::kEx3Items);
    return entries;
}

// Builds the legal lines of the sentence log by joining answer and tail as the log is expected to
// do.
std::set<QString> SentenceLogLines()
{
    std::set<QString> lines;
    for (const auto& item : sentence::kItems) {
        const QString answer = QString::fromUtf8(item.answer);
        const QString tail = QString::fromUtf8(item.tail);
        // A tail that opens with a full stop, question mark or comma follows the answer directly.
        // Another tail gets one blank between: "x" with ". y" gives "x. y", while "x" with "y"
        // gives "x y".
        const bool tight = tail.startsWith('.') || tail.startsWith('?') || tail.startsWith(',');
        lines.insert(tight ? answer + tail : answer + " " + tail);
    }
    return lines;
}

// As for the suffix log, but an entry here is answer, blank and tail, and the star comes after the
// tail.
std::set<QString> NumberLogEntries()
{
    std::set<QString> entries;
    for (const auto& item : numbers::kItems) {
        const QString entry = QString::fromUtf8(item.answer) + " " + QString::fromUtf8(item.tail);
        entries.insert(entry);
        entries.insert(entry + "*");
    }
    return entries;
}

// Running totals of one run, returned by value at its end. Steps taken inside a real message box
// count as actions too, so the total can exceed the number asked for.
struct Figures {
    std::uint64_t actions = 0;
    std::uint64_t programs = 0;
    std::uint64_t windowsVisited = 0;
    std::uint64_t boxes = 0;
    std::uint64_t checks = 0;
    std::uint64_t failures = 0;
    qint64 slowestMs = 0;
    QString slowestAction;
};

// Reports the action that hangs: a handler that never returns would leave the monkey no chance
// to say which action it was.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              // Polls ten times a second. Action number 0 means that nothing is being timed, so
              // pauses between actions cannot trip it.
              while (!stop_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  const std::uint64_t action = action_;
                  // The action number is read before its start time. Begin stores them in the
                  // opposite order, so a nonzero number seen here comes with a start time at least
                  // as recent as that action.
                  if (action && Now() - since_ > kHangMs) {
                      std::fprintf(stderr, "monkey: action %llu has not returned after %lld ms\n",
                                   static_cast<unsigned long long>(action),
                                   static_cast<long long>(kHangMs));
                      // A handler stuck on the main thread cannot be interrupted from here, so the
                      // process ends once the number has been printed.
                      std::abort();
                  }
              }
          })
    {
    }
    // The thread must be joined before its members go, since destroying a joinable std::thread
    // terminates the process. The join can take one sleep of about 100 ms.
    ~Watchdog()
    {
        stop_ = true;
        thread_.join();
    }
    void Begin(std::uint64_t action)
    {
        // The time goes first. Were the number stored first, the thread could pair the new action
        // with an old start time and report a hang that is not there.
        since_ = Now();
        action_ = action;
    }
    void End() { action_ = 0; }

private:
    // Milliseconds on the steady clock, so a change of the system time neither triggers nor hides
    // a hang. This is elapsed time, unlike the CPU time the stall limit uses, because a handler
    // that merely waits forever uses hardly any CPU.
    static std::int64_t Now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static constexpr std::int64_t kHangMs = 20000;
    std::atomic<std::uint64_t> action_{0};
    std::atomic<std::int64_t> since_{0};
    std::atomic<bool> stop_{false};
    // Declared last because members are initialised in this order: the thread starts running at
    // once and reads the three atomics above.
    std::thread thread_;
};

// Drives one program after another through random actions and checks its state after each. All
// choices come from engine_ through Pick, so adding, removing or reordering a draw changes what an
// old seed does. The first failure stops the run.
class Monkey {
public:
    // One caller, with each value named as it is read from the environment.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    Monkey(std::uint64_t seed, std::uint64_t stallMs, bool realBoxes)
        : seed_(seed),
          stallMs_(stallMs),
          realBoxes_(realBoxes),
          engine_(seed),
          draw_(seed ^ 0x5DEECE66Dull)
    {
        // Counts the boxes of the recording services. Real boxes do not come this way;
        // ActWhileOpen counts those.
        sys_.onBox = [this](const platform::RecordedBox&) { ++figures_.boxes; };
        if (realBoxes_) {
            // Each box is found as it opens, from inside its modal loop.
            boxes_.emplace();
            // These callbacks capture this and run nested inside an action of Run, so Act can be
            // entered, a box opened, and Record and Check called several times before Act returns.
            boxes_->during = [this](QMessageBox* box) { ActWhileOpen(box); };
            boxes_->answer = [this](QMessageBox* box) { Answer(box); };
        }
    }

    // Performs the requested number of top-level actions, starting a new program whenever the last
    // one is gone. Only the first start may sit through the splash with its real timer; later ones
    // skip the wait.
    Figures Run(std::uint64_t actions)
    {
        StartProgram(true);
        for (std::uint64_t i = 0; i < actions && figures_.failures == 0; ++i) {
            if (ProgramGone()) StartProgram(false);
            // Falls on loop steps 199, 399 and so on. The wait lies before Begin and before the
            // CPU measurement, so it counts neither as a hang nor as a stall.
            if (i % 200 == 199) QTest::qWait(kAccessKeyWaitMs);
            // The added 1 keeps the first action from being number 0, which the watchdog takes as
            // idle.
            watchdog_.Begin(figures_.actions + 1);
            const std::int64_t cpuStart = ThreadCpuMs();
            const std::int64_t inBoxesStart = inBoxesMs_;
            const QString action = Act();
            // Still within the measured stretch, so work that a handler posts for later is charged
            // to the action that caused it.
            Settle();
            watchdog_.End();
            // The handlers' own time: CPU time of this thread, so that other programs busy on
            // a small machine do not count as a stall. What the monkey did inside a box is
            // timed on its own.
            const qint64 ms = ThreadCpuMs() - cpuStart - (inBoxesMs_ - inBoxesStart);
            Record(action, ms);
            Check(action);
            if (figures_.actions % 20000 == 0) Progress();
        }
        // After a failure the program's state is in doubt, and the clean ending would only add
        // follow-up errors to the report.
        if (figures_.failures == 0) EndCleanly();
        // Problems noted by the box helper surface here, after the loop, so they are reported even
        // when the program's own checks passed.
        if (boxes_ && !boxes_->failure.isEmpty()) Fail(boxes_->failure, QStringLiteral("a box"));
        return figures_;
    }

    QStringList failures;

private:
    // Books one finished action, whether from Run or from inside a box. It must come before Check,
    // so that a failure message carries this action's number and lists it among the recent ones.
    void Record(const QString& action, qint64 ms)
    {
        ++figures_.actions;
        recent_.push_back(action);
        // Keeps the last 12 actions, enough to show in a failure what led up to it.
        if (recent_.size() > 12) recent_.removeFirst();
        if (ms > figures_.slowestMs) {
            figures_.slowestMs = ms;
            figures_.slowestAction = action;
        }
        // The limit itself still passes: with a limit of 100 ms, 100 is accepted and 101 fails.
        if (ms > qint64(stallMs_)) Fail(QStringLiteral("stalled %1 ms").arg(ms), action);
    }

    platform::Services& Services()
    {
        return realBoxes_ ? static_cast<platform::Services&>(live_)
                          : static_cast<platform::Services&>(sys_);
    }
    // Reads the flag of the services the program was given. The other object's flag stays false,
    // so asking the wrong one would hide the end of the program.
    bool Ended() const { return realBoxes_ ? live_.ended : sys_.ended; }

    // Acts a few times while the box is up; the box is then answered as a learner may.
    void ActWhileOpen(QMessageBox* box)
    {
        // A step may close or delete the box. The guarded pointer then turns null and the loop
        // ends instead of touching a dead object.
        const QPointer<QMessageBox> alive = box;
        ++figures_.boxes;
        // Between 0 and 4 steps, so some boxes are answered at once.
        const int steps = Pick(5);
        for (int i = 0; i < steps && alive && alive->isVisible() && figures_.failures == 0; ++i) {
            const std::int64_t cpuStart = ThreadCpuMs();
            const std::int64_t inBoxesStart = inBoxesMs_;
            // This step can open another box, whose own steps run through this same method before
            // the call returns.
            const QString action = QStringLiteral("[in a box] ") + ActInBox(box);
            // The step's own time, without what was done in a box it opened; the action that
            // opened this box is timed without it.
            const qint64 ms = ThreadCpuMs() - cpuStart - (inBoxesMs_ - inBoxesStart);
            Record(action, ms);
            // Adds the step's net time, so nested boxes are not counted twice. If a step takes 50
            // ms of which 30 were spent on steps in an inner box, the inner ones have added 30 and
            // this one adds 20. The outer action then subtracts exactly 50.
            inBoxesMs_ += ms;
            Check(action);
        }
    }

    // Chooses one step: 20 in 100 wait, 10 type a letter into the box, 35 click in a window, 25
    // press a key there and 10 close a window. With no window open it waits.
    QString ActInBox(QMessageBox* box)
    {
        std::vector<platform::Form*> open = OpenForms();
        const int kind = Pick(100);
        if (kind < 20 || open.empty()) {
            // Time passes: the splash and picture timers fall due behind the box.
            const int ms = Pick(120);
            // Runs the event loop for up to 119 ms, so due timers fire within the box's modal
            // loop. A plain sleep would hold them back.
            QTest::qWait(ms);
            return QStringLiteral("wait %1 ms").arg(ms);
        }
        if (kind < 30) {
            QTest::keyClick(box, char('a' + Pick(26)));
            return QStringLiteral("key to the box");
        }
        // Input aimed straight at another window, as a click or key already on its way when
        // the box opened would be.
        platform::Form& form = *OneOf(open);
        if (kind < 65) return ClickButton(form);
        if (kind < 90) return PressKey(form);
        // The list includes the background window, so that one can be closed behind the box as
        // well.
        form.Window()->close();
        return form.Name() + QStringLiteral(": closed from its frame");
    }

    void Answer(QMessageBox* box)
    {
        // Four ways out, equally likely: the OK button, Enter, Escape and the frame. Each has to
        // let the modal loop return, or the action that opened the box would hang until the
        // watchdog ends the run.
        switch (Pick(4)) {
            case 0:
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case 2:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            default:
                box->close();
                break;
        }
    }

    void Progress()
    {
        qInfo("... %llu actions, %llu programs, %llu checks, slowest %lld ms so far",
              static_cast<unsigned long long>(figures_.actions),
              static_cast<unsigned long long>(figures_.programs),
              static_cast<unsigned long long>(figures_.checks),
              static_cast<long long>(figures_.slowestMs));
    }

    // Brings the program to rest before it is checked. Plain event processing does not carry out
    // deletions requested at the same loop level, so they are sent explicitly: first those already
    // pending, then those the processed events asked for.
    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A number from 0 to n - 1. The caller must pass at least 1, because an empty range is
    // undefined for the distribution. The standard leaves the distribution's algorithm open, so a
    // seed is sure to repeat only with the same standard library.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    // Chance(30) is true for the draws 0 to 29. It takes a draw from the engine even when the
    // answer is then ignored.
    bool Chance(int percent) { return Pick(100) < percent; }
    // An element of a non-empty list, drawn through Pick, so a seed takes the same path.
    template <class T>
    T& OneOf(std::vector<T>& list)
    {
        return list[std::size_t(Pick(int(list.size())))];
    }

    // Replaces the current program, if there is one, and brings the new one past its splash,
    // except when the monkey is to work during the splash.
    void StartProgram(bool realSplash)
    {
        if (program_) {
            // Destroyed and settled before the next is built. A plain assignment would construct
            // the new program first, and two would exist at once.
            program_.reset();
            Settle();
        }
        // The services outlive the single program, so the end of the previous one has to be
        // forgotten; otherwise ProgramGone would report the new program as over immediately.
        sys_.ended = false;
        live_.ended = false;
        program_ = std::make_unique<Program>(Services(), draw_);
        // Forgets the old program's windows, so those of the new one count as visited again.
        wasLoaded_.clear();
        ++figures_.programs;
        program_->Start();
        // Counts what Start has loaded before the splash gives way; the second call below picks up
        // what follows it.
        CountLoads();
        // With real boxes the monkey often works during the splash itself: its timer then
        // falls due whatever the monkey is doing.
        if (realBoxes_ && Chance(25)) return;
        if (realSplash) {
            // Once with the real timers, as a learner sees it start.
            QElapsedTimer clock;
            clock.start();
            while (!program_->Alap().IsLoaded() && clock.elapsed() < 5000) QTest::qWait(10);
        } else {
            // Calls the timer's handler directly, which saves the splash delay on each restart.
            program_->Sobre().Timer1_Timer();
        }
        Settle();
        CountLoads();
    }

    // The program's windows: the splash, the main menu and the exercise windows of its table,
    // and with `background` the background window last.
    std::vector<platform::Form*> Forms(bool background) const
    {
        std::vector<platform::Form*> forms{&program_->Sobre(), &program_->Alap()};
        for (ExerciseWindow* window : program_->ExerciseWindows()) forms.push_back(window);
        if (background) forms.push_back(&program_->Hatter());
        return forms;
    }

    // Goes by loaded, not visible: a program whose windows are merely hidden is still running and
    // is not replaced.
    bool ProgramGone()
    {
        if (Ended()) return true;
        for (platform::Form* form : Forms(false)) {
            if (form->IsLoaded()) return false;
        }
        return true;  // only the background window, or nothing, is left
    }

    // The windows input can be aimed at, including the background window when it is visible.
    std::vector<platform::Form*> OpenForms()
    {
        std::vector<platform::Form*> open;
        for (platform::Form* form : Forms(true)) {
            if (form->IsVisible()) open.push_back(form);
        }
        return open;
    }

    // Counts a window each time it goes from not loaded to loaded between two calls. One that
    // opens and closes again within the same action leaves no trace here.
    void CountLoads()
    {
        for (platform::Form* form : Forms(false)) {
            const bool loaded = form->IsLoaded();
            // The first lookup of a name creates the entry as false, so a window found loaded then
            // counts as a visit.
            bool& was = wasLoaded_[form->Name()];
            if (loaded && !was) ++figures_.windowsVisited;
            was = loaded;
        }
    }

    // Makes text for pasting: stray combining marks, right-to-left scripts, surrogate pairs,
    // control characters, line breaks and format signs, mixed with ordinary characters and real
    // answers.
    QString RandomText()
    {
        static const char16_t* const pieces[] = {
            u"á",        u"ő",      u"ű",      u"Ő",      u"o\u030B",  u"e\u0301",    u"\u0301",
            u"\u200F",   u"שלום",   u"مرحبا",  u"😀",      u"👍🏽", u"\t",         u"\r\n",
            u"\n",       u"\u0000", u"\u0007", u"\uFFFF", u"\uFEFF",   u"          ", u"a hármas",
            u"szobában", u"[;0'",   u"&",      u"%1",     u"\\"};
        // One text in ten may be up to 10000 characters long; the rest stay below 40.
        const int target = Chance(10) ? Pick(10001) : Pick(40);
        QString text;
        // Long runs of blanks alone, aimed at code that collapses blanks.
        if (Chance(10)) return QString(target, u' ');
        while (text.size() < target) {
            // Codes 0x20 to 0x7F, which takes in the delete character as well as the printable
            // ones.
            if (Chance(30))
                text += QChar(char16_t(0x20 + Pick(0x60)));
            else
                text += QString::fromUtf16(pieces[Pick(std::size(pieces))]);
        }
        // The last piece may overshoot, so the text is cut: 3 characters plus ten blanks with a
        // target of 5 leaves 5. The cut can split a surrogate pair, leaving half a character to
        // paste.
        return text.left(std::max(target, 1));
    }

    // Finds where a key for this window would land: the application's focus if it lies in this
    // window, else the child the window remembers, else the window itself. The result is therefore
    // not null for a valid window.
    static QWidget* FocusIn(QWidget* window)
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == window) return focus;
        return window->focusWidget() ? window->focusWidget() : window;
    }

    // One learner action on one window: 35 in 100 click, 7 use a menu, 43 press a key, 7 paste, 5
    // pick a person and 3 close the frame. The helpers fall back on another action when the window
    // lacks what they need.
    QString Act()
    {
        std::vector<platform::Form*> open = OpenForms();
        if (open.empty()) return QStringLiteral("nothing open");
        // The learner works mostly in the window on top: prefer the non-background ones.
        std::vector<platform::Form*> front;
        for (platform::Form* f : open)
            if (f->Name() != "hatter") front.push_back(f);
        // Picks among the foreground windows in 97 cases of 100 when there are any, otherwise
        // among all open ones.
        platform::Form* form = !front.empty() && !Chance(3) ? OneOf(front) : OneOf(open);
        QMainWindow* window = form->Window();
        window->activateWindow();
        const int kind = Pick(100);
        if (kind < 35) return ClickButton(*form);
        if (kind < 42) return TriggerMenu(*form);
        if (kind < 85) return PressKey(*form);
        if (kind < 92) return Paste(*form);
        if (kind < 97) return PickPerson(*form);
        // Closing the main menu is made rarer still: four of five such closes become clicks, so
        // programs live long enough to reach the exercises.
        if (form->Name() == "alap" && !Chance(20)) return ClickButton(*form);
        window->close();
        return form->Name() + QStringLiteral(": closed from its frame");
    }

    // Clicks a random visible, enabled button or clickable picture of the form. Disabled buttons
    // are left out, so an action is not spent on a click without effect.
    QString ClickButton(platform::Form& form)
    {
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* b : form.Window()->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !b->isEnabled()) continue;
            // End ends the whole program: the monkey keeps it for the end of the run.
            if (form.Name() == "alap" && b->objectName() == "Command1") continue;
            buttons.push_back(b);
        }
        std::vector<platform::Picture*> pictures;
        for (platform::Picture* p : form.Window()->findChildren<platform::Picture*>()) {
            // A picture is a target only while it has a click handler.
            if (p->isVisible() && p->clicked) pictures.push_back(p);
        }
        const int targets = int(buttons.size() + pictures.size());
        if (targets == 0) return form.Name() + QStringLiteral(": no button");
        // One index runs over both lists. With 3 buttons and 2 pictures, the draw 4 means the
        // second picture, 4 - 3 = 1.
        const auto pick = std::size_t(Pick(targets));
        QWidget* target = pick < buttons.size()
                              ? static_cast<QWidget*>(buttons[pick])
                              : static_cast<QWidget*>(pictures[pick - buttons.size()]);
        // The description is put together before the click, since the click may close the window
        // and take the target with it.
        QString what = form.Name() + ": click " + target->objectName();
        QTest::mouseClick(target, Qt::LeftButton);
        return what;
    }

    QString TriggerMenu(platform::Form& form)
    {
        std::vector<QAction*> actions;
        for (QAction* a : form.Window()->findChildren<QAction*>()) {
            // Entries that open a submenu do nothing by themselves, and unnamed ones could not be
            // told apart in a failure report.
            if (a->isEnabled() && !a->menu() && !a->objectName().isEmpty()) actions.push_back(a);
        }
        if (actions.empty()) return ClickButton(form);
        QAction* action = OneOf(actions);
        action->trigger();
        return form.Name() + ": menu " + action->objectName();
    }

    // Sends one key to the focused widget of the form: 55 in 100 are characters, 15 Enter, 10 Tab,
    // 5 Shift+Tab, 3 Escape, 4 Backspace and 8 Alt with a letter or digit.
    QString PressKey(platform::Form& form)
    {
        QWidget* target = FocusIn(form.Window());
        const QString who = form.Name() + ": key to " + target->objectName() + " ";
        // Typing may alter the sentence log itself, whose box has this name. The flag goes up
        // before the key, and Check then stops comparing the log's lines with the item table.
        if (target->objectName() == "Text4") logTouched_ = true;
        const int kind = Pick(100);
        if (kind < 55) {
            static const QString keys = QStringLiteral(
                "';`=0[]-\\\":~+){}_|abcdefghijklmnopqrstuvwxyz ABCXYZ123456789.,?!");
            const QChar c = keys[Pick(int(keys.size()))];
            QTest::keyClick(target, c.toLatin1());
            return who + c;
        }
        if (kind < 70) {
            QTest::keyClick(target, Qt::Key_Return);
            return who + "Enter";
        }
        if (kind < 80) {
            QTest::keyClick(target, Qt::Key_Tab);
            return who + "Tab";
        }
        if (kind < 85) {
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            return who + "Shift+Tab";
        }
        if (kind < 88) {
            QTest::keyClick(target, Qt::Key_Escape);
            return who + "Escape";
        }
        if (kind < 92) {
            QTest::keyClick(target, Qt::Key_Backspace);
            return who + "Backspace";
        }
        static const char access[] = "12345678sonpcrueathoxa";
        // The size of the array includes its closing zero, which the subtraction keeps out of the
        // draw.
        const char c = access[Pick(int(sizeof(access) - 1))];
        // The access key clicks its button after a short press animation, while the
        // monkey goes on; every so often it pauses so pending clicks land.
        QTest::keyClick(target, c, Qt::AltModifier);
        return who + "Alt+" + QChar(c);
    }

    // Pastes random text through the clipboard and Ctrl+V, the route a learner's paste takes, so
    // whatever guards the input is exercised. Read-only boxes are not filtered out.
    QString Paste(platform::Form& form)
    {
        std::vector<QWidget*> boxes;
        for (QWidget* w : form.Window()->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled()) continue;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)) boxes.push_back(w);
        }
        if (boxes.empty()) return PressKey(form);
        QWidget* box = OneOf(boxes);
        // As with typed keys, the learner's own text in the log must not be judged as the
        // program's.
        if (box->objectName() == "Text4") logTouched_ = true;
        const QString text = RandomText();
        QApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return form.Name() + QStringLiteral(": paste %1 characters into ").arg(text.size()) +
               box->objectName();
    }

    QString PickPerson(platform::Form& form)
    {
        auto* combo = form.Window()->findChild<QComboBox*>();
        if (!combo || !combo->isVisible()) return PressKey(form);
        // Must come before Pick, which cannot draw from zero entries.
        if (combo->count() == 0) return form.Name() + ": empty chooser";
        const int index = Pick(combo->count());
        combo->setCurrentIndex(index);
        // Setting the index from code does not emit this signal, which Qt sends for a choice by
        // the user, so it is emitted by hand.
        emit combo->activated(index);
        return form.Name() + ": pick " + combo->itemText(index);
    }

    void Fail(const QString& what, const QString& action)
    {
        ++figures_.failures;
        // The numbers go in first. The three texts are then filled in by one call, which does not
        // search inserted text for placeholders, so a "%1" quoted from a log stays as it is.
        failures << QStringLiteral("seed %1, action %2 (%3): %4\n  after: %5")
                        .arg(seed_)
                        .arg(figures_.actions)
                        .arg(action, what, recent_.join(QStringLiteral("\n         ")));
    }

    // Counts the check whether it holds or not, and does not return early from the caller: one
    // broken state can yield several failures.
    void Expect(bool ok, const QString& what, const QString& action)
    {
        ++figures_.checks;
        if (!ok) Fail(what, action);
    }

    // Splits a log in which each entry is followed by a separator. "a; b; " splits into a, b and
    // an empty string, and that last one is dropped; an empty log gives no entries. An empty entry
    // in the middle stays and fails the lookup.
    static QStringList Entries(const QString& log)
    {
        QStringList entries = log.split(QStringLiteral("; "));
        if (!entries.isEmpty() && entries.last().isEmpty()) entries.removeLast();
        return entries;
    }

    // The promises that hold at every moment, also while a box is open. Only state is read here,
    // so checking does not alter the course of a run.
    void Check(const QString& action)
    {
        CountLoads();
        Program& p = *program_;
        int exercises = 0;
        for (ExerciseWindow* window : p.ExerciseWindows())
            if (window->IsLoaded()) ++exercises;
        QString loaded;
        for (platform::Form* form : Forms(false))
            if (form->IsLoaded()) loaded += QLatin1Char(' ') + form->Name();
        Expect(exercises <= 1, "more than one exercise window loaded:" + loaded, action);
        Expect(!(exercises == 1 && p.Alap().IsLoaded()),
               "exercise window beside the main menu:" + loaded, action);

        p03d1& suffix = p.P03d1();
        // A target of 0 means that no run has set one yet, so there is nothing to compare.
        Expect(suffix.TargetCount == 0 || suffix.DoneCount <= suffix.TargetCount,
               QStringLiteral("suffix DoneCount %1 above %2")
                   .arg(suffix.DoneCount)
                   .arg(suffix.TargetCount),
               action);
        if (suffix.IsLoaded()) {
            // Built at the first use and kept, as the item table does not change and this runs
            // after every action.
            static const std::set<QString> valid = SuffixLogEntries();
            const QString log = suffix.Ctl<platform::MemoBox>("Text3")->Text();
            for (const QString& e : Entries(log))
                Expect(valid.count(e) > 0, "suffix log holds " + e.left(40), action);
        }

        p03d4& sentence = p.P03d4();
        // The number of sentences in each range, indexed by RangeCode. Code 0 has no range, and
        // its entry just keeps the index direct: code 2 allows at most 20 drawn. The table has to
        // be kept in step with the exercise's ranges.
        static const int sizes[] = {0, 36, 20, 25, 12, 7, 7};
        Expect(sentence.RangeCode >= 0 && sentence.RangeCode <= 6, "RangeCode out of range",
               action);
        if (sentence.RangeCode >= 1 && sentence.RangeCode <= 6)
            Expect(sentence.DrawnCount <= sizes[sentence.RangeCode],
                   QStringLiteral("DrawnCount %1 above the range").arg(sentence.DrawnCount),
                   action);
        if (sentence.IsLoaded()) {
            auto* logBox = sentence.Ctl<platform::MemoBox>("Text4");
            const QString log = logBox->Text();
            // An empty log holds nothing of the learner's any more, so its lines can be checked
            // again from here on.
            if (log.isEmpty()) logTouched_ = false;
            if (!logTouched_) {
                static const std::set<QString> valid = SentenceLogLines();
                for (const QString& line : log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                    Expect(valid.count(line) > 0, "sentence log holds " + line.left(40), action);
            }
        } else {
            // Closing the window ends the exemption, so the next opening starts with its log under
            // check.
            logTouched_ = false;
        }

        p03d7& numbers = p.P03d7();
        Expect(numbers.TargetCount == 0 || numbers.DoneCount <= numbers.TargetCount,
               QStringLiteral("numbers DoneCount %1 above %2")
                   .arg(numbers.DoneCount)
                   .arg(numbers.TargetCount),
               action);
        if (numbers.IsLoaded()) {
            static const std::set<QString> valid = NumberLogEntries();
            const QString log = numbers.Ctl<platform::MemoBox>("Text3")->Text();
            for (const QString& e : Entries(log))
                Expect(valid.count(e) > 0, "numbers log holds " + e.left(40), action);
        }

        p03d8& verbs = p.P03d8();
        Expect(verbs.DoneCount >= 0 && verbs.DoneCount <= 10,
               QStringLiteral("verbs DoneCount %1").arg(verbs.DoneCount), action);
    }

    // Ends the run as a learner would, by the End button that ClickButton avoids. It works from
    // whatever state the last action left.
    void EndCleanly()
    {
        if (ProgramGone()) StartProgram(false);
        // An exercise and the main menu must not be loaded together, so the exercise is left by
        // its own button first.
        if (platform::Form* exercise = program_->LoadedExercise()) {
            QTest::mouseClick(exercise->Ctl<QAbstractButton>("Command3"), Qt::LeftButton);
            Settle();
        }
        // The menu may be missing when the run stopped during the splash; the End button is on it.
        if (!program_->Alap().IsLoaded()) {
            program_->Alap().Show();
            Settle();
        }
        program_->Sobre().Unload();
        QTest::mouseClick(program_->Alap().Ctl<QAbstractButton>("Command1"), Qt::LeftButton);
        Settle();
        Expect(Ended(), "End did not end the program", "End");
        // The background window does not keep ProgramGone from returning true, so a leftover one
        // would go unnoticed without this check.
        Expect(!program_->Hatter().IsLoaded(), "End left the background window", "End");
        program_.reset();
        Settle();
    }

    std::uint64_t seed_;
    std::uint64_t stallMs_;
    bool realBoxes_;
    Watchdog watchdog_;
    std::mt19937_64 engine_;
    // Seeded with an altered value in the constructor. With the plain seed, the program's draws
    // and the monkey's choices would come from the same sequence of numbers.
    SeededRandom draw_;
    // Both services and the draw are declared before program_, which holds on to them and must be
    // destroyed first.
    platform::RecordingServices sys_;
    LiveServices live_;
    std::optional<RealBoxes> boxes_;
    // The time of all steps taken inside boxes so far. It only grows, and callers use the
    // difference between two readings.
    std::int64_t inBoxesMs_ = 0;
    std::unique_ptr<Program> program_;
    std::map<QString, bool> wasLoaded_;
    QStringList recent_;
    // True once the learner may have written in the sentence log; its content then proves nothing
    // about the program.
    bool logTouched_ = false;
    static constexpr int kAccessKeyWaitMs = 120;
    Figures figures_;
};

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    // Boxes are only recorded here, so actions are quick and there can be many more of them than
    // in the run with real boxes, which waits inside modal loops.
    void randomLearner() { Run(false, 20000); }
    void randomLearnerWithRealBoxes() { Run(true, 3000); }

private:
    void Run(bool realBoxes, std::uint64_t defaultActions);
};

void MonkeyTest::Run(bool realBoxes, std::uint64_t defaultActions)
{
    // Two draws fill the high and low halves of the 64-bit seed. The seed is printed below before
    // the run starts, so it is known even if the process aborts.
    const std::uint64_t seed = EnvNumber(
        "MONKEY_SEED", std::random_device{}() ^ (std::uint64_t(std::random_device{}()) << 32));
    const std::uint64_t actions = EnvNumber("MONKEY_ACTIONS", defaultActions);
    // The longest CPU time, in milliseconds, that an action may take. It can be raised for slow or
    // instrumented builds.
    const std::uint64_t stallMs = EnvNumber("MONKEY_STALL_MS", 100);
    qInfo("monkey seed %llu, %llu actions%s (MONKEY_SEED=%llu reproduces)",
          static_cast<unsigned long long>(seed), static_cast<unsigned long long>(actions),
          realBoxes ? ", real boxes" : "", static_cast<unsigned long long>(seed));
    QuietOffscreenWarnings();
    Monkey monkey(seed, stallMs, realBoxes);
    const Figures f = monkey.Run(actions);
    qInfo(
        "actions %llu, programs %llu, windows visited %llu, boxes %llu, checks %llu, "
        "failures %llu, slowest %lld ms (%s)",
        static_cast<unsigned long long>(f.actions), static_cast<unsigned long long>(f.programs),
        static_cast<unsigned long long>(f.windowsVisited), static_cast<unsigned long long>(f.boxes),
        static_cast<unsigned long long>(f.checks), static_cast<unsigned long long>(f.failures),
        static_cast<long long>(f.slowestMs), qPrintable(f.slowestAction));
    QVERIFY2(monkey.failures.isEmpty(), qPrintable(monkey.failures.join('\n')));
}

int main(int argc, char** argv)
{
    // The test framework stops a test function after five minutes; a long run needs longer.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        // One minute plus 50 ms per action: 20000 actions give 1,060,000 ms, a little under 18
        // minutes. It has to be set before qExec starts the tests, and a value already set by the
        // user wins.
        const std::uint64_t ms = 60000 + EnvNumber("MONKEY_ACTIONS", 20000) * 50;
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(qulonglong(ms)));
    }
    // The program's own application object: a handler abandoned with its window ends there.
    platform::Application app(argc, argv);
    MonkeyTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_monkey.moc"
