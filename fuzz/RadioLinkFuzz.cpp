// What the radio answers is outside input: every exchange of the link, with its retries, fed the fuzzer's
// bytes as the line's content. The input's first bytes choose the exchange and its arguments.

#include "FuzzLine.h"

#include "serial/RDComCommandRetry.h"

#include <array>
#include <vector>

namespace {

struct Arguments {
    int a;
    int b;
};

bool RunExchange(RDComCommandRetry& link, int choice, Arguments args)
{
    std::array<std::uint8_t, kFlashPageBytes> page{};
    const int length = 1 + args.b % 0x200; // an EEPROM block: 1 to 512 bytes
    std::vector<std::uint8_t> block(static_cast<std::size_t>(length), static_cast<std::uint8_t>(args.a));
    MeterReading meter{};
    switch (choice) {
    case 0:
        return link.ExtendEepromSpecialReadRetry(args.a, length, block.data());
    case 1:
        return link.ExtendEepromSpecialWriteRetry(args.a, length, block.data());
    case 2:
        return link.FlashPageReadRetry(args.a & 0xFF, page.data());
    case 3:
        return link.FlashPageWriteRetry(args.a & 0xFF, page.data());
    case 4:
        return link.ReadMeterRetry(meter);
    case 5:
        return link.SetReferenceValueRetry(args.a);
    case 6:
        return link.SelectChannelNumberRetry(args.a);
    case 7:
        return link.SetTestToneRetry(args.a, args.b);
    case 8:
        return link.TransmitOffRetry();
    case 9:
        return link.Command3DRetry();
    case 10:
        return link.ApplyRetry(args.a, args.b & 0x3FF, [] {});
    case 11:
        return link.SendEnd();
    case 12:
        return link.WaitConnect(args.a % 3, 2);
    default:
        return link.SetAlignRegisterRetry(args.a, args.b);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHeader = 6;
    if (size < kHeader)
        return 0;
    const int choice = data[0] % 14;
    const bool echo = (data[1] & 1) == 0;
    const int failWritesAfter = (data[1] & 0x10) ? (data[1] >> 5) : -1;
    const Arguments args{(data[2] << 8) | data[3], (data[4] << 8) | data[5]};
    fuzz::Line().Reset(data + kHeader, size - kHeader, echo, failWritesAfter);

    RDComCommandRetry link("/dev/fuzz", 115200);
    link.PortOpen();
    link.SetTimeouts();
    link.InitializePort();
    (void)RunExchange(link, choice, args);
    return 0;
}
