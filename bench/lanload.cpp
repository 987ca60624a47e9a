// zelt-lanload FILE...: loads each language file as the program does and prints what it holds,
// for measuring the memory a language file costs (/usr/bin/time -v build/bench/zelt-lanload F).

#include "lang/UXMLLan.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const zelt::TXMLLan lan(QString::fromLocal8Bit(argv[i]));
        std::printf("%s: %s, font \"%s\", MSGMESSAGE \"%s\"\n", argv[i],
                    lan.Loaded() ? "loaded" : "not loaded", qPrintable(lan.FontName()),
                    qPrintable(lan.GetMessageText(QStringLiteral("MSGMESSAGE"))));
        if (!lan.Loaded()) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
