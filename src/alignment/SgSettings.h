#pragma once
// What the operator sets the signal generator to before a receiver measurement: deviation, modulation and
// RF level, each a byte of the alignment page (flash page 0x4F) shown in its unit. One table per step that
// shows them; the RF level is afterwards rewritten in the field-strength unit chosen in the Alignment menu.

#include "image/RadioImage.h"

#include <span>
#include <string>

constexpr int kNoSgByte = -1;

struct SgSettingRow {
    int controlId;
    int alignPageOffset; // the byte on flash page 0x4F; kNoSgByte: the step shows "----"
    bool signMagnitude;  // bit 7 set: the value is minus the low 7 bits
    const char* format;  // printf format of value x scale
    double scale;
    const char* unit; // a fixed word, translated
};

// The RX tune page (controls 2803-2805) and its Auto Tuning step (2801-2803).
std::span<const SgSettingRow> RxTunePageSgRows();
std::span<const SgSettingRow> AutoTuneStepSgRows();
// The measuring step of squelch level row 0-7 (controls 2801-2803); empty for another row.
std::span<const SgSettingRow> SquelchStepSgRows(int levelRow);

// The shown text: the format applied to value x scale, a blank and the unit; "----" without a byte.
std::string FormatSgSetting(const SgSettingRow& row, const Byte* image);
