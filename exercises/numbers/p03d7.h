#pragma once

#include <QString>
#include <array>

#include "exercises/numbers/numberitems.h"
#include "frame/drillwindow.h"

// Exercise 7: a number in figures (on a grey plate when it names a thing) and the noun after
// it; the learner writes the number in words. A run ends when every item of the set has been
// answered right with no wrong attempt before it.
class p03d7 : public DrillWindow {
    Q_OBJECT
public:
    explicit p03d7(Host& program);

    // The drill's rules in this window.
    static const Drill::Rules kRules;

    void egylista();
    void ketlista();
    void harlista();
    void control();
    // Replaces the search text in the answer box by one blank until none is left.
    void sp(const QString& search);

    void Command1_Click();
    void Command2_Click();

    // Kept from one opening, like the drill's, to the next; Load refills them and resets only
    // DoneCount and CurIndex.
    std::array<QString, numbers::kCount> Prompts;
    std::array<QString, numbers::kCount> Answers;
    std::array<QString, numbers::kCount> Tails;

protected:
    FrameLayout Frame() const override;
    void CreateControls() override;
    void Load() override;
    // The opener writes the number and the instruction once more.
    void Entered(int n, bool fromMenu) override;

    std::span<QString> Pool() override { return Prompts; }
    void FillPool() override { egylista(); }
    // The standard set's last item, or the table's for the Plus set.
    int LastIndex() const override;
    void ShowItem(int index) override;
    void ClearItem() override;
    void ClearDescription() override { DescribeRow(false); }
    // The answer with its noun.
    QString LogEntry() const override;
    QString Answer() const override;

private:
    struct Controls {
        platform::Picture* plate;      // Image1, behind the figures of an item that names a thing
        platform::Label* figures;      // Label8
        platform::TextBox* noun;       // Text1, read-only
        platform::TextBox* answer;     // Text2, the number in words
        platform::Label* number;       // Label7, the exercise number
        platform::Label* instruction;  // Label2
    };

    // The figures as a screen reader should say them: the plate changes the answer.
    void NameFigures();
    // The answer box's description: the row of the item on show, or nothing.
    void DescribeRow(bool itemOnShow);

    platform::ControlSet<Controls> ui_{*this};
};
