#include "image/OptionTable.h"
#include "signal/twotone_dtmf/Tone2StandardTones.h"
#include "signal/twotone_dtmf/Tone2SystemOptions.h"
#include "signal/twotone_dtmf/TwoToneSetting.h"
#include "support/OptionTableChecks.h"

#include <gtest/gtest.h>

namespace tone2_run_time_tables {

// Tables filled by code: every row is written and the end row follows them, so a look-up of a value the
// table lacks stops there.
TEST(Tone2RunTimeTables, EveryRowIsFilledAndTheEndRowStopsLookUps)
{
    const option_table_checks::FilledTableCase cases[] = {
        {"standard tones", Tone2StandardToneTable, kTone2StandardToneRows - 1},
        {"beep repeat interval", Tone2BeepRepeatIntervalOptions, 16},
        {"call beep level", Tone2CallBeepLevelOptions, 17},
        {"call encode code", Tone2CallEncodeCodeOptions, 17},
        {"view sections", Tone2ViewSections, 3},
        {"alert beep", Tone2AlertBeepOptions, 11},
    };
    for (const auto& c : cases)
        option_table_checks::ExpectFilledAndEnded(c);
    EXPECT_EQ(Tone2ViewSection(kTone2DecodeViewIndex), "Tone2_Decode");
    EXPECT_EQ(Tone2ViewSection(4), "");
}

} // namespace tone2_run_time_tables
