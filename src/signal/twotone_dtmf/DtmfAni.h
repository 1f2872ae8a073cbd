#pragma once
// The DTMF ANI page without a window: its controls, option and restriction tables and binding rows (the
// ANI type, when the code is sent, its delay and speed, the packed ANI code and the ID record).

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/Restriction.h"
#include "share/EditFieldRules.h"

#include <span>

enum DtmfAniControls : int {
    kIdcDtmfAniType = 2101,
    kIdcDtmfAniTransmit = 2102,
    kIdcDtmfAniDelayTime = 2106,
    kIdcDtmfAniSpeed = 2107,
    kIdcDtmfIdRecord = 2109,
    kIdcDtmfAniCode = 2301,
    kIdcDtmfAniTypeLabel = 2001,
    kIdcDtmfAniTransmitLabel = 2002,
    kIdcDtmfAniDelayTimeLabel = 2006,
    kIdcDtmfAniSpeedLabel = 2007,
    kIdcDtmfAniCodeLabel = 2008,
    kIdcDtmfIdRecordLabel = 2009,
};

constexpr int kDtmfAniFormId = 401;
constexpr const char* kDtmfAniSection = "DTMF_ANI";

extern ST_DISPDATA DtmfAniTypeOptions[];
extern ST_DISPDATA DtmfAniTransmitOptions[];
extern ST_DISPDATA DtmfAniDelayTimeOptions[];
extern ST_DISPDATA DtmfAniSpeedOptions[];
extern ST_DISPDATA DtmfIdRecordOptions[];

extern const EditFieldDescriptor DtmfAniEditFields[1];
std::span<const ControlBinding> DtmfAniBindings();
extern const RestrictionEntry DtmfAniRestrictionTable[];

// No row uses the rule; kept for a row that would (it disables the control).
class CDtmfAniDlg_Restraction : public CRestraction {
public:
    using CRestraction::CRestraction;
    void ApplyEnableRule(int controlId) override;
};
