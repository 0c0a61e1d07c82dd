#pragma once

#include <array>

#include "exercises/sentence/sentencedrill.h"
#include "frame/exercisewindow.h"

namespace platform {
class Picture;
class TextBox;
}  // namespace platform

// Exercises 4-6: one sentence a line, split into its editable start, the gap for the missing
// ending and the rest. The window switches among its three exercises in place.
class p03d4 : public ExerciseWindow, public SentenceDrill {
    Q_OBJECT
public:
    explicit p03d4(Host& program);

    void felir();
    void Change();
    void Enabl();
    void FillTails();
    void kulcslista();

    void Command1_Click();  // Start
    void Command2_Click();  // Next
    void Command8_Click();  // Solution
    void Plus_Click();
    void Text1_GotFocus();

protected:
    FrameLayout Frame() const override;
    Style FormStyle() const override;
    void CreateControls() override;
    void Load() override;
    void OnUnload() override;
    void OwnNumber(int n) override;
    void AfterHowTo() override;

private:
    struct Controls {
        QPushButton* start;                       // Command1
        QPushButton* solution;                    // Command8
        QPushButton* next;                        // Command2
        QPushButton* plus;                        // Plus
        platform::Label* heading;                 // Label2
        platform::Label* invitation;              // Label1, Plus's
        platform::MemoBox* log;                   // Text4, the solved sentences
        platform::TextBox* sentenceStart;         // Text2, which the learner may change too
        platform::TextBox* gap;                   // Text1, the missing ending
        platform::TextBox* rest;                  // Text3, read-only
        platform::Picture* places;                // Picture1, exercise 4's place pictures
        std::array<platform::Picture*, 3> hints;  // Image1, Image2, Image3: the person hints
    };

    // The drill's side.
    void SetEnabled(Part part, bool enabled) override;
    QString StartCaption() const override;
    void SetStartCaption(const QString& caption) override;
    int SelectedExercise() const override;
    void ShowFirst(std::uint32_t gapBack) override;
    void ShowItem() override;
    void ShowHint() override;
    void Clear(Box box) override;
    void ClearDescription() override;
    void Focus(Part part) override;
    void AppendLog(const QString& text) override;
    void ClearLog() override;
    void Beep() override;
    void Say(Message message) override;

    // Both boxes of the answer tell the sentence around the gap (none when empty), and Start
    // tells onStart (the focus may wait there).
    void DescribeSentence(const QString& said, const QString& onStart = {});

    // Every person hint hidden.
    void HideHints();

    platform::ControlSet<Controls> ui_{*this};
};
