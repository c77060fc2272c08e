// The bare window with the program's menu bar: its five titles in a 9-point
// font. Measuring the shaping of the titles and the desktop's global-menu
// question that every menu bar asks shows how much of the program's lead
// over the bare window a menu bar alone takes.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* bar = new QMenuBar(&window);
    QFont font = bar->font();
    font.setPointSize(9);
    bar->setFont(font);
    for (const char* title : {"File", "Edit", "Options", "Tools", "Help"})
        bar->addMenu(QString::fromLatin1(title));
    window.setMenuBar(bar);
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.show();
    return app.exec();
}
