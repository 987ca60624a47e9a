// zelt-core-trivial: the anchor of bench/cli.sh, a Qt Core program that makes its application
// object, writes a line and ends: what any command-line program of ours costs at the least.

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::printf("%s\n", qPrintable(QCoreApplication::applicationName()));
    return 0;
}
