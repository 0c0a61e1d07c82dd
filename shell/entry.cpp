#include "shell/entry.h"

#include <QPushButton>

#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/suffix/suffixitems.h"
#include "exercises/verbs/p03d8.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "shell/alap.h"
#include "shell/program.h"

namespace {

void Disable(platform::Form& form, const char* name)
{
    form.Ctl(QString::fromLatin1(name))->setEnabled(false);
}

// The main menu writes the suffix window's labels once more, with the values its own title
// routine has just written.
void SuffixLabels(platform::Form& target, int n)
{
    const suffix::Look& look = suffix::kLooks.at(static_cast<std::size_t>(n - 1));
    target.Ctl<QLabel>(QStringLiteral("Label7"))->setText(QString::fromUtf8(look.number));
    auto* label3 = target.Ctl<QLabel>(QStringLiteral("Label3"));
    label3->setText(QString::fromUtf8(look.pattern));
    platform::SetBackColor(label3, platform::Bgr(look.colour));
}

}  // namespace

void EnterExercise(Program& program, int n, platform::Form& source)
{
    const bool fromMenu = &source == static_cast<platform::Form*>(&program.Alap());
    if (n >= 1 && n <= 6) program.shared.ExerciseNo = n;
    switch (n) {
        case 1:
        case 2:
        case 3: {
            platform::Form& target = program.P03d1();
            target.Show();
            if (n == 1) Disable(target, "Command10");
            if (n == 2) Disable(target, "Command5");
            if (n == 3) {
                if (!fromMenu) platform::SetFocus(target.Ctl(QStringLiteral("Command13")));
                Disable(target, "Command13");
            }
            if (fromMenu) SuffixLabels(target, n);
            break;
        }
        case 4:
        case 5:
        case 6: {
            platform::Form& target = program.P03d4();
            target.Show();
            Disable(target, n == 4 ? "Command7" : n == 5 ? "Command11" : "Command12");
            break;
        }
        case 7: {
            platform::Form& target = program.P03d7();
            target.Show();
            Disable(target, "Command8");
            target.Ctl<QLabel>(QStringLiteral("Label7"))->setText(QStringLiteral("7."));
            target.Ctl<QLabel>(QStringLiteral("Label2"))
                ->setText(QStringLiteral("Write the numbers in words:"));
            break;
        }
        case 8:
            program.P03d8().Show();
            break;
        default:
            return;
    }
    source.Unload();
}
