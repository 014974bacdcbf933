// Platform diagnosis and the environment repairs around the toolkit's start.

#include "platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// What the toolkit said while it started, held back until the start succeeds.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QtMessageHandler toolkitHandler = nullptr;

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

// Positions, sizes and fonts are pixels; the toolkit must not scale them, neither by the
// screen's resolution nor by the factors a player's environment may name.
void keepPixels() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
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

// The runtime folder the toolkit accepts as it is: the user's own directory, no link,
// mode 0700. Any other it would create, or complain about and replace.
bool usableRuntimeFolder(const QByteArray& path) {
    struct stat folder {};
    return !path.isEmpty() && lstat(path.constData(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
           folder.st_uid == geteuid() && (folder.st_mode & 0777) == 0700;
}

// An environment variable's value, or none when it is not set.
std::optional<QByteArray> variable(const char* name) {
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

void restore(const char* name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

// The toolkit asks for the runtime folder once while it starts, only to look for a sandbox's
// marker file in it. A folder that does not exist it creates; one of another mode it
// complains about; without one it warns; in the last two cases it makes $TMPDIR/runtime-$USER
// instead. While it starts, a runtime folder it would not accept as it is is hidden from it,
// and TMPDIR names a folder that can hold no folder, so it makes none; its complaints about
// that stand-in are dropped. Both are restored once the toolkit runs.
const char* const standIn = "/dev/null";
bool standingIn = false;
std::optional<QByteArray> runtimeFolder;
std::optional<QByteArray> tempFolder;

void hideUnusableRuntimeFolder() {
    if (usableRuntimeFolder(qgetenv("XDG_RUNTIME_DIR")))
        return;
    standingIn = true;
    runtimeFolder = variable("XDG_RUNTIME_DIR");
    tempFolder = variable("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", standIn);
}

void restoreRuntimeFolder() {
    if (!std::exchange(standingIn, false))
        return;
    restore("XDG_RUNTIME_DIR", runtimeFolder);
    restore("TMPDIR", tempFolder);
    std::erase_if(heldMessages, [](const HeldMessage& m) {
        return m.text.startsWith(u"QStandardPaths:") && m.text.contains(QLatin1String(standIn));
    });
}

} // namespace

namespace platform {

ToolkitStart::ToolkitStart(int argc, char* argv[]) {
    keepPixels();
    startNoSessionBus();
    requestedPlatforms = platformsAskedFor(argc, argv);
    toolkitHandler = qInstallMessageHandler(whileStarting);
    hideUnusableRuntimeFolder();
}

ToolkitStart::~ToolkitStart() {
    if (!running_) {
        restoreRuntimeFolder();
        qInstallMessageHandler(toolkitHandler);
    }
}

void ToolkitStart::succeeded() {
    running_ = true;
    restoreRuntimeFolder();
    qInstallMessageHandler(toolkitHandler);
    for (const HeldMessage& m : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    heldMessages.clear();
}

} // namespace platform
