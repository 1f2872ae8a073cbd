#pragma once
// What the rules ask of a radio's firmware, recorded while a ScopedFirmwareAsked lives on this thread: each
// version a rule compares the radio's with, and whether one asked the firmware variant. The help reads a
// window again in the firmware its rules compare with, and only there.

#include <array>
#include <set>

struct FirmwareAsked {
    std::set<std::array<int, 3>> versions; // 1.a.b.c as {a, b, c}
    bool variant = false;
};

class ScopedFirmwareAsked {
public:
    explicit ScopedFirmwareAsked(FirmwareAsked& into);
    ~ScopedFirmwareAsked();
    ScopedFirmwareAsked(const ScopedFirmwareAsked&) = delete;
    ScopedFirmwareAsked& operator=(const ScopedFirmwareAsked&) = delete;

private:
    FirmwareAsked* outer_;
};

// Called by the comparisons: notes what they asked where a ScopedFirmwareAsked records.
void NoteFirmwareVersionAsked(int a, int b, int c);
void NoteFirmwareVariantAsked();
