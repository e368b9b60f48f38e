#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vanrik"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("vanrik"));
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}
