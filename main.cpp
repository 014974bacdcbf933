#include "uvier.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    // Positions, sizes and fonts are pixels; the toolkit must not scale them.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Murmelwippe"));
    QApplication::setApplicationDisplayName(QStringLiteral("Murmelwippe"));

    // The toolkit's own texts (the editing menu of the text fields) in German too.
    QTranslator toolkitGerman;
    if (toolkitGerman.load(QStringLiteral("qtbase_de"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitGerman);

    Tfvier fvier;
    fvier.show();
    return QApplication::exec();
}
