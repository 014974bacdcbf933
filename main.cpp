// Murmelwippe's entry point: the application, its German texts and the main window.

#include "window/uvier.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// What the toolkit said while it started, held back until the start succeeds.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

// The one line the player reads when no display can be reached.
QByteArray noDisplayLine() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "Murmelwippe: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt).";
    if (!display.isEmpty())
        return "Murmelwippe: Die grafische Anzeige \"" + display + "\" ist nicht erreichbar.";
    return "Murmelwippe: Die grafische Anzeige ist nicht erreichbar.";
}

// Without a display the toolkit gives up with an English hint and a core dump; the
// player gets one German line and the status 1 instead.
void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", noDisplayLine().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, QByteArray(context.category), text});
}

} // namespace

int main(int argc, char* argv[]) {
    // Positions, sizes and fonts are pixels; the toolkit must not scale them.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    const QtMessageHandler toolkitHandler = qInstallMessageHandler(whileStarting);
    QApplication app(argc, argv);
    qInstallMessageHandler(toolkitHandler);
    for (const HeldMessage& m : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    heldMessages.clear();

    QApplication::setApplicationName(QStringLiteral("Murmelwippe"));
    QApplication::setApplicationDisplayName(QStringLiteral("Murmelwippe"));
    QGuiApplication::setDesktopFileName(QStringLiteral(MW_APP_ID));
    installToolkitGerman();

    Tfvier fvier;
    fvier.show();
    return QApplication::exec();
}
