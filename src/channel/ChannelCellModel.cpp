/*
 * Copies an end-marked option table into an owned list, treating a null table as empty.
 */
#include "channel/ChannelCellModel.h"

std::vector<ST_DISPDATA> OptionList(const ST_DISPDATA* table)
{
    std::vector<ST_DISPDATA> list;
    for (; table != nullptr && table->value != kOptionTableEnd; ++table)
        list.push_back(*table);
    list.push_back({kOptionTableEnd, "", ""});
    return list;
}
