#include "shell/alap.h"

#include <QMenuBar>
#include <QPushButton>

#include "frame/host.h"
#include "frame/spoken.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "shell/exercises.h"
#include "shell/hatter.h"
#include "shell/sobre.h"

using platform::PxRect;
using platform::VbFont;

namespace {

// The rows of the menu: one picture button and its label per exercise, 600 twips apart.
constexpr int kFirstRowTw = 1080;
constexpr int kRowTw = 600;

int RowsHeightTw(std::span<const Exercise> table)
{
    return kRowTw * int(table.size());
}

}  // namespace

alap::alap(Host& program, hatter& background, sobre& about, std::span<const Exercise> table)
    : platform::Form(QStringLiteral("alap")),
      program_(program),
      background_(background),
      about_(about),
      table_(table)
{
}

platform::Form::Style alap::FormStyle() const
{
    Style style;
    style.widthTw = 5985;
    // End stands 120 twips below the rows, and the window ends 420 twips below End.
    style.heightTw = kFirstRowTw + RowsHeightTw(table_) + 120 + 495 + 420;
    style.font = VbFont(QStringLiteral("MS Sans Serif"), 8.25);
    return style;
}

void alap::CreateControls()
{
    QWidget* client = Client();
    // Created first: End is the first stop of the tab order and has the focus at opening.
    auto* end = new QPushButton(QStringLiteral("&End"), client);
    end->setObjectName(QStringLiteral("Command1"));
    end->setGeometry(PxRect(2280, kFirstRowTw + RowsHeightTw(table_) + 120, 1215, 495));
    end->setFont(VbFont(QStringLiteral("MS Sans Serif"), 12));
    end->setFocus();
    On(end, &QPushButton::clicked, [this] { Command1_Click(); });

    auto* panel = new platform::Panel3D(client);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    panel->setGeometry(PxRect(360, 120, 5295, 750));
    panel->setFont(VbFont(QStringLiteral("Times New Roman"), 14.25));
    panel->SetCaption(QStringLiteral("Choose an exercise and click the icon"));

    for (const Exercise& row : table_) {
        const int n = row.number;
        const int top = kFirstRowTw + kRowTw * (n - 1);
        auto* button = new platform::PictureButton(client);
        button->setObjectName(QStringLiteral("Button%1").arg(n));
        button->setText(QStringLiteral("&%1").arg(n));
        button->setGeometry(PxRect(360, top, 1095, 510));
        button->setFont(VbFont(QStringLiteral("Times New Roman"), 14.25));
        button->SetPicture(QString::fromLatin1(row.picture));
        button->setIconSize(QSize(platform::Px(450), platform::Px(450)));
        // The label beside it is its buddy, which a screen reader says first: the name only
        // adds which exercise it opens.
        button->setAccessibleName(QStringLiteral("Exercise %1").arg(n));
        On(button, &QAbstractButton::clicked, [this, n] { Button_Click(n); });

        auto* label = new platform::Label(client);
        label->setObjectName(QString::fromLatin1(row.menuLabel));
        label->setText(QString::fromUtf8(row.menuCaption));
        // Label4, whose text may wrap to a second line, is 495 twips high; the others are as
        // high as their buttons.
        const bool label4 = qstrcmp(row.menuLabel, "Label4") == 0;
        label->setGeometry(PxRect(1680, top, 4335, label4 ? 495 : 510));
        label->setFont(VbFont(QStringLiteral("MS Serif"), 9.75));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setBuddy(button);
        // Said before the button, without the brackets and slashes a synthesizer reads aloud.
        label->setAccessibleName(ForTheEar(label->text()));
    }

    QMenu* help = Window()->menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* about = help->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("mnuabout"));
    On(about, &QAction::triggered, [this] { mnuabout_Click(); });
    QAction* how = help->addAction(QStringLiteral("&How to ..."));
    how->setObjectName(QStringLiteral("mnuHow"));
    On(how, &QAction::triggered, [this] { mnuHow_Click(); });
    ui_.Fill({end});
}

void alap::FocusEnd()
{
    platform::SetFocus(ui_->end);
}

void alap::Load()
{
    Shared& s = program_.shared;
    s.NewLine = QStringLiteral("\r\n");
    s.SetTexts();
    SetCaption(s.TitleText);
    background_.Show();
    // Top first, then left, as two moves.
    const double top = platform::ScreenHeightTw() / 2 - HeightTw() / 2.0;
    Move(Window()->x() * double(platform::kTwipsPerPixel), top);
    const double left = platform::ScreenWidthTw() / 2 - WidthTw() / 2.0;
    Move(left, top);
    SetTopmost(true);
}

void alap::Button_Click(int n)
{
    program_.EnterExercise(n, *this);
}

void alap::Command1_Click()
{
    background_.Unload();
    program_.End();
}

void alap::mnuabout_Click()
{
    about_.ShowAsAbout();
    // The main menu's command also resets the pointer and enables OK.
    about_.ReadyOk();
}

void alap::mnuHow_Click()
{
    const Shared& s = program_.shared;
    program_.sys.MsgBox(
        platform::kInformation, s.TitleText + QStringLiteral("     How to ..."),
        QStringLiteral("Select the exercise you want to work with by clicking on its number. "
                       "(All of them correspond to those in the part D of  \"Pelko Vandrelo!\".)"),
        Window());
}
