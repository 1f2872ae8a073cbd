/*
 * Gives the shared drag record its one definition; its entries are 0, not 255, until Begin runs.
 */
#include "signal/fivetone/FiveToneSystemDrag.h"

Tone5DragRecord Tone5DragData;
