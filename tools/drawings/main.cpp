// Draws the program's pictures from their descriptions in data/pictures:
//   mkdrawings circuits    DESCRIPTION OUTPUT-FOLDER
//   mkdrawings products    DESCRIPTION OUTPUT-FOLDER
//   mkdrawings workpieces  DESCRIPTION OUTPUT-FOLDER
//   mkdrawings resultnotes DESCRIPTION OUTPUT-FOLDER LANGUAGE-FOLDER
//   mkdrawings --list FAMILY DESCRIPTION      (the picture names, one a line)
// Every picture is written as "<name>.JPG" at its base size and "<name>@2x.JPG" at double size.

#include "DrawingKit.h"
#include "Drawings.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: mkdrawings circuits|products|workpieces DESCRIPTION OUTPUT-FOLDER\n"
                 "       mkdrawings resultnotes DESCRIPTION OUTPUT-FOLDER LANGUAGE-FOLDER\n"
                 "       mkdrawings --list FAMILY DESCRIPTION\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A build machine has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) return Usage();
    try {
        if (args[0] == QLatin1String("--list")) {
            const QString& family = args[1];
            const QString& description = args[2];
            QStringList names;
            if (family == QLatin1String("circuits"))
                names = drawings::CircuitPictureNames(description);
            else if (family == QLatin1String("products"))
                names = drawings::ProductPictureNames(description);
            else if (family == QLatin1String("workpieces"))
                names = drawings::WorkpiecePictureNames(description);
            else if (family == QLatin1String("resultnotes"))
                names = drawings::ResultNotePictureNames(description);
            else
                return Usage();
            for (const QString& n : names) std::printf("%s\n", qPrintable(n));
            return 0;
        }
        const QString& family = args[0];
        const QString& description = args[1];
        const QString& folder = args[2];
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "mkdrawings: cannot make the folder %s\n", qPrintable(folder));
            return 1;
        }
        if (family == QLatin1String("circuits"))
            drawings::DrawCircuits(description, folder);
        else if (family == QLatin1String("products"))
            drawings::DrawProducts(description, folder);
        else if (family == QLatin1String("workpieces"))
            drawings::DrawWorkpieces(description, folder);
        else if (family == QLatin1String("resultnotes") && args.size() == 4)
            drawings::DrawResultNotes(description, args[3], folder);
        else
            return Usage();
    } catch (const drawings::DrawingError& e) {
        std::fprintf(stderr, "mkdrawings: %s\n", e.what());
        return 1;
    }
    return 0;
}
