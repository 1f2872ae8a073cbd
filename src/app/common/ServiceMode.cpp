#include "app/common/ServiceMode.h"

int g_accessLevel = kAccessNormal;
int g_startMode = 0;
