#include "brelm/BrelmStrings.h"

#include <algorithm>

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
    {kStrFileMalformed, "It found a mistake by the internal format of the file. "},
    {kStrErrorSync, "Error : 03\nSynchronization Error."},
    {kStrErrorProduct, "Error : 04\nProduct Error."},
    {kStrErrorBlockTimeout1, "Error : 05\n%02X Block Timeout Error 1.\nRetry to write the firmware."},
    {kStrErrorBlockTimeout2, "Error : 06\n%02X Block Timeout Error 2.\nRetry to write the firmware."},
    {kStrErrorFlashWrite1, "Error : 07\n%02X Block Flash Writing Error 1.\nRetry to write the firmware."},
    {kStrErrorFlashWrite2, "Error : 08\n%02X Block Flash Writing Error 2.\nRetry to write the firmware."},
    {kStrChecksumCorrect, "CheckSum is correct. (%04X)\n\nWriting Complete."},
    {kStrChecksumWrong,
     "Error : 09\nCheckSum is wrong. (%04X)\n\nWriting Error. \nRetry to write the firmware."},
    {kStrBrelmCaption, "Brelm"},
    {kStrProductMismatch, "Product Type mismatched!\nDo you overwrite the different firmware?"},
    {kStrConfirmExit, "Are you sure you want to finish this program? "},
    {kStrErrorPortOpen, "Error : 01\nComm Port Open Error"},
    {kStrCompleteCaption, "Complete"},
    {kStrErrorCaption, "Error"},
    {kStrErrorCommunication, "Error : 02\nCommunication Error!\nRetry to write the firmware."},
    {kStrErrorTimeOut, "Error : 10\nTime out error.\nRetry to write the firmware."},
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

constexpr int kErrorMessages[] = {
    kStrFileCannotOpen,     kStrFileMalformed,      kStrErrorSync,          kStrErrorProduct,
    kStrErrorBlockTimeout1, kStrErrorBlockTimeout2, kStrErrorFlashWrite1,   kStrErrorFlashWrite2,
    kStrChecksumWrong,      kStrErrorPortOpen,      kStrErrorCommunication, kStrErrorTimeOut,
};

} // namespace

int BrelmCaptionId(int stringId)
{
    if (stringId == kStrChecksumCorrect)
        return kStrCompleteCaption;
    return std::ranges::find(kErrorMessages, stringId) != std::end(kErrorMessages) ? kStrErrorCaption
                                                                                   : kStrBrelmCaption;
}

std::span<const ProgramString> BrelmStringTable()
{
    return kBrelmStrings;
}
