// Murmelwippe's entry point: the application, its German texts and the main window.

#include "window/uvier.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What the toolkit said while it started, held back until the start succeeds.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

// The platforms asked for with -platform or QT_QPA_PLATFORM ("wayland;xcb" names two,
// "vnc:size=800x600" passes options); empty when the toolkit picks its own.
QStringList requestedPlatforms;

QStringList platformsAskedFor(int argc, char* argv[]) {
    QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-platform" || arg == "--platform")
            asked = QString::fromLocal8Bit(argv[i + 1]);
    }
    QStringList names;
    for (const QString& entry : asked.split(u';', Qt::SkipEmptyParts))
        names << entry.section(u':', 0, 0).trimmed();
    names.removeAll(QString());
    return names;
}

// Whether a platform plugin of the toolkit answers to NAME; read from the plugins' metadata,
// without loading one.
bool platformInstalled(const QString& name) {
    QStringList folders;
    const QString ownFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!ownFolder.isEmpty())
        folders << ownFolder;
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + "/platforms";
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(file.filePath()).metaData();
            for (const QJsonValue& key : meta.value("MetaData").toObject().value("Keys").toArray())
                if (key.toString().compare(name, Qt::CaseInsensitive) == 0)
                    return true;
        }
    }
    return false;
}

// The one line the player reads when the toolkit cannot start.
QByteArray cannotStartLine() {
    if (!requestedPlatforms.isEmpty() &&
        std::none_of(requestedPlatforms.cbegin(), requestedPlatforms.cend(), platformInstalled))
        return "Murmelwippe: Die Plattform \"" + requestedPlatforms.join(u';').toLocal8Bit() +
               "\" der grafischen Oberfläche ist nicht vorhanden.";
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "Murmelwippe: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt).";
    if (!display.isEmpty())
        return "Murmelwippe: Die grafische Anzeige \"" + display + "\" ist nicht erreichbar.";
    return "Murmelwippe: Die grafische Anzeige ist nicht erreichbar.";
}

// When the toolkit cannot start it gives up with an English hint and a core dump; the
// player gets one German line and the status 1 instead.
void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", cannotStartLine().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, QByteArray(context.category), text});
}

// Without a session bus, libdbus would start one of its own (dbus-launch --autolaunch),
// which writes ~/.dbus and outlives the game. A bus that exists, named in the environment
// or the user's bus socket that libdbus finds in the runtime folder, is used as before.
void startNoSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    if (!runtime.isEmpty() && lstat((runtime + "/bus").constData(), &bus) == 0 &&
        S_ISSOCK(bus.st_mode) && bus.st_uid == getuid())
        return;
    // libdbus knows no such transport: connecting fails at once, and the toolkit's
    // accessibility bridge stays quiet without a bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// The toolkit asks for the runtime folder once while it starts, only to look for a sandbox's
// marker file in it. Without XDG_RUNTIME_DIR it warns and makes $TMPDIR/runtime-$USER, or
// /tmp/runtime-$USER; with a temporary folder that can hold no folder it makes none, and
// its complaints about that stand-in are dropped. TMPDIR is restored once the toolkit runs.
class RuntimeFolderStandIn {
  public:
    RuntimeFolderStandIn()
        : active_(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")),
          hadTemp_(qEnvironmentVariableIsSet("TMPDIR")), temp_(qgetenv("TMPDIR")) {
        if (active_)
            qputenv("TMPDIR", standIn);
    }
    ~RuntimeFolderStandIn() { end(); }
    RuntimeFolderStandIn(const RuntimeFolderStandIn&) = delete;
    RuntimeFolderStandIn& operator=(const RuntimeFolderStandIn&) = delete;

    void end() {
        if (!active_)
            return;
        active_ = false;
        if (hadTemp_)
            qputenv("TMPDIR", temp_);
        else
            qunsetenv("TMPDIR");
        std::erase_if(heldMessages, [](const HeldMessage& m) {
            return m.text.startsWith(u"QStandardPaths:") && m.text.contains(standIn);
        });
    }

  private:
    static constexpr const char* standIn = "/dev/null";
    bool active_;
    bool hadTemp_;
    QByteArray temp_;
};

} // namespace

int main(int argc, char* argv[]) {
    // Positions, sizes and fonts are pixels; the toolkit must not scale them.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    startNoSessionBus();
    requestedPlatforms = platformsAskedFor(argc, argv);
    const QtMessageHandler toolkitHandler = qInstallMessageHandler(whileStarting);
    RuntimeFolderStandIn runtimeFolder;
    QApplication app(argc, argv);
    runtimeFolder.end();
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
