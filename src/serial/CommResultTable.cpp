#include "serial/CommResultTable.h"

#include "core/CoreHooks.h"
#include "share/LanguageText.h"

#include <algorithm>

namespace {

constexpr unsigned kE = kMbOk | kMbIconWarning;
constexpr unsigned kI = kMbOk | kMbIconInformation;
constexpr unsigned kYN = kMbYesNo | kMbIconInformation;
constexpr unsigned kOC = kMbOkCancel | kMbIconInformation;

constexpr int kCaptionError = 107;
constexpr int kCaptionProgram = 57344;
constexpr int kCaptionRecovery = 33101;
constexpr int kCaptionAdjDefault = 33201;

constexpr CommResultRow kCommResults[] = {
    {1, 32909, kCaptionError, kE},       {2, 32910, kCaptionError, kE},
    {3, 32911, kCaptionError, kE},       {5, 32912, kCaptionError, kE},
    {4, 32913, kCaptionError, kE},       {6, 32914, kCaptionError, kE},
    {7, 32915, kCaptionProgram, kI},     {8, 32916, kCaptionProgram, kI},
    {9, 32917, kCaptionProgram, kYN},    {10, 33000, kCaptionError, kE},
    {11, 33001, kCaptionError, kE},      {12, 33002, kCaptionError, kE},
    {13, 33003, kCaptionError, kE},      {14, 33004, kCaptionError, kE},
    {15, 33102, kCaptionRecovery, kOC},  {16, 33103, kCaptionRecovery, kE},
    {17, 33104, kCaptionRecovery, kI},   {18, 33105, kCaptionRecovery, kI},
    {19, 33106, kCaptionRecovery, kI},   {20, 33107, kCaptionRecovery, kI},
    {21, 33111, kCaptionRecovery, kOC},  {22, 33109, kCaptionRecovery, kI},
    {23, 33110, kCaptionRecovery, kE},   {24, 33112, kCaptionRecovery, kI},
    {25, 33113, kCaptionRecovery, kE},   {26, 33114, kCaptionRecovery, kI},
    {27, 33115, kCaptionRecovery, kE},   {28, 33116, kCaptionRecovery, kI},
    {29, 33117, kCaptionRecovery, kE},   {30, 33118, kCaptionRecovery, kI},
    {31, 33119, kCaptionRecovery, kE},   {32, 33120, kCaptionRecovery, kI},
    {33, 33121, kCaptionRecovery, kI},   {34, 33202, kCaptionAdjDefault, kOC},
    {35, 33203, kCaptionAdjDefault, kE}, {36, 33204, kCaptionAdjDefault, kE},
    {37, 33205, kCaptionAdjDefault, kI}, {38, 33301, kCaptionProgram, kI},
};

struct ProgressTextRow {
    int key;
    int stringId;
};

constexpr ProgressTextRow kProgressTexts[] = {
    {kTextSwitchOnUpload, 32905},
    {kTextSwitchOnDownload, 32906},
    {kTextUploading, 32907},
    {kTextDownloading, 32908},
    {kTextPleaseWait, 33052},
    {kTextSwitchOnAlignment, 33006},
    {kTextMobileOrPortableUpload, 115},
    {kTextMobileOrPortableDownload, 116},
    {kTextMobileOrPortableAlignment, 117},
};

const CommResultRow* FindResult(int code)
{
    const auto found = std::find_if(std::begin(kCommResults), std::end(kCommResults),
                                    [code](const CommResultRow& row) { return row.code == code; });
    return found != std::end(kCommResults) ? &*found : nullptr;
}

} // namespace

ST_DISPDATA OperationTitleTable[] = {
    {0, "", ""},
    {1, "Upload", ""},
    {2, "Download", ""},
    {kTitleUpload, "Upload", ""},
    {kTitleDownload, "Download", ""},
    {kTitleAlignment, "Alignment", ""},
    {kTitleRecovery, "Radio Data Recovery", ""},
    {kTitleAdjToDefault, "ADJ-Data Return To Default", ""},
    {kOptionTableEnd, "", ""},
};

std::span<const CommResultRow> CommResultTable()
{
    return kCommResults;
}

std::string GetCommResultText(int code)
{
    const CommResultRow* row = FindResult(code);
    return row != nullptr ? LoadLanguageString(row->textId) : std::string();
}

std::string GetCommResultCaption(int code)
{
    const CommResultRow* row = FindResult(code);
    return row != nullptr ? LoadLanguageString(row->captionId) : std::string();
}

int GetCommResultFlags(int code)
{
    const CommResultRow* row = FindResult(code);
    return row != nullptr ? static_cast<int>(row->flags) : -1;
}

std::string GetProgressText(int key)
{
    for (const ProgressTextRow& row : kProgressTexts)
        if (row.key == key)
            return LoadLanguageString(row.stringId);
    return {};
}
