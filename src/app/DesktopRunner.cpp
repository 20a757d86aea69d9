#include "app/DesktopRunner.h"
