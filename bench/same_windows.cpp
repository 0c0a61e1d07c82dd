// What plain Qt needs to show what the program shows in its first second: the splash, and 800 ms
// later the main menu and the background window. Same sizes, faces, pictures, menu bar and
// window icon, drawn by stock widgets with none of the program's own code; the background window
// is a bare native window with no backing store, as the program's is. Measured beside the
// program, it tells what the program adds over the toolkit's cost of its content.
#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QWindow>

namespace {

// The SVG is stretched to fill a square of size x size pixels. A file that cannot be loaded draws
// nothing, so a missing asset leaves an empty picture and the run goes on.
QPixmap Svg(const QString& file, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels; without this the parts the SVG leaves bare would show
    // them.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

// Points are fractional because the faces include sizes such as 8.25 and 9.75, which setPointSize
// would not take.
QFont Face(const char* family, double points, bool bold, bool italic = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The parent owns the label; the pointer is returned so that a caller can still centre the text.
// The place is in the parent's coordinates.
QLabel* Text(QWidget* parent, const QString& text, QRect place, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// Only the width of the place sets the size of the picture, so places are expected to be square,
// as 33 x 33 and 24 x 24 are.
QLabel* Picture(QWidget* parent, const QString& file, QRect place)
{
    auto* label = new QLabel(parent);
    label->setGeometry(place);
    label->setPixmap(Svg(file, place.width()));
    return label;
}

QFrame* Panel(QWidget* parent, QRect place)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setGeometry(place);
    return panel;
}

// Places nest: the heading at (4, 2) in a panel at (80, 32) in a panel at (8, 8) stands at (92,
// 42) in the window. The window has no parent, so the caller must delete it, and its children go
// with it.
QWidget* Splash(const QString& assets)
{
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("  About Pelko!"));
    window->setFixedSize(363, 227);
    window->setAutoFillBackground(true);
    // Qt derives a whole palette from this one grey, and the panels and labels inherit it, bevel
    // shades included.
    window->setPalette(QColor(0xC0, 0xC0, 0xC0));
    QFrame* outer = Panel(window, {8, 8, 345, 209});
    QFrame* title = Panel(outer, {80, 32, 177, 33});
    Text(title, QStringLiteral("P E L K O !"), {4, 2, 169, 29}, Face("Liberation Serif", 18, true))
        ->setAlignment(Qt::AlignCenter);
    Text(outer, QStringLiteral("(Magyar mint idegen nyelv     Hungarian as a foreign language)"),
         {64, 64, 225, 41}, Face("Liberation Serif", 12, false))
        ->setAlignment(Qt::AlignCenter);
    Text(outer, QStringLiteral("On the basis of the book: Pelko Vandrelo!  "), {24, 112, 265, 17},
         Face("Liberation Serif", 9, false, true));
    Text(outer, QStringLiteral("Lesson 3, part D\n2026"), {24, 136, 97, 41},
         Face("Liberation Serif", 9, false));
    Text(outer, QStringLiteral("For more information click here:"), {128, 184, 185, 17},
         Face("Liberation Serif", 9.75, false, true));
    Picture(outer, assets + QStringLiteral("/turn1.svg"), {304, 8, 33, 33});
    Picture(outer, assets + QStringLiteral("/info.svg"), {312, 176, 24, 24});
    return window;
}

QMainWindow* MainMenu(const QString& assets)
{
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Pelko!  ---  3. lecke:"));
    window->setFont(Face("Liberation Sans", 8.25, true));
    QMenu* help = window->menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About..."));
    help->addAction(QStringLiteral("&How to ..."));
    auto* client = new QWidget;
    window->setCentralWidget(client);
    // The fixed size is that of the client area; the menu bar's height comes on top of it.
    client->setFixedSize(399, 461);
    auto* end = new QPushButton(QStringLiteral("&End"), client);
    end->setGeometry(152, 400, 81, 33);
    end->setFont(Face("Liberation Sans", 12, true));
    QFrame* panel = Panel(client, {24, 8, 353, 50});
    Text(panel, QStringLiteral("Choose an exercise and click the icon"), {4, 4, 345, 42},
         Face("Liberation Serif", 14.25, true))
        ->setAlignment(Qt::AlignCenter);
    // Rows are 40 pixels apart and 34 high: the first starts at 72, the last at 72 + 40 * 7 = 352
    // and ends at 386, above the End button at 400. Captions and file names count from 1.
    for (int i = 0; i < 8; ++i) {
        const int top = 72 + 40 * i;
        auto* button = new QPushButton(QStringLiteral("&%1").arg(i + 1), client);
        button->setGeometry(24, top, 73, 34);
        button->setFont(Face("Liberation Serif", 14.25, true));
        button->setIcon(Svg(assets + QStringLiteral("/button%1.svg").arg(i + 1), 30));
        button->setIconSize({30, 30});
        Text(client, QStringLiteral("Put in the correct suffixes. (-n/-on/-en/-ön)"),
             {112, top, 289, 34}, Face("Liberation Serif", 9.75, true));
    }
    return window;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // PELKO_ASSETS must be a macro that expands to a string literal, or QStringLiteral will not
    // compile.
    const QString assets = QStringLiteral(PELKO_ASSETS);
    QWidget* splash = Splash(assets);
    splash->show();
    // After the first frame, as the program does.
    QTimer::singleShot(0, [&] {
        QIcon icon;
        for (int size : {16, 32, 64, 128}) icon.addPixmap(Svg(assets + "/pelko.svg", size));
        QApplication::setWindowIcon(icon);
    });
    // The timers' lambdas hold references to main's locals, which is sound because they run inside
    // exec, before main returns. Both new windows are shown before the splash is queued for
    // deletion, so Qt finds no moment with the last window closed, at which it would quit.
    QTimer::singleShot(800, [&] {
        auto* background = new QWindow;
        background->setTitle(QStringLiteral("   P E L K O  !"));
        background->showMaximized();
        MainMenu(assets)->show();
        splash->deleteLater();
    });
    return QApplication::exec();
}
