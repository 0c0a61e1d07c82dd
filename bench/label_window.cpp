// The floor the benchmarks hold the program to: a Qt Widgets window of the splash's size and
// title showing one line of text in Liberation Serif Bold. Unlike the bare window it loads
// fontconfig and a face, which any window that shows text must.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("  About Pelko!"));
    window.resize(363, 227);  // the splash's 5445 x 3405 twips
    QLabel label(QStringLiteral("P E L K O !"), &window);
    QFont font(QStringLiteral("Liberation Serif"), 18);
    font.setBold(true);
    label.setFont(font);
    label.move(80, 32);
    window.show();
    return QApplication::exec();
}
