#pragma once
// Project files (".R482") and the per-model default files: the image written as three raw pieces with no
// header. Also the program folder, the default file of each model, the capacity a default file implies,
// the merges from the default file that the radio operations use, and the ship-mode file name.

#include "core/FileSafety.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/RadioImage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

constexpr int kProjectFileSize = 0x1C100; // 114,944 bytes
// Bytes after the image are ignored, but a file this much larger is no project file and is not read.
constexpr std::size_t kProjectFileReadLimit = 0x100000;

// One piece of the image as the file stores it.
struct ProjectFilePiece {
    int imageOffset;
    int size;
};
// EEPROM part, flash pages 0-0xD7, and the first half of page 0xE0; pages 0xD8-0xDF are never stored.
inline constexpr ProjectFilePiece kProjectFilePieces[] = {
    {0x0000, 0x1000}, {0x1000, 0x1B000}, {0x1D000, 0x100}};

// String ids of the messages these functions show (a failed save shows those of ReportFileWriteFailure).
enum ProjectFileMessage : int {
    kMsgNoDefaultFile = 33304, // the model's default file is missing
};

// Each model's default file and the capacity its name implies.
struct DefaultTemplateRow {
    ModelCode code;
    const char* fileName;
    int channelCapacity; // units of 8 channels
    int groupCount;
};
std::span<const DefaultTemplateRow> DefaultTemplateTable();

int ReadProjectFile(const std::string& path, Byte* image);
int LoadProjectFile(const std::string& path, Byte* image);
int SaveProjectFile(const std::string& path, const Byte* image);
int FileExistsWithSize(const std::string& path, std::int32_t sizeLow, std::int32_t sizeHigh);
int CompareImages(const Byte* a, const Byte* b);

std::string GetModuleFolder();
std::string GetProgramFolder();

std::string GetTemplateFileName(ModelCode code, bool allowFallback);
std::string GetFallbackTemplateFileName();
void SetCapacityFromFileName(Byte* image, const std::string& fileName);

// Full path of the default file of the image's model; empty when the model or the program folder is unknown.
std::string DefaultFilePathFor(const Byte* image);

bool FillFromDefaultTemplate(Byte* image);
bool CopyTemplateAdjustValues(Byte* image);
// Copies the whole flash page from the default file of the radio model `model` is an image of into the image;
// false, with the image unchanged, when that file cannot be read.
bool CopyTemplatePage(const Byte* model, int page, Byte* image);

std::string MakeShipModeFileName(const Byte* image);
