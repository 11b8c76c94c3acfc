// Writes the system's menu entry of the package: the same entry the per-user installation
// writes, naming the program on the PATH and the icon theme's icon.
#include <QCoreApplication>
#include <QString>
#include <cstdio>

#include "platform/desktop/DesktopLauncher.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tw_desktop_entry FILE\n", stderr);
        return 2;
    }
    QString error;
    const QString program = QStringLiteral("tidewake");
    if (!tw::platform::DesktopLauncher::write(QString::fromLocal8Bit(argv[1]), program, program,
                                              &error)) {
        std::fprintf(stderr, "tw_desktop_entry: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
