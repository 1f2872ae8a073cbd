#include "brelm/BrelmStrings.h"

#include "brelm/FirmwareWriteThread.h"
#include "core/FileSafety.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr ProgramString kBrelmStrings[] = {
    {kStrComPort, "&COM Port"},
    {kStrBaudRate, "&Baud Rate"},
    {kStrConfigure, " CONFIGURE "},
    {kStrConnectedType, "Connected Type"},
    {kStrQic20Series, "QIC-20 Series"},
    {kStrQic6, "QIC-6"},
    {kStrNotFound, "Not Found"},
    {kStrReload, "&Reload"},
    {kStrBrowse, "Br&owse"},
    {kStrWrite, "&WRITE"},
    {kStrFileConv, "&File Conv"},
    {kStrDump, "&Dump"},
    {kStrClose, "C&lose"},
    {kStrPassword, "Password"},
    {kStrOk, "OK"},
    {kStrCancel, "Cancel"},
    {kStrFileColumn, "File"},
    {kStrDateColumn, "Date"},
    {kStrBrowsePrompt, "Please select the Brelm file folder."},
    {kStrHeaderProductName, "[PRODUCT NAME   ]"},
    {kStrHeaderFirmVersion, "[FIRM VERSION   ]"},
    {kStrHeaderCheckSum, "[CHECK SUM      ]"},
    {kStrHeaderFileName, "[File Name      ]"},
    {kStrHeaderChipName, "[Chip Name      ]"},
    {kStrHeaderProductCode, "[Product Code   ]"},
    {kStrHeaderProductAddress, "[Product Address]"},
    {kStrHeaderOther1, "[Other 1        ]"},
    {kStrHeaderOther2, "[Other 2        ]"},
    {kStrFileCannotOpen, "The file cannot be opened."},
    {kStrConfirmExit, "Are you sure you want to finish this program? "},
    {kStrMicJackPower,
     "If the programming cable is connected to the Microphone Jack, supply the DC voltage to the radio."},
    {kStrMicSpQic20Baud,
     "In case of connecting with QIC-20/A and MIC/SP Jack,\nthe Baud Rate should be set \"38400bps\"."},
    {kStrQic22Series, "QIC-22 Series"},
    {kStrMicSpQic22Baud,
     "In case of connecting with QIC-22 and MIC/SP Jack, \nthe Baud Rate should be set \"38400bps\" or "
     "\"115200bps\"."},
    {kStrMicSpQic6Baud,
     "In case of connecting with QIC-6 and MIC/SP Jack, \nthe Baud Rate should be set \"38400bps\"."},
    {kStrDumpNotProvided, "not provided"},
    {kStrWriteNotStarted, "The write could not be started."},
};

constexpr int kErrorMessages[] = {kStrFileCannotOpen, kStrFileMalformed, kStrWriteNotStarted,
                                  kMsgFileReadOnly, kMsgFileWriteError};
// The range of Brelm's string ids; the write run's texts are looked for inside it.
constexpr int kFirstBrelmString = 141;
constexpr int kLastBrelmString = 199;

struct MergedTable {
    std::vector<std::string> runTexts;
    std::vector<ProgramString> rows;
};

MergedTable MergeWithRunTexts()
{
    MergedTable table;
    table.runTexts.reserve(kLastBrelmString - kFirstBrelmString + 1); // the rows point into these texts
    table.rows.assign(std::begin(kBrelmStrings), std::end(kBrelmStrings));
    for (int id = kFirstBrelmString; id <= kLastBrelmString; ++id) {
        std::string text = FirmwareWriteText(id);
        if (text.empty())
            continue;
        table.runTexts.push_back(std::move(text));
        table.rows.push_back({id, table.runTexts.back().c_str()});
    }
    return table;
}

} // namespace

int BrelmCaptionId(int stringId)
{
    return std::ranges::find(kErrorMessages, stringId) != std::end(kErrorMessages) ? kStrErrorCaption
                                                                                   : kStrBrelmCaption;
}

std::span<const ProgramString> BrelmStringTable()
{
    static const MergedTable table = MergeWithRunTexts();
    return table.rows;
}
