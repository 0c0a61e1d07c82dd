/*
 * Opens the program's windows and checks their controls against tables: place, size, caption,
 * state, font, room for texts, stacking and weight of the captions. Each test is a pair of slots;
 * the one ending in _data writes the rows, and its partner runs once per row and reads them back
 * by column name. Each run builds its own TestApp, so a row does not depend on what an earlier row
 * clicked. In most tables the number n picks the way in: negative, zero, or the number of an
 * exercise. The helpers at the top only measure or open windows; apart from one failure message
 * collected in Clipped, the verdicts are given in the tests.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include "exercises/numbers/numberitems.h"
#include "exercises/sentence/sentenceitems.h"
#include "exercises/suffix/suffixitems.h"
#include "frame/exercisewindow.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "shell/alap.h"
#include "shell/sobre.h"
#include "support/testapp.h"

namespace {

// Every caption, label and one-line box text of the window shown whole in its fixed place.
QStringList Clipped(QWidget* window)
{
    // Misfits are gathered instead of stopping at the first, so one run names each control that is
    // too small. An empty list means that everything measured fits.
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the control would show if the window did. Controls hidden on
        // purpose are skipped, while the window itself need not be on the screen.
        if (!w->isVisibleTo(window)) continue;
        const QString id = window->objectName() + "." + w->objectName();
        const QFontMetrics metrics(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty()) continue;
            const QRect room = label->contentsRect();
            // With word wrap the text is broken at the label's width, so a text that is too long
            // shows up as extra height; without it the same text shows up as extra width. That is
            // why both are compared. The alignment moves the rectangle but only its size is used.
            const QRect needed = metrics.boundingRect(
                room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), text);
            if (needed.width() > room.width() || needed.height() > room.height())
                faults << id + QStringLiteral(": needs %1x%2, has %3x%4 for \"%5\"")
                                   .arg(needed.width())
                                   .arg(needed.height())
                                   .arg(room.width())
                                   .arg(room.height())
                                   .arg(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // The width must be taken from the plain caption: measuring the raw button text would
            // count an "&" as a letter and make the caption seem wider than it is drawn.
            const QString text = platform::PlainCaption(button->text());
            if (text.isEmpty()) continue;
            // Only the width is checked for buttons. An icon adds its own width and 4 pixels, and
            // 4 pixels of the button are kept free: a button 73 wide has 69 to give, so with a 16
            // pixel icon the caption may take 49.
            int needed = metrics.horizontalAdvance(text);
            if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
            if (needed > button->width() - 4)
                faults << id + QStringLiteral(": caption needs %1, has %2")
                                   .arg(needed)
                                   .arg(button->width());
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // Fixed texts must fit; what the learner types may scroll.
            if (!box->isReadOnly() && box->objectName().startsWith("Text1(")) continue;
            // Editable boxes with other names than Text1(...) do get here and are measured with
            // whatever they hold at the moment. The 8 pixels taken off are the same allowance that
            // everyItemFitsItsBox uses, so the two should change together.
            const int needed = metrics.horizontalAdvance(box->text());
            const int room = box->width() - 8;
            if (!box->text().isEmpty() && needed > room)
                faults << id + QStringLiteral(": text needs %1, has %2 for \"%3\"")
                                   .arg(needed)
                                   .arg(room)
                                   .arg(box->text());
        }
    }
    return faults;
}

// The darkness the control's caption adds to the control as it paints itself, in full-black
// pixels: the picture with its caption less the same picture without it.
double CaptionInk(QAbstractButton* button)
{
    // A white pixel adds 0 and a black one 255, and the division turns the sum into a count of
    // black pixels. Two mid-grey pixels of 128 add 127 each, 254 in all, or about one pixel of
    // ink, so smoothed edges count in part.
    const auto ink = [button] {
        const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) sum += 255 - qGray(image.pixel(x, y));
        return sum / 255;
    };
    const double withCaption = ink();
    const QString caption = button->text();
    // The second picture has the same frame, face and background, so these cancel out in the
    // subtraction and only the caption's strokes remain. The caption is put back before returning,
    // because callers measure the same button again. A caption lighter than its button would give
    // a negative result.
    button->setText(QString());
    const double without = ink();
    button->setText(caption);
    return withCaption - without;
}

// n: -1 the About window (from the main menu), 0 the main menu, else exercise n.
void OpenWindow(TestApp& t, int n)
{
    // The way in is always through the main menu, and for 0 it ends there. Exercise 4, for
    // example, is opened by a click on Button4, so the numbers must match the names of the menu's
    // buttons.
    t.OpenMainMenu();
    if (n < 0)
        t.program->Alap().mnuabout_Click();
    else if (n > 0)
        t.Click(QStringLiteral("alap"), QStringLiteral("Button%1").arg(n));
}

}  // namespace

// Qt Test finds the private slots by name and pairs X with X_data, so renaming one without the
// other leaves a test without its rows. The type in each QFETCH must be the one given to
// addColumn, or the run aborts.
class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void controlsStandWhereTheLayoutSays_data();
    void controlsStandWhereTheLayoutSays();
    void facesCarryHungarianLetters_data();
    void facesCarryHungarianLetters();
    void textsFitTheirPlaces_data();
    void textsFitTheirPlaces();
    void everyItemFitsItsBox_data();
    void everyItemFitsItsBox();
    void buttonsLieAboveWhatTheyMeet_data();
    void buttonsLieAboveWhatTheyMeet();
    void boldCaptionsDrawBold_data();
    void boldCaptionsDrawBold();
};

void LayoutTest::controlsStandWhereTheLayoutSays_data()
{
    QTest::addColumn<int>("n");  // -1 the About window, 0 the main menu, else the exercise
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("tw");  // an empty size: only the place is laid down
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("shown");
    // The last two fields default to true, so a row names them only when a control starts disabled
    // or hidden. A hidden control has to spell out both, as in "", true, false.
    struct Row {
        const char* name;
        QRect tw;
        const char* caption;
        bool enabled = true;
        bool shown = true;
    };
    // Values are streamed in the order of the columns above, and a change to one must be made in
    // the other. The window and control names make the tag, such as "p03d4 Command10", which can
    // be used to run that row alone. Captions go through fromUtf8 because they hold accented
    // letters.
    const auto add = [](int n, const char* window, std::initializer_list<Row> rows) {
        for (const Row& row : rows)
            QTest::addRow("%s %s", window, row.name)
                << n << QString::fromLatin1(window) << QString::fromLatin1(row.name) << row.tw
                << QString::fromUtf8(row.caption) << row.enabled << row.shown;
    };
    // The comparison is exact, so the leading blank and the double blank after "variant" are part
    // of the expected text and must not be tidied away.
    const char* invitation =
        " If you want to practise with an extended variant  of this exercise, click the "
        "\"Plus\" button:";
    const char* chart =
        " á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  ű ( \\ "
        ")";
    // clang-format off
    add(-1, "sobre", {
        {"Command1", {360, 2760, 855, 375}, "&OK"},
        {"SSPanel1", {120, 120, 5175, 3135}, ""},
        {"SSPanel2", {1200, 480, 2655, 495}, "P E L K O !"},
        {"Label1", {360, 1680, 3975, 255}, "On the basis of the book: Pelko Vandrelo!  "},
        {"Label6", {1920, 2760, 2775, 255}, "For more information click here:"},
        {"Image1", {4560, 120, 495, 495}, ""},
        {"Image2", {4680, 2640, 360, 360}, ""},
    });
    // Buttons and labels share rows 600 twips apart, from 1080 for Button1 to 5280 for Button8.
    // The labels' numbers do not follow the buttons': Label3 stands beside Button2 and Label6
    // beside Button5.
    add(0, "alap", {
        {"Panel3D1", {360, 120, 5295, 750}, "Choose an exercise and click the icon"},
        {"Button1", {360, 1080, 1095, 510}, "&1"},
        {"Button2", {360, 1680, 1095, 510}, "&2"},
        {"Button3", {360, 2280, 1095, 510}, "&3"},
        {"Button4", {360, 2880, 1095, 510}, "&4"},
        {"Button5", {360, 3480, 1095, 510}, "&5"},
        {"Button6", {360, 4080, 1095, 510}, "&6"},
        {"Button7", {360, 4680, 1095, 510}, "&7"},
        {"Button8", {360, 5280, 1095, 510}, "&8"},
        {"Label1", {1680, 1080, 0, 0}, "Put in the correct suffixes. (-ban-ben)"},
        {"Label3", {1680, 1680, 0, 0}, "Put in the correct suffixes. (-n/-on/-en/-ön)"},
        {"Label4", {1680, 2280, 4335, 495}, "Put in the correct suffixes. (-t/-ot/-at/-et/-öt)"},
        {"Label2", {1680, 2880, 0, 0}, "Put in the missing suffixes. (Hol?)"},
        {"Label6", {1680, 3480, 0, 0}, "Put in the missing suffixes. (direct object)"},
        {"Label5", {1680, 4080, 0, 0}, "Put in the missing suffixes. (verbs)"},
        {"Label7", {1680, 4680, 0, 0}, "Write the numbers in words."},
        {"Label8", {1680, 5280, 0, 0}, "Put in the  missing verbs."},
        {"Command1", {2280, 6000, 1215, 495}, "&End"},
    });
    // The states are those of a window just opened, before Start is clicked, hence the disabled
    // Solution and Next. Label5 ends at 3720 + 1095 = 4815 while Command9 begins at 4800; this
    // strip of 15 twips is the meeting "Label5/Command9" that buttonsLieAboveWhatTheyMeet expects.
    add(1, "p03d1", {
        {"Command1", {0, 0, 1095, 495}, "&Start"},
        {"Command4", {1080, 0, 1095, 495}, "S&olution", false},
        {"Command6", {8040, 0, 615, 495}, "3&a"},
        {"Label7", {120, 600, 375, 375}, "1."},
        {"Label2", {480, 600, 4095, 375}, "Put in the correct  suffixes:"},
        {"Text3", {240, 1080, 8655, 2535}, ""},
        {"Label3", {480, 3840, 2175, 495}, "-ban/-ben"},
        {"Text1", {3120, 3840, 2055, 495}, ""},
        {"Text2", {5160, 3840, 735, 495}, ""},
        {"Label5", {6120, 3720, 3015, 1095}, invitation},
        {"Command9", {7320, 4800, 735, 495}, "&Plus"},
        {"Command2", {3600, 4560, 1215, 495}, "&Next", false},
    });
    // Among the go-to buttons, the one for the exercise that is open is disabled, here "&4".
    // Label1 reaches to 2880 + 5055 = 7935 and Plus begins at 7920, which makes the meeting
    // "Label1/Plus" in the stacking test.
    add(4, "p03d4", {
        {"Command1", {0, 0, 1215, 495}, "&Start"},
        {"Command3", {1200, 0, 0, 0}, "Clos&e"},
        {"Command8", {2400, 0, 0, 0}, "Sol&ution", false},
        {"Label4", {5160, 120, 0, 0}, "Go to exercise:"},
        {"Command10", {7320, 0, 495, 495}, "&1"},
        {"Command5", {7800, 0, 495, 495}, "&2"},
        {"Command6", {8280, 0, 495, 495}, "&3"},
        {"Command7", {8760, 0, 495, 495}, "&4", false},
        {"Command11", {7320, 480, 495, 495}, "&5"},
        {"Command12", {7800, 480, 495, 495}, "&6"},
        {"Command13", {8280, 480, 495, 495}, "&7"},
        {"Command14", {8760, 480, 495, 495}, "&8"},
        {"Label2", {240, 600, 4215, 375}, "4. Put in the missing suffixes."},
        {"Text4", {240, 960, 8775, 2655}, ""},
        {"Text2", {240, 3720, 4215, 495}, ""},
        {"Text1", {4440, 3720, 855, 495}, ""},
        {"Text3", {5280, 3720, 3615, 495}, ""},
        {"Command2", {4320, 4320, 0, 0}, "&Next", false},
        {"Picture1", {525, 4320, 2130, 735}, ""},  // exercise 4's pictograms
        {"Image1", {2760, 4320, 510, 525}, "", true, false},
        {"Image2", {3240, 4320, 510, 525}, "", true, false},
        {"Image3", {3720, 4320, 510, 525}, "", true, false},
        {"Label1", {2880, 4920, 5055, 615}, "If you want to practise with an extended variant of "
                                            "the selected exercise, click the \"Plus\" button."},
        {"Plus", {7920, 4920, 975, 495}, "&Plus"},
    });
    // Label8 lies wholly inside the rectangle of Image1, which is hidden at first. The chart in
    // Label6 also starts hidden; it begins at 720, while Command11 ends at 735, so the two meet
    // once the chart is shown.
    add(7, "p03d7", {
        {"Command1", {0, 0, 1095, 495}, "&Start"},
        {"Command4", {1080, 0, 1095, 495}, "Sol&ution", false},
        {"Command3", {2160, 0, 1095, 495}, "Clos&e"},
        {"Command8", {8040, 480, 615, 495}, "&7", false},
        {"Label7", {120, 600, 375, 375}, "7."},
        {"Label2", {480, 600, 4095, 375}, "Write the numbers in words:"},
        {"Text3", {240, 1080, 8655, 2535}, ""},
        {"Label5", {6600, 3720, 2535, 1095}, invitation},
        {"Image1", {60, 3735, 945, 720}, "", true, false},
        {"Label8", {150, 3840, 750, 495}, ""},
        {"Text2", {1080, 3840, 3255, 495}, ""},
        {"Text1", {4320, 3840, 2175, 495}, ""},
        {"Command2", {3600, 4560, 1215, 495}, "&Next", false},
        {"Command9", {7320, 4800, 735, 495}, "&Plus"},
        {"Command11", {0, 5280, 735, 495}, "&Char"},
        {"Label6", {720, 5400, 8415, 375}, chart, true, false},
    });
    // Text2(...) holds the fixed pieces and Text1(...) the gaps, each numbered on its own through
    // the text. Within a row each box begins 15 twips before the last one ends: Text2(0) ends at
    // 120 + 855 = 975 and Text2(1) begins at 960. A change of one width therefore moves all the
    // boxes to its right.
    add(8, "p03d8", {
        {"Command1", {0, 0, 1095, 495}, "&Start"},
        {"Command4", {2160, 0, 1095, 495}, "Sol&ution", false},
        {"Command2", {3720, 4800, 1095, 495}, "&Next", false},
        {"Combo1", {3600, 600, 1455, 420}, "Ki?"},
        {"Label2(0)", {120, 600, 4455, 375}, "8.  Put in the missing verbs."},
        {"Label1", {360, 1080, 8415, 375}, "beszél, olvas, tanul, ül, (van)"},
        {"Command14", {8640, 480, 615, 495}, "&8", false},
        // The gap text, in five rows of 435.
        {"Text2(0)", {120, 1680, 855, 435}, "Ez"},
        {"Text2(1)", {960, 1680, 1215, 435}, "Albert"},
        {"Text1(0)", {2160, 1680, 1335, 435}, ""},
        {"Text2(2)", {3480, 1680, 1215, 435}, ".  Angol"},
        {"Text1(1)", {4680, 1680, 1215, 435}, ""},
        {"Text2(3)", {5880, 1680, 1455, 435}, ".  21 éves"},
        {"Text1(2)", {7320, 1680, 1335, 435}, ""},
        {"Text2(4)", {8640, 1680, 375, 435}, "."},
        {"Text2(5)", {120, 2280, 855, 435}, "Diák"},
        {"Text1(3)", {960, 2280, 1335, 435}, ""},
        {"Text2(6)", {2280, 2280, 4695, 435}, ".  A Kolbári Egyetemen"},
        {"Text1(4)", {6960, 2280, 1575, 435}, ""},
        {"Text2(7)", {8520, 2280, 375, 435}, "."},
        {"Text2(8)", {120, 2880, 735, 435}, "Nem"},
        {"Text1(5)", {840, 2880, 1575, 435}, ""},
        {"Text2(9)", {2400, 2880, 1815, 435}, "németül,  de"},
        {"Text1(6)", {4200, 2880, 1455, 435}, ""},
        {"Text2(10)", {5640, 2880, 2895, 435}, "franciául.  Magyarul"},
        {"Text1(7)", {120, 3480, 1815, 435}, ""},
        {"Text2(11)", {1920, 3480, 4575, 435}, "Budapesten.   Most a könyvtárban"},
        {"Text1(8)", {6480, 3480, 1215, 435}, ""},
        {"Text2(12)", {7680, 3480, 855, 435}, ",  és"},
        {"Text1(9)", {120, 4080, 1215, 435}, ""},
        {"Text2(13)", {1320, 4080, 375, 435}, "."},
    });
    // clang-format on
}

void LayoutTest::controlsStandWhereTheLayoutSays()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QRect, tw);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, shown);
    TestApp t;
    OpenWindow(t, n);
    QWidget* control = t.Ctl(window, name);
    // The table is in twips and the widgets are in pixels. Both pos() and geometry() are relative
    // to the control's parent, so a row for a nested control must be given relative to that
    // parent.
    const QRect px = platform::PxRect(tw.x(), tw.y(), tw.width(), tw.height());
    if (tw.size().isEmpty())
        QCOMPARE(control->pos(), px.topLeft());
    else
        QCOMPARE(control->geometry(), px);
    // isHidden tells only whether the control itself was hidden, so the result does not hang on
    // its parents being on the screen, as isVisible would.
    QCOMPARE(!control->isHidden(), shown);
    QCOMPARE(control->isEnabled(), enabled);
    // The casts are tried one after another, and the last that matches decides the text. A control
    // that matches none, such as a picture, leaves the string empty, which is why such rows have
    // "" as their caption.
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    if (auto* memo = qobject_cast<platform::MemoBox*>(control)) text = memo->Text();
    if (auto* box = qobject_cast<QLineEdit*>(control)) text = box->text();
    if (auto* panel = qobject_cast<platform::Panel3D*>(control)) text = panel->Caption();
    if (auto* chooser = qobject_cast<QComboBox*>(control)) text = chooser->currentText();
    QCOMPARE(text, caption);
}

void LayoutTest::facesCarryHungarianLetters_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("MS Serif") << "MS Serif"
                              << "Liberation Serif";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
}

void LayoutTest::facesCarryHungarianLetters()
{
    QFETCH(QString, family);
    QFETCH(QString, face);
    TestApp t;  // installs the substitutes
    // Where the system has the faces the layouts name, they are used as they stand.
    if (!platform::NeedsStandIns()) face = family;
    // The font as the windows make it, and the family as Qt resolves it by itself.
    for (const QFont& font : {platform::VbFont(family, 12), QFont(family)}) {
        // QFontInfo reports the font really found, whereas QFont::family() would only give back
        // the name that was asked for and the check would prove nothing.
        const QFontInfo info(font);
        QCOMPARE(info.family(), face);
        const QFontMetrics metrics(font);
        // The letters ő and ű, small and capital, lie outside Latin-1, so a font with only Western
        // European letters passes the others and fails on these.
        for (const QChar c : QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ"))
            QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    }
}

void LayoutTest::textsFitTheirPlaces_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::newRow("splash") << -1 << "sobre";
    QTest::newRow("main menu") << 0 << "alap";
    // A program is built here just to read the exercise list, so a new exercise gets its row
    // without a change to this table. The number is part of the tag because several exercises
    // share a window: 4 and 6 both use p03d4.
    const TestApp t;
    for (int n = 1; n <= t.program->ExerciseCount(); ++n)
        QTest::addRow("%s %d", qPrintable(t.program->WindowOf(n).Name()), n)
            << n << t.program->WindowOf(n).Name();
}

void LayoutTest::textsFitTheirPlaces()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    TestApp t;
    // Here -1 takes the window as Start() brings it up at the program's beginning, not as About
    // opened from the main menu, which is what OpenWindow does.
    if (n < 0) {
        t.program->Start();
    } else if (n == 0) {
        t.OpenMainMenu();
    } else {
        t.OpenExercise(n);
    }
    platform::Form* form = t.program->FormByName(window);
    // The window is measured as it opens, and for an exercise once more after Start. A control
    // that is too small both times is listed twice.
    QStringList faults = Clipped(form->Window());
    if (n > 0) {
        // In a run, with the chart up: every item's texts must fit too.
        t.Click(window, "Command1");
        // The chart's button is found by its caption, since this loop serves all the exercise
        // windows; one without such a button passes through unchanged. Only the item then on show
        // is measured, while everyItemFitsItsBox goes through the item lists.
        for (QAbstractButton* b : form->Client()->findChildren<QAbstractButton*>())
            if (b->text() == "&Char") b->click();
        faults << Clipped(form->Window());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void LayoutTest::everyItemFitsItsBox_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("texts");
    // The words of the three suffix sets go into one list, because they are all measured against
    // the same box of p03d1. The blank put before each sentence tail counts towards its width.
    QStringList words, prompts, tails, figures, nouns;
    for (const auto& item : suffix::kEx1Items) words << QString::fromUtf8(item.word);
    for (const auto& item : suffix::kEx2Items) words << QString::fromUtf8(item.word);
    for (const auto& item : suffix::kEx3Items) words << QString::fromUtf8(item.word);
    for (const auto& item : sentence::kItems) {
        prompts << QString::fromUtf8(item.prompt);
        tails << " " + QString::fromUtf8(item.tail);
    }
    for (const auto& item : numbers::kItems) {
        figures << QString::fromUtf8(item.prompt);
        nouns << QString::fromUtf8(item.tail);
    }
    QTest::newRow("suffix words") << 1 << "p03d1"
                                  << "Text1" << words;
    QTest::newRow("sentence starts") << 4 << "p03d4"
                                     << "Text2" << prompts;
    QTest::newRow("sentence rests") << 4 << "p03d4"
                                    << "Text3" << tails;
    QTest::newRow("figures") << 7 << "p03d7"
                             << "Label8" << figures;
    QTest::newRow("nouns") << 7 << "p03d7"
                           << "Text1" << nouns;
}

void LayoutTest::everyItemFitsItsBox()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QStringList, texts);
    TestApp t;
    // Start is not clicked: only the font and width of the box are needed, and the texts are
    // measured without being put into it.
    t.OpenExercise(n);
    QWidget* control = t.Ctl(window, box);
    const QFontMetrics metrics(control->font());
    // A box's frame and its text margins take a few pixels on each side.
    const int room = control->width() - 8;
    // QVERIFY2 leaves the test at the first text that is too long, so later ones in the same row
    // go unreported until it is mended. In a box 100 pixels wide a text of 92 passes and one of 93
    // fails.
    for (const QString& text : texts)
        QVERIFY2(metrics.horizontalAdvance(text) <= room,
                 qPrintable(QStringLiteral("\"%1\" needs %2 of %3")
                                .arg(text)
                                .arg(metrics.horizontalAdvance(text))
                                .arg(room)));
}

void LayoutTest::buttonsLieAboveWhatTheyMeet_data()
{
    QTest::addColumn<int>("n");  // -1 the About window, 0 the main menu, else the exercise
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<double>("draw");  // the value the first draw gets; -1 for no Start
    // Each place where a label or picture meets a button, as "label/button".
    QTest::addColumn<QStringList>("meetings");
    using platform::ScriptedRandom;
    // Plus on the invitation to the extended set, Char at the edge of its chart.
    const QStringList plusAndChar{"Label5/Command9", "Label6/Command11"};
    // The meetings must be listed in sorted order, compared as text, so "Label4/Command11" comes
    // before "Label4/Command5". An empty list states that nothing may meet. The draw is written as
    // -1.0 or 0.0 because the column holds a double and an int would not match it.
    QTest::newRow("About") << -1 << "sobre" << false << -1.0 << QStringList{"Label4/Command1"};
    QTest::newRow("main menu") << 0 << "alap" << false << -1.0 << QStringList{};
    QTest::newRow("suffix") << 1 << "p03d1" << false << 0.0 << plusAndChar;
    QTest::newRow("sentence 4") << 4 << "p03d4" << false << 0.0
                                << QStringList{"Label1/Plus", "Label5/Command9"};
    // The one row that clicks Plus first. The pair "Label1/Plus" from the row for exercise 4 is
    // not expected here, so the test fails if those two still meet in view.
    QTest::newRow("sentence 6 Plus, a picture")
        << 6 << "p03d4" << true << ScriptedRandom::For(57, 56, 80)
        << QStringList{"Label5/Command9"};
    QTest::newRow("numbers, the plate") << 7 << "p03d7" << false << 0.0 << plusAndChar;
    QTest::newRow("verbs") << 8 << "p03d8" << false << 0.0
                           << QStringList{"Label3/Command10", "Label4/Command11",
                                          "Label4/Command5"};
}

// Where a label or picture meets a button (the key chart shown, the item's picture up), the
// button is on top, so a click there reaches it.
void LayoutTest::buttonsLieAboveWhatTheyMeet()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(bool, plus);
    QFETCH(double, draw);
    QFETCH(QStringList, meetings);
    TestApp t;
    OpenWindow(t, n);
    platform::Form* form = t.program->FormByName(window);
    QWidget* client = form->Client();
    if (plus) {
        for (QAbstractButton* b : client->findChildren<QAbstractButton*>())
            if (b->text() == "&Plus") b->click();
    }
    // The order matters: Plus has been clicked already, and the value is set right before Start so
    // that the draw made by that click gets it. A negative value skips Start for windows that have
    // no run.
    if (draw >= 0) {
        t.rnd.Set({draw});
        t.Click(window, "Command1");
    }
    for (QAbstractButton* b : client->findChildren<QAbstractButton*>())
        if (b->text() == "&Char") b->click();
    // Positions are brought to the client's coordinates, because a widget's own geometry is
    // relative to its parent and could not be compared across different parents.
    const auto onClient = [client](QWidget* w) {
        return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
    };
    QStringList met;
    for (QAbstractButton* button : client->findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        for (QWidget* flat : client->findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(flat) && !qobject_cast<platform::Picture*>(flat)) continue;
            // The shared area may be a single column: a button covering pixels 10 to 29 and a
            // label starting at 29 share only column 29. Pairs with no common pixel, or with a
            // hidden label or picture, are left out.
            const QRect meet = onClient(button) & onClient(flat);
            if (!flat->isVisible() || meet.isEmpty()) continue;
            met << flat->objectName() + "/" + button->objectName();
            // childAt gives the widget that a click at that point would reach. Only the middle of
            // the shared area is probed.
            QVERIFY2(client->childAt(meet.center()) == button,
                     qPrintable(flat->objectName() + " covers " + button->objectName()));
        }
    }
    // The pairs come in the order of the widget tree, which need not be that of the table, so they
    // are sorted first. The whole list is compared, so a meeting that vanished fails as well as
    // one that is new.
    met.sort();
    QCOMPARE(met, meetings);
}

void LayoutTest::boldCaptionsDrawBold_data()
{
    // Two rows take disabled buttons, whose captions may be drawn in other colours. This does no
    // harm to the test, since each button is compared only with itself.
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::newRow("About OK") << -1 << "sobre"
                              << "Command1";
    QTest::newRow("main menu End") << 0 << "alap"
                                   << "Command1";
    QTest::newRow("1 Start") << 1 << "p03d1"
                             << "Command1";
    QTest::newRow("1 Solution, disabled") << 1 << "p03d1"
                                          << "Command4";
    QTest::newRow("1 Plus") << 1 << "p03d1"
                            << "Command9";
    QTest::newRow("4 Close") << 4 << "p03d4"
                             << "Command3";
    QTest::newRow("4 Next, disabled") << 4 << "p03d4"
                                      << "Command2";
    QTest::newRow("7 Char") << 7 << "p03d7"
                            << "Command11";
}

// The captions the layouts set bold are drawn bold, as the button paints itself in the default
// style: their strokes carry clearly more ink than the same caption drawn regular. A font
// engine that keeps the bold face's widths but draws thin strokes fails here.
void LayoutTest::boldCaptionsDrawBold()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, name);
    TestApp t;
    OpenWindow(t, n);
    auto* button = t.Ctl<QAbstractButton>(window, name);
    // If the font were not bold to begin with, both measurements would be of the same drawing and
    // the ratio would say nothing about how bold is drawn.
    QVERIFY(button->font().bold());
    const double bold = CaptionInk(button);
    // Only the weight is changed, on a copy of the button's own font, so size, family and state
    // stay equal in both measurements. The bold one has to be taken first, because the button
    // keeps the regular font afterwards.
    QFont regular = button->font();
    regular.setBold(false);
    button->setFont(regular);
    const double plain = CaptionInk(button);
    // Guards the ratio below: with no caption drawn at all both values would be 0, and 0 >= 1.25 *
    // 0 would pass.
    QVERIFY2(plain > 5, qPrintable(QStringLiteral("the regular caption has %1 of ink").arg(plain)));
    // With 40 pixels of ink in the regular caption, the bold one needs at least 50.
    QVERIFY2(bold >= 1.25 * plain,
             qPrintable(QStringLiteral("bold %1, regular %2").arg(bold).arg(plain)));
}

// Supplies main() with the application object that widgets need. Because the Q_OBJECT class is
// declared in a source file, the moc output has to be included after it; without that its
// meta-object code would be missing when linking.
QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
