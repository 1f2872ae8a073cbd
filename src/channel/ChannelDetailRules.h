#pragma once
// The channel detail pane's option tables and the value rules behind its fields that are not plain record
// fields: values made of two fields (Flat AF(TX), Announce), the Power(H) value as shown, typed frequencies
// and tones, and a PLL reference change that keeps the channel's frequency. Window-free, so the rules are
// tested on bytes.

#include "image/OptionTable.h"
#include "image/RadioImage.h"

#include <string>

// The pane's own option tables, in its long texts; writable for localisation like every option table. The
// timer, ANI, scan group, VOX and encryption tables are the channel popups' (image/ChannelOptionTables.h).
extern ST_DISPDATA DetailSignalingTypeOptions[];  // "-------" ... "Option", "MSK"
extern ST_DISPDATA DetailAutoScanOptions[];       // 0 "-", 2 "Scan", 3 "Group Scan"
extern ST_DISPDATA DetailLockOutOptions[];        // 0 "-", 1 "BCLO", 3 "Invert BCLO", 2 "BTLO"
extern ST_DISPDATA DetailPreEmphasisOptions[];    // "Disable", "Enable"
extern ST_DISPDATA DetailDeEmphasisOptions[];     // "Disable", "Enable"
extern ST_DISPDATA DetailFlatAfTxOptions[];       // 0 "Normal", 1 "Flat", 3, 5, 7 the sources + "Flat"
extern ST_DISPDATA DetailFlatAfRxOptions[];       // "Normal", "Flat"
extern ST_DISPDATA DetailTxHpfOptions[];          // "Lower", "Upper"
extern ST_DISPDATA DetailTxSplOptions[];          // "Lower", "Upper"
extern ST_DISPDATA DetailRxHpfOptions[];          // "Lower", "Upper"
extern ST_DISPDATA DetailRxSplOptions[];          // "Lower", "Upper"
extern ST_DISPDATA DetailPllRefOptions[];         // 0-7 "REF 1" ... "REF 8"
extern ST_DISPDATA DetailPortableMicOptions[];    // "Internal", "External"
extern ST_DISPDATA DetailMobileMicOptions[];      // "Front Mic", "D-Sub Mic"
extern ST_DISPDATA DetailLightOptions[];          // 0 "Surveil", 1 "Normal"
extern ST_DISPDATA DetailBeepOptions[];           // 0 "Surveil", 1 "Normal"
extern ST_DISPDATA DetailSurveilAudioOptions[];   // 0 "Surveil", 1 "Normal"
extern ST_DISPDATA DetailTraxOptions[];           // 0 "---", 1 "DCS", 2 "MDC1200"
extern ST_DISPDATA DetailDsubInputLevelOptions[]; // 0 "Hi", 1 "MIC"
extern ST_DISPDATA DetailChannelStatusOptions[];  // 1 "Not Used", 0 "Used"
extern ST_DISPDATA DetailAnnounceOptions[];       // 0 "CH No.", 128-144 "No.0" ... "No.16"
extern ST_DISPDATA DetailStandardRefText[];       // {3901, "Standard"}: the standard reference's row text

constexpr int kChannelStatusUsed = 0;
constexpr int kChannelStatusNotUsed = 1;

// Flat AF(TX): the flat bit, plus the source bits (value bits 1-2) where the radio has sources.
int GetFlatAfTxValue(const Byte* image, int channel);
void SetFlatAfTxValue(Byte* image, int channel, int value);

// Announce: the enable bit as bit 7 over the phrase number.
int GetAnnounceValue(const Byte* image, int channel);
void SetAnnounceValue(Byte* image, int channel, int value);

// Power(H) as its combo shows it: 256 when Power(H) follows Power(L), else the level. A radio without the
// L3 level shows its stored levels 0 and 1 both as its top level "H" (the value 1 in its list).
int GetPowerHighShownValue(const Byte* image, int channel);

// A typed frequency (its leading number, ',' or '.' as the decimal point) stored through the channel's
// frequency rules: limited, rounded to a channel step and clamped to the band (message 109 when it left
// the band); a frequency the PLL cannot encode is refused with message 109. A receive frequency moves the
// transmit frequency by the default split and switches transmit on. True when it was stored; a text that
// holds what no typed frequency holds ("1e3", "abc") stores nothing.
bool StoreTypedFrequency(Byte* image, int channel, int rxTx, const std::string& text);
// A typed tone text stored on its side; a decode tone is copied to the encode side with its kind. A text
// that is no typed tone stores nothing.
void StoreTypedTone(Byte* image, int channel, bool decodeSide, const std::string& text);
// The PLL reference of the direction changes and the frequency decoded from the stored word is encoded again
// under it, so the channel keeps its frequency. When the new reference cannot encode it, message 109 is
// shown and the record stays as it was; false then.
bool SetChannelPllRefKeepingFrequency(Byte* image, int channel, int rxTx, int reference);
