#pragma once
// The data update as a part of the program (shell/ULazyParts.h): the program's module
// zelt-update exports it; a program or test that links the update's code provides it with
// ProvideUpdatePart(&UpdatePartItself()).

#include "shell/ULazyParts.h"

namespace zelt {

const TUpdatePart& UpdatePartItself();

}  // namespace zelt
