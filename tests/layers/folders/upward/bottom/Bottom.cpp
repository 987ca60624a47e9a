#include "bottom/Bottom.h"
#  include "top/Top.h"
