// Murmelwippe's entry point: the application, its German texts and the main window.

#include "platform.h"
#include "window/uvier.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The environment the toolkit must see, and a German line when it cannot start.
    platform::ToolkitStart start(argc, argv);
    QApplication app(argc, argv);
    start.succeeded();

    QApplication::setApplicationName(QStringLiteral("Murmelwippe"));
    QApplication::setApplicationDisplayName(QStringLiteral("Murmelwippe"));
    QGuiApplication::setDesktopFileName(QStringLiteral(MW_APP_ID));
    installToolkitGerman();

    Tfvier fvier;
    fvier.show();
    return QApplication::exec();
}
