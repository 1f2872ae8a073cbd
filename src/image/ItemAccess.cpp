/*
 * Records item reads and writes for the innermost ScopedItemAccess of the current thread; the
 * scopes chain through outer_ and must end in reverse order of construction.
 */
#include "image/ItemAccess.h"

namespace image_detail {

thread_local ItemAccessNotes* t_itemAccess = nullptr;

void NoteItemAccess(const Byte* image, int offset, int length, std::uint32_t mask, int stride, int index,
                    bool write)
{
    // Outer scopes get nothing while an inner one lives.
    if (image == t_itemAccess->image) {
        ItemAccess& into = *t_itemAccess->into;
        (write ? into.written : into.read)[{offset, length, mask, stride}].insert(index);
    }
}

} // namespace image_detail

ScopedItemAccess::ScopedItemAccess(const Byte* image, ItemAccess& into)
    : notes_{image, &into}, outer_(image_detail::t_itemAccess)
{
    image_detail::t_itemAccess = &notes_;
}

ScopedItemAccess::~ScopedItemAccess()
{
    image_detail::t_itemAccess = outer_;
}
