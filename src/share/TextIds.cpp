#include "share/TextIds.h"

#include <algorithm>
#include <iterator>

namespace {

struct FormRange {
    int first;
    int last;
};

// Forms 171-175 (ANI), 371 (Vote Menu) and 638-640 (LTR) are kept in English.
constexpr FormRange kUntranslatedForms[] = {{171, 175}, {371, 371}, {638, 640}};

bool InField(int value, int limit)
{
    return value >= 0 && value < limit;
}

} // namespace

int MakeTextId(int group, int formId, int controlId)
{
    if (!InField(group, kTextIdGroupLimit) || !InField(formId, kTextIdFormLimit) ||
        !InField(controlId, kTextIdControlLimit))
        return -1;
    return group * kTextIdFormLimit * kTextIdControlLimit + formId * kTextIdControlLimit + controlId;
}

int TextIdForm(int textId)
{
    return (textId % (kTextIdFormLimit * kTextIdControlLimit)) / kTextIdControlLimit;
}

bool IsUntranslatedForm(int textId)
{
    const int form = TextIdForm(textId);
    return std::any_of(std::begin(kUntranslatedForms), std::end(kUntranslatedForms),
                       [form](const FormRange& range) { return form >= range.first && form <= range.last; });
}
