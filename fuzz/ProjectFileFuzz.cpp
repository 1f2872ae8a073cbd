// A project file from outside: read as the document opens one, then everything that derives counts, indices
// and names from the image's bytes before any window shows it.

#include "FuzzSupport.h"

#include "channel/NarrowbandRules.h"
#include "image/AlignmentItems.h"
#include "image/ChannelRecordItems.h"
#include "image/FiveToneItems.h"
#include "image/FlashPage0Items.h"
#include "image/GroupRules.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "image/RadioImage.h"

#include <memory>
#include <vector>

namespace {

void ReadEverythingDerived(Byte* image)
{
    // What the document does after reading a file.
    UpdateGroupEmptyFlags(image);
    LimitUhfUpperEdge(image);
    // What the model, capacity and group code reads from the image.
    (void)IdentifyModel(image);
    (void)DefaultFilePathFor(image);
    (void)MakeShipModeFileName(image);
    (void)GetPowerOnTag(image);
    (void)FindLastUsedChannel(image);
    (void)GetMaxGroupMembers(image);
    (void)FindFirstConventionalGroup(image);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        (void)GetChannelTag(image, channel);
        (void)IsChannelEmpty(channel, image);
        (void)IsChannelInAnyGroup(image, channel);
        (void)GetChannelTxPowerValue(image, channel);
    }
    for (int group = 0; group < kGroupCount; ++group)
        (void)GetGroupType(group, image);
    for (int record = 0; record < kFiveToneDecodeRecordCount; ++record) {
        (void)Get5ToneDecodeTag(image, record);
        (void)Get5ToneDecodeCodeText(image, record, kFiveToneMaxCodeDigits);
    }
    for (int entry = 0; entry < kFiveToneEncodeEntryCount; ++entry) {
        (void)Get5ToneEncodeTag(image, entry);
        (void)Get5ToneEncodeCodeText(image, entry, kFiveToneMaxCodeDigits);
    }
    for (int n = 0; n < kFiveToneStatusTextCount; ++n)
        (void)Get5ToneStatusText(image, n);
    // The clean-ups that saving and the group editor run over whatever the file held.
    PurgeInvalidGroupMembers(image);
    MarkChannelsBeyondCapacityEmpty(image);
    for (int group = 0; group < kGroupCount; ++group)
        CompactGroupMembers(image, group);
    ValidatePriorityChannel(image);
}

// A file of full size is written as it stands. A shorter input is a list of patches (three bytes of offset,
// one of value) over a default file, so the fuzzer spends its time on the image's content rather than on
// the size check; the run script puts that file beside the target as "base.R482".
std::vector<std::uint8_t> FileContent(const std::uint8_t* data, std::size_t size)
{
    if (size >= static_cast<std::size_t>(kProjectFileSize))
        return {data, data + size};
    static const std::vector<std::uint8_t> base = [] {
        std::vector<std::uint8_t> bytes(kProjectFileSize, 0xFF);
        if (std::FILE* file = std::fopen((fuzz::ProgramFolder() + "base.R482").c_str(), "rb")) {
            (void)std::fread(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return bytes;
    }();
    std::vector<std::uint8_t> content = base;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        const std::size_t offset = (data[i] << 16 | data[i + 1] << 8 | data[i + 2]) % content.size();
        content[offset] = data[i + 3];
    }
    return content;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The name decides the capacity the file implies; a default file's name exercises that path too.
    static const std::string path = fuzz::ProgramFolder() + "default611vc.R482";
    const std::vector<std::uint8_t> content = FileContent(data, size);
    fuzz::WriteFile(path, content.data(), content.size());
    auto image = std::make_unique<RadioImage>();
    image->fill(0xFF);
    if (LoadProjectFile(path, image->data()) != 1)
        return 0;
    ReadEverythingDerived(image->data());
    return 0;
}
