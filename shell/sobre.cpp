/*
 * Builds one window that serves first as a timed splash and later as the About window.
 * Shared::AboutShown chooses between them: while it is 0, Load() leaves OK hidden and the first
 * timer running, which opens the main menu and unloads the window. Unloading sets the value to 1,
 * so the next load shows OK and stops that timer. A second timer turns a picture in both roles,
 * and the information picture opens a message whose text is put together here.
 */
#include "shell/sobre.h"

#include <QLayout>
#include <QPushButton>
#include <QTimer>

#include "frame/host.h"
#include "frame/spoken.h"
#include "platform/controls.h"
#include "platform/modal.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "shell/projectinfo.h"

using platform::PxRect;
using platform::VbFont;

namespace {

// Timer2_Timer() finds the current turn by comparing picture names, so the three must differ; if
// two were equal, the cycle would stick there.
const QString kTurn1 = QStringLiteral(":/assets/turn1.svg");
const QString kTurn2 = QStringLiteral(":/assets/turn2.svg");
const QString kTurn3 = QStringLiteral(":/assets/turn3.svg");

// The panel becomes the label's Qt parent and deletes it, so a caller may drop the returned
// pointer, as is done for Label6.
platform::Label* PanelLabel(QWidget* panel, const char* name, const QString& caption, QRect place,
                            const QFont& font)
{
    auto* label = new platform::Label(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(caption);
    label->setGeometry(place);
    label->setFont(font);
    return label;
}

platform::Picture* MakePicture(QWidget* parent, const char* name, QRect place,
                               const QString& resource)
{
    auto* picture = new platform::Picture(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(place);
    picture->SetPicture(resource);
    return picture;
}

}  // namespace

// Only stores the reference: Program passes itself here while it is still being constructed, so
// none of its members may be used yet.
sobre::sobre(Host& program) : platform::Form(QStringLiteral("sobre")), program_(program) {}

platform::Form::Style sobre::FormStyle() const
{
    Style style;
    // Sizes are in twips, 1440 to the inch; at 96 dpi 15 make a pixel, so 5445 by 3405 is 363 by
    // 227 pixels.
    style.widthTw = 5445;
    style.heightTw = 3405;
    style.background = platform::Bgr(0x00C0C0C0);
    style.font = VbFont(QStringLiteral("MS Sans Serif"), 12);
    style.controlBox = false;
    style.caption = QStringLiteral("  About Pelko!");
    return style;
}

void sobre::CreateControls()
{
    QWidget* client = Client();
    SetBusyPointer(true);

    // The first tick comes after 800 ms and ends the splash. The other timer ticks at 700 ms, so
    // the picture turns once before the main menu opens.
    auto* timer1 = new platform::Timer(Window());
    timer1->setObjectName(QStringLiteral("Timer1"));
    timer1->setInterval(800);
    timer1->setSingleShot(false);
    timer1->onTimer = [this] { Timer1_Timer(); };
    auto* timer2 = new platform::Timer(Window());
    timer2->setObjectName(QStringLiteral("Timer2"));
    timer2->setInterval(700);
    timer2->onTimer = [this] { Timer2_Timer(); };

    auto* panel1 = new platform::Panel3D(client);
    panel1->setObjectName(QStringLiteral("SSPanel1"));
    panel1->setGeometry(PxRect(120, 120, 5175, 3135));
    panel1->layout()->setEnabled(false);  // no caption: the items inside are placed freely
    panel1->setAccessibleName(QStringLiteral("About Pelko!"));

    auto* panel2 = new platform::Panel3D(panel1);
    panel2->setObjectName(QStringLiteral("SSPanel2"));
    panel2->setGeometry(PxRect(1200, 480, 2655, 495));
    panel2->setFont(VbFont(QStringLiteral("Times New Roman"), 18));
    panel2->SetCaption(QStringLiteral("P E L K O !"));

    auto* label5 = PanelLabel(
        panel1, "Label5",
        QStringLiteral("(Magyar mint idegen nyelv     Hungarian as a foreign language)"),
        // Wide enough for the second half of the text on one line (213 pixels in this face): a
        // narrower box would wrap it to a third line, for which the box has no room.
        PxRect(960, 960, 3375, 615), VbFont(QStringLiteral("Times New Roman"), 12, false));
    // simplified() folds the run of blanks between the two halves into one. The name must be set
    // before OK's accessible name is built, which reads it back.
    label5->setAccessibleName(ForTheEar(label5->text().simplified()));
    label5->setAlignment(Qt::AlignCenter);
    label5->setWordWrap(true);
    auto* label1 = PanelLabel(
        panel1, "Label1", QStringLiteral("On the basis of the book: Pelko Vandrelo!  "),
        PxRect(360, 1680, 3975, 255), VbFont(QStringLiteral("Times New Roman"), 9, false, true));
    auto* label4 = PanelLabel(panel1, "Label4", QStringLiteral("Lesson 3, part D\n2026"),
                              PxRect(360, 2040, 1455, 615),
                              VbFont(QStringLiteral("Times New Roman"), 9, false));
    label4->setWordWrap(true);
    PanelLabel(panel1, "Label6", QStringLiteral("For more information click here:"),
               PxRect(1920, 2760, 2775, 255),
               VbFont(QStringLiteral("Times New Roman"), 9.75, false, true));

    auto* image1 = MakePicture(panel1, "Image1", PxRect(4560, 120, 495, 495), kTurn1);
    image1->setAccessibleName(QStringLiteral("Turning picture"));
    auto* image2 = MakePicture(panel1, "Image2", PxRect(4680, 2640, 360, 360),
                               QStringLiteral(":/assets/info.svg"));
    image2->setAccessibleName(QStringLiteral("More information"));
    image2->setCursor(Qt::PointingHandCursor);
    image2->clicked = [this] { Image2_Click(); };
    const char* names[] = {"Image3", "Image4", "Image5"};
    const QString pictures[] = {kTurn1, kTurn2, kTurn3};
    // These three are never made visible here; they only hold the names of the turns, which Load()
    // and Timer2_Timer() copy into Image1.
    std::array<platform::Picture*, 3> turns{};
    for (std::size_t i = 0; i < 3; ++i) {
        turns[i] = MakePicture(client, names[i], PxRect(0, 0, 615, 495), pictures[i]);
        turns[i]->setVisible(false);
    }

    // OK is a child of the client area, not of the panel it overlaps, so it is raised to lie on
    // top. It stays hidden until the window serves as About.
    auto* ok = new QPushButton(QStringLiteral("&OK"), client);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(PxRect(360, 2760, 855, 375));
    platform::SetBackColor(ok, platform::Bgr(0x00C0C0C0));
    ok->setVisible(false);
    ok->raise();
    // The About window's text, said with the button that has the focus when it opens (Orca says
    // no description of a button it meets in a window just opened); Tab goes on to the
    // information picture.
    ok->setAccessibleName(
        QStringLiteral("OK. Pelko! %1. %2 %3. For more information, press Tab.")
            .arg(label5->accessibleName(), label1->text().simplified(),
                 label4->text().replace(u'\n', QStringLiteral(", ")).simplified()));
    QWidget::setTabOrder(ok, image2);
    On(ok, &QPushButton::clicked, [this] { Command1_Click(); });
    // The values must follow the order of the members of Controls. The two timers share a type, as
    // do the two pictures, so the compiler would not notice a swap.
    ui_.Fill({timer1, timer2, image1, turns, ok, image2});

    // Started only after ui_ is filled, since the timer handlers and Load() work through it.
    timer1->start();
    timer2->start();
}

void sobre::Load()
{
    CenterForm(*this);
    SetTopmost(true);
    // Each load starts again from the first turn, whichever one was showing before.
    ui_->turning->SetPicture(ui_->turns[0]->PictureName());
    Show();
    QPushButton* ok = ui_->ok;
    // Splash: OK stays hidden and the first timer keeps running, so the window goes by itself.
    if (program_.shared.AboutShown == 0) {
        SetBusyPointer(true);
        ok->setVisible(false);
        return;
    }
    SetBusyPointer(false);
    ok->setVisible(true);
    // Lets Tab reach the information picture, as OK's accessible name promises.
    ui_->info->SetTabStop(true);
    ui_->toMenu->stop();
}

void sobre::OnUnload()
{
    // Runs however the window is unloaded, by the timer or by OK, so only loads before the first
    // unload act as the splash.
    program_.shared.AboutShown = 1;
}

void sobre::Timer1_Timer()
{
    // The menu is shown before this window goes: Program ends when its last window is gone, and
    // until then the splash may be the only one.
    program_.ShowMainMenu(false);
    Unload();
}

void sobre::Timer2_Timer()
{
    // Steps 1 to 2, 2 to 3 and 3 back to 1 by the name of the picture shown; a name outside the
    // three leaves the picture as it is.
    platform::Picture* image1 = ui_->turning;
    const QString shown = image1->PictureName();
    const QString three = ui_->turns[0]->PictureName();
    const QString four = ui_->turns[1]->PictureName();
    const QString five = ui_->turns[2]->PictureName();
    if (shown == three)
        image1->SetPicture(four);
    else if (shown == four)
        image1->SetPicture(five);
    else if (shown == five)
        image1->SetPicture(three);
}

void sobre::Command1_Click()
{
    Unload();
}

void sobre::ShowAsAbout()
{
    // Load() may have taken the splash branch if AboutShown is still 0, so the lines below set the
    // About state whatever it chose. Without the stop, the timer would close the window under the
    // reader.
    Show();
    ui_->toMenu->stop();
    ui_->ok->setVisible(true);
    ui_->info->SetTabStop(true);
    ui_->ok->setFocus();
}

void sobre::ReadyOk()
{
    // Undoes the busy pointer that CreateControls() and the splash branch of Load() set.
    SetBusyPointer(false);
    ui_->ok->setEnabled(true);
}

QString sobre::InfoText() const
{
    return InfoText(program_.shared.NewLine, {QString::fromUtf16(projectinfo::kContact),
                                              QString::fromUtf16(projectinfo::kSourcePlace)});
}

QString sobre::InfoText(const QString& newLine, const ProjectFacts& project)
{
    // Two line breaks after a paragraph leave one blank line before the next. With "\n" and an
    // empty contact the result is p1, "\n\n", p2 and nothing more.
    const QString& nl = newLine;
    const QString indent(5, u' ');
    const QString p1 =
        indent +
        QStringLiteral(
            "Pelko! is a drill program for learners of Hungarian as a foreign language. It covers "
            "the eight exercises of part D of lesson 3 of the textbook \"Pelko Vandrelo!\": case "
            "suffixes, sentences, numbers in words and the verbs of a short text.");
    // arg() applies to the literal alone, before the indent is joined on; the place is followed by
    // the sentence's full stop, so it should not bring its own.
    const QString p2 =
        indent + QStringLiteral(
                     "Pelko! is free software under the GNU General Public License, version 3 "
                     "or any later version, which allows you to copy it, change it and pass it "
                     "on. Its source is %1.")
                     .arg(project.sourcePlace);
    if (project.contact.isEmpty()) return p1 + nl + nl + p2;
    const QString p3 =
        indent +
        QStringLiteral(
            "Remarks are welcome, and so is a word that you use the program. Please write to:  ");
    // The contact stands on a line of its own, pushed right by 49 blanks.
    return p1 + nl + nl + p2 + nl + nl + p3 + nl + QString(49, u' ') + project.contact;
}

void sobre::Image2_Click()
{
    // This window is passed as the box's owner; Load() made it topmost, so the box is tied to it.
    program_.sys.MsgBox(platform::kInformation, QStringLiteral("About Pelko!"), InfoText(),
                        Window());
}
