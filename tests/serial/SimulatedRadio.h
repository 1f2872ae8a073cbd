#pragma once
// A runner's world for tests: the simulated radio holding a known memory, the model's default file in the
// program folder, the fake progress dialog, and the access level and cable restored afterwards.
//
// The radio's memory is the default file of its model (as an upload's merge leaves it) with the radio's own
// identity, a pattern in every other EEPROM byte and flash page, and four channels in use (0, 9, 511 and
// 639). The caller's image is a different pattern, so every byte of an upload's result shows where it came
// from.

#include "FakeProgressDialog.h"
#include "SimulatedLink.h"
#include "support/TestHooks.h"

#include "channel/NarrowbandRules.h"
#include "core/ProgramGlobals.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/ProjectFile.h"
#include "image/SharedOptionTables.h"
#include "serial/AlignmentOperations.h"
#include "serial/RDCommunicationEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

constexpr const char* kModelDefaultFile = "default614vc.R482";
constexpr Byte kCallerFill = 0x5A;
constexpr int kProductCodeOffset = 2;
constexpr int kFirmwareVariantOffset = 3;
constexpr int kPasswordPage = 1;
constexpr int kPasswordFlagOffset = 0x1E0;

inline std::unique_ptr<RadioImage> LoadBuiltDefaultFile(const std::string& name = kModelDefaultFile)
{
    auto image = std::make_unique<RadioImage>();
    image->fill(0xFF);
    EXPECT_TRUE(LoadProjectFile(std::string(RD482_BIN_DIR) + "/" + name, image->data()));
    return image;
}

// Marks exactly the given channels in use.
inline void SetUsedChannels(Byte* image, std::initializer_list<int> channels)
{
    for (int channel = 0; channel < kChannelCount; ++channel)
        SetFlashBitMsb(channel, kChannelAllocationBits, image, 1);
    for (int channel : channels)
        SetFlashBitMsb(channel, kChannelAllocationBits, image, 0);
}

// The model's default file as an upload's merge leaves it: the built file once through FinishReadImage.
inline std::unique_ptr<RadioImage> MakeSettledDefaultFile()
{
    auto settled = LoadBuiltDefaultFile();
    const RadioImage built = *settled;
    FinishReadImage(settled->data(), built.data(), g_accessLevel);
    return settled;
}

inline std::unique_ptr<RadioImage> MakeRadioMemory(const RadioImage& defaultFile)
{
    auto radio = std::make_unique<RadioImage>(defaultFile);
    RadioImage& memory = *radio;
    for (int i = 0; i < kEepromSize; ++i)
        memory[i] = static_cast<Byte>(i * 7 + 3);
    memory[kProductCodeOffset] = 25;
    memory[kFirmwareVariantOffset] = 0;
    // Pages 0 and 0x4F stay the default file's, so the merge with the default file changes nothing.
    for (int page = 1; FlashOffset(page + 1, 0) <= kImageSize; ++page)
        if (page != 0x4F)
            for (int i = 0; i < kFlashPageSize; ++i)
                memory[FlashOffset(page, i)] = static_cast<Byte>((page * 31 + i) ^ 0xA5);
    memory[FlashOffset(kPasswordPage, kPasswordFlagOffset)] |= 0x04; // the radio asks for no password
    SetUsedChannels(memory.data(), {0, 9, 511, 639});
    return radio;
}

// The default alignment file an alignment run loads for the radio: the test channels' image in the program
// folder's "Alignment Data", under the name the radio's flash page 0 gives. False when it was not written.
inline bool InstallAlignmentFile(const ScopedTestHooks& hooks, const RadioImage& radioMemory,
                                 const RadioImage& testChannels)
{
    const Byte* radioPage0 = radioMemory.data();
    const std::string name = MakeAlignmentFileName(GetFrequencyType(radioPage0), GetProductType(radioPage0),
                                                   GetBandType(radioPage0));
    if (name.empty())
        return false;
    std::filesystem::create_directory(hooks.PathOf("Alignment Data"));
    return SaveProjectFile(hooks.PathOf("Alignment Data/" + name), testChannels.data());
}

class SimulatedRadio : public testing::Test {
protected:
    void SetUp() override
    {
        defaultFile = MakeSettledDefaultFile();
        ASSERT_TRUE(SaveProjectFile(hooks.PathOf(kModelDefaultFile), defaultFile->data()));
        radioMemory = MakeRadioMemory(*defaultFile);
        caller = std::make_unique<RadioImage>();
        caller->fill(kCallerFill);
    }
    void TearDown() override
    {
        if (radio)
            radio->Stop();
        g_accessLevel = savedLevel_;
        g_comInterfaceType = savedInterface_;
    }

    void StartRadio(radiosim::RadioKind kind = radiosim::RadioKind::InProgrammingMode, int baudRate = 0)
    {
        radio = std::make_unique<radiosim::RadioSimulator>(radiosim::SimulatorOptions{kind, baudRate, 50});
        radio->LoadImage(radioMemory->data(), kImageSize);
        ASSERT_TRUE(radio->Start());
    }

    // Runs the operation on the caller's image as the main frame does; keeps the runner's error code.
    bool Run(int operation, const std::string& port = {})
    {
        RDCommunicationEvent runner(port.empty() ? radio->DevicePath() : port, kLinkBaudRate);
        CopyPasswordDigitsToComm(runner, caller->data());
        runner.connectWaits = connectWaits;
        runner.linkTimeouts = linkTimeouts;
        const bool succeeded = runner.RunOperation(operation, caller->data());
        errorCode = runner.ErrorCode();
        linkLeftOpen = runner.Link().IsOpen();
        return succeeded;
    }

    ProgressRecord& Progress() { return *progress.record; }

    ScopedTestHooks hooks;
    ScopedFakeProgress progress;
    std::unique_ptr<radiosim::RadioSimulator> radio;
    std::unique_ptr<RadioImage> defaultFile; // in the program folder
    std::unique_ptr<RadioImage> radioMemory;
    ConnectWaits connectWaits; // the program's, unless a test shortens them
    SerialTimeouts linkTimeouts = kSimulatedRadioTimeouts;
    std::unique_ptr<RadioImage> caller;
    int errorCode = -1;
    bool linkLeftOpen = true;

private:
    int savedLevel_ = g_accessLevel;
    int savedInterface_ = g_comInterfaceType;
};

// The frames of the program's requests, as the radio receives them.
inline Bytes WithSum(Bytes frame)
{
    unsigned sum = 0;
    for (std::uint8_t byte : frame)
        sum += byte;
    frame.push_back(static_cast<std::uint8_t>(sum));
    return frame;
}

inline Bytes EepromReadFrame(int address, int length)
{
    return WithSum({0xF4, 0x00, 0x05, static_cast<std::uint8_t>(address >> 8),
                    static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(length >> 8),
                    static_cast<std::uint8_t>(length)});
}

inline Bytes FlashReadFrame(int page)
{
    return WithSum({0xF6, 0x00, 0x03, static_cast<std::uint8_t>(page >> 8), static_cast<std::uint8_t>(page)});
}

inline const Bytes kEndFrame{0x38, 0x00, 0x01, 0x39};
