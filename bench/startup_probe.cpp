// Starts a program and reports, in milliseconds, when the pixel at X,Y of the screen
// first turns red (the first painted board), then its peak resident memory in KiB. With
// CPU, the program runs on that core alone.
// Usage: startup_probe X Y PROGRAM [CPU]
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <sched.h>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: startup_probe X Y PROGRAM [CPU]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int cpu = argc == 5 ? std::atoi(argv[4]) : -1;
    QScreen* screen = QGuiApplication::primaryScreen();

    QProcess program;
    if (cpu >= 0)
        program.setChildProcessModifier([cpu] {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            sched_setaffinity(0, sizeof set, &set);
        });
    QElapsedTimer clock;
    clock.start();
    program.start(QString::fromLocal8Bit(argv[3]), {});
    if (!program.waitForStarted(5000)) {
        std::fprintf(stderr, "cannot start %s\n", argv[3]);
        return 1;
    }
    qint64 painted = -1;
    while (clock.elapsed() < 10000) {
        const QImage pixel = screen->grabWindow(0, x, y, 1, 1).toImage();
        if (!pixel.isNull() && pixel.pixelColor(0, 0) == QColor(Qt::red)) {
            painted = clock.nsecsElapsed() / 1000;
            break;
        }
        QThread::usleep(200);
    }
    // Let the program settle before reading its peak memory.
    QThread::msleep(500);
    QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
    long peakKiB = -1;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peakKiB = line.mid(6).trimmed().split(' ').first().toLong();
    program.kill();
    program.waitForFinished(2000);
    if (painted < 0) {
        std::fprintf(stderr, "no red pixel at %d,%d\n", x, y);
        return 1;
    }
    std::printf("%.2f %ld\n", static_cast<double>(painted) / 1000.0, peakKiB);
    return 0;
}
