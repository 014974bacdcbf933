// Murmelwippe's entry point: the application, its German texts and the main window.

#include "window/uvier.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Positions, sizes and fonts are pixels; the toolkit must not scale them.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Murmelwippe"));
    QApplication::setApplicationDisplayName(QStringLiteral("Murmelwippe"));

    installToolkitGerman();

    Tfvier fvier;
    fvier.show();
    return QApplication::exec();
}
