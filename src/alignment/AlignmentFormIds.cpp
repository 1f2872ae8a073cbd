/*
 * Turns a tuning page class and its sub-mode into a form id by scanning one constant table, and
 * hands back the caller's default id when no row fits.
 */
#include "alignment/AlignmentFormIds.h"

namespace {

using enum AlignmentPageClass;

struct AlignmentFormRow {
    AlignmentPageClass page;
    int subMode;
    int formId;
};

// MaxDev with sub-mode 1 gives 276. Vox and Select have no row for sub-mode 1, so there the
// default id comes back.
constexpr AlignmentFormRow kAlignmentForms[] = {
    {Frequency, kAnySubMode, 275},
    {MaxDev, 0, 277},
    {MaxDev, 1, 276},
    {ModBal, 0, 279},
    {ModBal, 1, 278},
    {Battery, kAnySubMode, 280},
    {Battery2, kAnySubMode, 306},
    {Vox, 0, 283},
    {Vox, 2, 281},
    {Vox, 3, 282},
    {RxTune1, kAnySubMode, 284},
    {Sql2, 0, 288},
    {Sql2, 1, 286},
    {Sql2, 2, 290},
    {Sql2, 3, 292},
    {Sql2, 4, 287},
    {Sql2, 5, 285},
    {Sql2, 6, 289},
    {Sql2, 7, 291},
    {RxTune2, kAnySubMode, 293},
    {RxTune3, kAnySubMode, 307},
    {SubAudioCtcss, 0, 295},
    {SubAudioCtcss, 1, 294},
    {SubAudioDcs, 0, 297},
    {SubAudioDcs, 1, 296},
    {Dtmf, kAnySubMode, 298},
    {SeqTone, kAnySubMode, 299},
    {TxPower, 0, 300},
    {TxPower, 1, 303},
    {TxPower, 2, 302},
    {TxPower, 3, 301},
    {RxVco, kAnySubMode, 304},
    {TxVco, kAnySubMode, 305},
    {Sql3, 0, 311},
    {Sql3, 1, 309},
    {Sql3, 2, 313},
    {Sql3, 3, 315},
    {Sql3, 4, 310},
    {Sql3, 5, 308},
    {Sql3, 6, 312},
    {Sql3, 7, 314},
    {Select, 0, 316},
    {Select, 2, 318},
};

} // namespace

int GetAlignmentFormId(int subMode, int defaultFormId, AlignmentPageClass page)
{
    // The first fitting row wins, so a kAnySubMode row must not stand ahead of sub-mode rows of
    // the same class.
    for (const AlignmentFormRow& row : kAlignmentForms)
        if (row.page == page && (row.subMode == kAnySubMode || row.subMode == subMode))
            return row.formId;
    return defaultFormId;
}
