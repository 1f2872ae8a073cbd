#pragma once
// Brelm's start-up choices and settings: the service mode the command line asks for and its access code,
// the settings file "Brelm.ini" (the same file RD482 writes the port into), and the version shown in the
// title. The access codes are settings of section "AccessCode"; a typed code is compared, never logged or
// shown.

#include "brelm/FirmwareWrite.h"
#include "common/ServiceModeTable.h"

#include <span>
#include <string>

class IniFile;

// The modes (kFirmwareMode...): manufacture offers File Conv, the full file header, the QIC-20/SPECIAL
// cable and the overwrite of another product; dump offers the Dump button; ship asks no connection place
// and its last message asks to close the program.

constexpr const char* kBrelmSettingsFileName = "Brelm.ini";
constexpr const char* kBrelmLogFileName = "DebugLog.txt";
constexpr int kDefaultBaudRate = 38400;

// The mode the command line asks for (`commandLine[0]` is the program and is skipped): the arguments joined
// by blanks, upper-cased, compared whole with "-MANU", "-DUMP" and "-SHIP"; anything else is the normal
// mode.
int RequestedBrelmMode(std::span<const std::string> commandLine);

// Brelm's modes as service-mode rows; null for a mode without a row (the normal mode).
const ServiceModeRow* FindBrelmServiceMode(int mode);

// The mode granted: the ship mode at once, the manufacture and dump modes after their access code (the
// settings' [AccessCode] entry, else the built-in default) was typed within three tries; 0 when refused.
int CheckModeAccess(int mode, const IniFile& settings, const AccessCodePrompt& prompt);

// [Initialize] of Brelm.ini. The port is the serial device path (empty: the first port found).
struct BrelmSettings {
    std::string comPort;
    int baudRate = kDefaultBaudRate;
    std::string firmwareFolder; // CURRENT_DIR; the program folder when empty or missing
    int logLevel = 0;
};

BrelmSettings ReadBrelmSettings(const IniFile& settings, const std::string& programFolder);

// The writers below rewrite their keys, every other line staying as it was; a file that cannot be saved
// keeps its old content, the failure is told (ReportFileWriteFailure) and the result is false.

// Rewrites COM_PORT, BAUDRATE and CURRENT_DIR ("" when the firmware folder is the program folder, so a
// moved program keeps using its own folder).
bool WriteBrelmSettings(const std::string& path, const BrelmSettings& settings,
                        const std::string& programFolder);

// [Initialize] CONNECTTYPE: the connection place last chosen (0 when none).
int ReadConnectType(const std::string& path);
bool WriteConnectType(const std::string& path, int place);

// [RETURN_CODE] LAST_RESULT: "1" when the last write of this run succeeded, else "0".
bool WriteLastResult(const std::string& path, bool lastWriteResult);

// The version of this build: "Ver.%d.%02d", or "Ver.%d.%02d.%02d" with a third part; empty when `folder`
// holds no file named `fileName` (the program was renamed).
std::string MakeVersionText(const std::string& folder, const std::string& fileName);

// The title's mode suffix: " (M)", " (D)", " (SHIP)" or nothing.
std::string BrelmModeSuffix(int mode);
