// zelt-grow-catalogue: the development catalogue grown as the benchmarks grow it, into a file of
// its own, for measuring the programs on it (docs/performance.md, the scaling table):
//   zelt-grow-catalogue SOURCE.mdb OUT.mdb SERIES_COPIES MODEL_COPIES
// 10 1 gives ten times the development catalogue's models, 10 10 a hundred times.

#include "GrowCatalogue.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    const int series = argc == 5 ? QByteArray(argv[3]).toInt() : 0;
    const int models = argc == 5 ? QByteArray(argv[4]).toInt() : 0;
    if (series < 1 || models < 1) {
        std::fprintf(stderr,
                     "usage: zelt-grow-catalogue SOURCE.mdb OUT.mdb SERIES_COPIES MODEL_COPIES\n");
        return 2;
    }
    const QString error = bench::GrowCatalogue(QString::fromLocal8Bit(argv[1]),
                                               QString::fromLocal8Bit(argv[2]), series, models);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "zelt-grow-catalogue: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
