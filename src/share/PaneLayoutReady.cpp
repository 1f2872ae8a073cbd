#include "share/PaneLayoutReady.h"

bool g_paneLayoutReady = false;
