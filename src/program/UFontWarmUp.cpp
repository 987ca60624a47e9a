#include "program/UFontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace zelt {

TFontWarmUp::TFontWarmUp() : FConfiguration([] { FcInit(); }) {}

void TFontWarmUp::ApplicationMade() {
    // The font database is filled from the configuration: that must be read first.
    if (FConfiguration.joinable()) FConfiguration.join();
    FDatabase = std::jthread([] { QFontDatabase::styles(QString()); });
}

void TFontWarmUp::Finish() {
    for (std::jthread* thread : {&FConfiguration, &FDatabase})
        if (thread->joinable()) thread->join();
}

}  // namespace zelt
