#include "bottom/Bottom.h"
#include "top/Top.h"
#include "ui_Top.h"
#include <QWidget>
