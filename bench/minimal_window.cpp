// The yardstick for the game's start-up: a bare Qt Widgets window of the game's size with
// one label, so that it loads fonts as any window with text must, and one picture of the
// board area's size.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class Board : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QImage picture(657, 571, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QPainter(this).drawImage(0, 0, picture);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setFixedSize(850, 571);
    auto* board = new Board;
    board->setParent(&window);
    board->setGeometry(193, 0, 657, 571);
    auto* label = new QLabel(QStringLiteral("Spielnummer"), &window);
    label->move(24, 64);
    window.move(QGuiApplication::primaryScreen()->availableGeometry().center() -
                window.rect().center());
    window.show();
    return QApplication::exec();
}
