/*
 * Supplies the heading texts and widths of three grids as read-only spans. The encode and decode
 * catalogues are fixed arrays, while the system catalogue is put together at run time from a fixed
 * part and 31 numbered columns. All three sit in function-local statics that stay alive until the
 * program ends, so a caller may keep a span and the text pointers inside it without owning
 * anything.
 */
#include "signal/fivetone/FiveToneSystemColumns.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Returns the rows by value, but the number texts in them are borrowed from a static array, so
// copies of the rows stay valid too.
std::vector<FiveToneColumnHeading> BuildSystemHeadings()
{
    // Order is the contract here: these 43 rows are columns 0 to 42 of the system grid, so the
    // decode codes appended below begin at 43, the value of kFirstDecodeCode. Inserting a row
    // shifts all that follow and has to go with the Column enum.
    std::vector<FiveToneColumnHeading> rows = {
        {"Sys\nNo.", "Sys\nNo.", 480},
        {"Repeater", "Table", 960},
        {"Repeater", "Code", 540},
        {"Call/ID Code", "Table", 960},
        {"Call/ID Code", "Call", 540},
        {"Call/ID Code", "ID", 540},
        {"Moni\nSW", "Moni\nSW", 900},
        {"CH\nSW", "CH\nSW", 900},
        {"PTT\nSW", "PTT\nSW", 480},
        {"LIT", "LIT", 480},
        {"ID\nFlow", "ID\nFlow", 960},
        {"ANI\nTrans", "ANI\nTrans", 1020},
        {"C/D\nComp", "C/D\nComp", 540},
        {"Spr\nimp", "Spr\nimp", 480},
        {"Duty", "Duty", 600},
        {"Back\nup", "Back\nup", 480},
        {"Status", "Mode", 940},
        {"Status", "Dgt", 480},
        {"Status", "Gap", 480},
        {"Auto Reset", "Time", 1080},
        {"Auto Reset", "Beep", 540},
        {"TAG\nDisp", "TAG\nDisp", 540},
        {"ANI\nDisp", "ANI\nDisp", 540},
        {"Side Tone", "Emg", 540},
        {"Side Tone", "Call", 540},
        {"Side Tone", "ANI", 540},
        {"Min\nDgt", "Min\nDgt", 480},
        {"Moni\nMode", "Moni\nMode", 900},
        {"Rep\nTone", "Rep\nTone", 540},
        {"Grp\nTone", "Grp\nTone", 540},
        {"Last Gap\nTone", "Last Gap\nTone", 1020},
        {"Periodic\nANI Time", "Periodic\nANI Time", 940},
        {"ANI\nL/O Prd", "ANI\nL/O Prd", 900},
        {"Transpond\nDelay", "Transpond\nDelay", 1080},
        {"Clear to\nTranspond", "Clear to\nTranspond", 1020},
        {"Auto TX\nTime", "Auto TX\nTime", 900},
        {"Lead In\nDelay", "Lead In\nDelay", 1080},
        {"Ext 1st\nTone", "Ext 1st\nTone", 1080},
        {"2nd Last\nGap Time", "2nd Last\nGap Time", 1080},
        {"Last Gap\nTime", "Last Gap\nTime", 1080},
        {"Lead Out\nDelay", "Lead Out\nDelay", 1080},
        {"ACK", "Dec Time", 900},
        {"ACK", "Retry", 1080},
    };
    // The headings keep bare char pointers, so the strings they point into must outlive this
    // function; a plain local array would leave them dangling.
    static const std::array<std::string, 31> numbers = [] {
        std::array<std::string, 31> texts;
        // Index 0 gives "1" and index 30 gives "31", the range of the decode codes.
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = std::to_string(i + 1);
        return texts;
    }();
    // Taken by reference on purpose: c_str() of a loop copy would point into a string that dies at
    // the end of each pass.
    for (const std::string& number : numbers)
        rows.push_back({"Decode Code", number.c_str(), 480});
    return rows;
}

} // namespace

std::span<const FiveToneColumnHeading> FiveToneSystemHeadings()
{
    // Built on the first call and constant afterwards, so the vector's storage does not move under
    // spans already handed out.
    static const std::vector<FiveToneColumnHeading> rows = BuildSystemHeadings();
    return rows;
}

std::span<const FiveToneColumnHeading> FiveToneEncodeHeadings()
{
    // Static because the returned span refers to this array rather than copying it; the span takes
    // its length, 18, from the array.
    static const FiveToneColumnHeading rows[] = {
        {"Enc\nNo.", "Enc\nNo.", 480},
        {"Encode\nCode", "Encode\nCode", 1080},
        {"TAG", "TAG", 1080},
        {"Mute\nMode", "Mute\nMode", 900},
        {"Ext\n1st", "Ext\n1st", 480},
        {"Sel", "Sel", 480},
        {"Over\nWrt", "Over\nWrt", 540},
        {"Trans", "Dec", 540},
        {"Trans", "Beep", 540},
        {"Grp\nDgt", "Grp\nDgt", 480},
        {"Input Digit", "1", 480},
        {"Input Digit", "2", 480},
        {"Input Digit", "3", 480},
        {"Input Digit", "4", 480},
        {"Input Digit", "5", 480},
        {"Input Digit", "6", 480},
        {"Input Digit", "7", 480},
        {"Input Digit", "8", 480},
    };
    return rows;
}

std::span<const FiveToneColumnHeading> FiveToneDecodeHeadings()
{
    // Neighbouring cells merge on an equal top text, so the rows of a group such as "Alert" have
    // to stay next to each other.
    static const FiveToneColumnHeading rows[] = {
        {"Dec\nNo.", "Dec\nNo.", 480},
        {"Decode\nCode", "Decode\nCode", 1080},
        {"TAG", "TAG", 1080},
        {"Transpond", "TX LED", 840},
        {"Transpond", "Code", 1600},
        {"Dec/ID\nDisp", "Dec/ID\nDisp", 1020},
        {"Call\nDisp", "Call\nDisp", 900},
        {"Mute\nMode", "Mute\nMode", 900},
        {"Scan", "Scan", 900},
        {"Stun", "Stun", 900},
        {"Auto\nTX", "Auto\nTX", 540},
        {"Emg\nOFF", "Emg\nOFF", 480},
        {"Emg", "Emg", 480},
        {"PTT\nINH", "PTT\nINH", 480},
        {"ST\nReq", "ST\nReq", 480},
        {"Decode LED", "Mode", 1440},
        {"Decode LED", "Color", 900},
        {"Alert", "Mode", 960},
        {"Alert", "Repeat", 1020},
        {"Alert", "Beep", 540},
        {"ACC Control", "1", 600},
        {"ACC Control", "2", 600},
        {"ACC Control", "3", 600},
        {"ACC Control", "4", 600},
    };
    return rows;
}
