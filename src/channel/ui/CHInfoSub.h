#pragma once
// The channel detail pane: every field of one conventional channel on one form. It is docked beside the
// zone list in the zone-list layout (on the document's image, following the zone list's current channel)
// and is the body of the "Channel Information" dialog (on the dialog's copy of the image). Every edit is
// written into the image at once, with the fields that follow from it; the pane keeps nothing but the
// channel it shows.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/PaneInterfaces.h"

#include <functional>
#include <span>
#include <vector>

class ControlPane;
class HEditBase;
class QComboBox;
class QKeyEvent;
struct ControlRow;
struct PageTables;

enum CHInfoSubControls : int {
    kIdcChListNo = 1021,
    kIdcChRxFrequency = 1022,
    kIdcChPowerSaveRx = 1023,
    kIdcChPowerSaveTx = 1024,
    kIdcChTxFrequency = 1027,
    kIdcChTag = 1029,
    kIdcChDecodeTone = 1030,
    kIdcChEncodeTone = 1031,
    kIdcChUnusedCheck = 1047,
    kIdcChClockShiftRx = 1054,
    kIdcChClockShiftTx = 1055,
    kIdcChClockShiftOption = 1056,
    kIdcChCompander = 1060,
    kIdcChWideNarrow = 2101,
    kIdcChPowerHigh = 2102,
    kIdcChPowerLow = 2103,
    kIdcChStandardTxPower = 2104,
    kIdcChTimeOutTimer = 2105,
    kIdcChPenaltyTimer = 2106,
    kIdcChReleaseTimer = 2107,
    kIdcChAniType = 2108,
    kIdcChMdc1200Ani = 2109,
    kIdcChSignalingType = 2110,
    kIdcChSpareNumber = 2111,
    kIdcChSystemNo = 2112,
    kIdcChScanGroup = 2113,
    kIdcChAutoScan = 2114,
    kIdcChSqlLevel = 2115,
    kIdcChVox = 2116,
    kIdcChEncryption = 2117,
    kIdcChLockOut = 2118,
    kIdcChSelectableTone = 2119,
    kIdcChPreEmphasis = 2120,
    kIdcChDeEmphasis = 2121,
    kIdcChFlatAfTx = 2122,
    kIdcChFlatAfRx = 2123,
    kIdcChTxHpf = 2124,
    kIdcChTxSpl = 2125,
    kIdcChRxHpf = 2126,
    kIdcChRxSpl = 2127,
    kIdcChTxPllRef = 2128,
    kIdcChRxPllRef = 2129,
    kIdcChPortableMic = 2130,
    kIdcChDsubAfOutput = 2131,
    kIdcChLight = 2132,
    kIdcChBeepAnnounce = 2133,
    kIdcChSurveilAudio = 2134,
    kIdcChTrax = 2135,
    kIdcChAniMonitor = 2136,
    kIdcChDsubAfInputLevel = 2137,
    kIdcChMobileMic = 2138,
    kIdcChStatus = 2139,
    kIdcChAnnounce = 2140,
    // Labels the restrictions name.
    kIdcChListNoLabel = 1149,
    kIdcChTagLabel = 1102,
    kIdcChAnnounceLabel = 1103,
    kIdcChTxHeading = 1106,
    kIdcChRxHeading = 1109,
    kIdcChPowerSaveLabel = 1085,
    kIdcChMdc1200AniLabel = 1118,
    kIdcChScanGroupLabel = 1121,
    kIdcChEncryptionLabel = 1128,
    kIdcChSelectableToneLabel = 1132,
    kIdcChPreEmphasisLabel = 1133,
    kIdcChFlatAfTxLabel = 1135,
    kIdcChTxPllRefLabel = 1141,
    kIdcChRxPllRefLabel = 1142,
    kIdcChDsubAfOutputLabel = 1144,
    kIdcChLightLabel = 1145,
    kIdcChBeepAnnounceLabel = 1146,
    kIdcChDsubAfInputLevelLabel = 1148,
};

class PaneHost;

class CCHInfoSub;

// The pane's restriction rules, made for each restriction pass on the pane, its image and the channel.
class CCHInfoSub_Restraction : public CRestraction {
public:
    CCHInfoSub_Restraction(CCHInfoSub& pane, Byte* image, int channel);
    void ApplyEnableRule(int controlId) override;
    int ApplyShowRule(int controlId) override;

private:
    CCHInfoSub& pane_;
    Byte* image_;
    int channel_;
};

class CCHInfoSub : public HPainBaseDlg, public ListPane {
public:
    static constexpr int kTemplateId = 143;

    // The image is edited in place (the document's, or a dialog's copy); channel -1 shows none. The flag
    // tells a pane inside the "Channel Information" dialog (1) from the docked one (0).
    CCHInfoSub(Byte* image, int channel, int flag, QWidget* parent = nullptr);
    ~CCHInfoSub() override;

    static std::span<const ControlRow> ControlTable();
    static const PageTables& Tables();

    void OnInitDialog() override;
    void RefreshFromImage() override;
    void MoveToFirstCell() override;
    int GetCurrentChannel() const { return channel_; }
    // Another pane changed the channel's data.
    void OnChannelChanged(int channel);
    // Where the zone list the pane keeps in step is found; until one exists, those calls do nothing.
    void SetZoneListSource(std::function<HPainBaseDlg*()> source) { zoneListSource_ = std::move(source); }
    // Where the topic of the field that takes the focus is shown (the main window's Help Topic pane); a pane
    // inside a dialog has none.
    void SetHelpTopicHost(PaneHost* host) { helpTopicHost_ = host; }

    ControlPane& Controls() { return *controls_; }
    Byte* Image() const { return image_; }

    // Filling and showing.
    void FillCombos();
    void ShowChannel(int channel);
    void ClearFields();
    // Shows the channel the List No. selection names.
    void OnListNoChanged();
    // The person picked the List No. (or stepped to it with F2/F5): shown, and offered to the zone list.
    void OnListNoChosen();
    void OnChStatusChanged();
    void RefillTraxCombo();
    void FillSystemNoCombo();
    void ApplyWideNarrowRule();
    // Selects the combo's row of the value among the rows it holds; a value it does not hold leaves the
    // combo blank and goes on the blank list.
    void SelectComboByValue(int controlId, int value);
    // F2 and F5: the next or previous channel of the list, wrapping.
    void SelectNextChannel();
    void SelectPreviousChannel();

    // Editing.
    void OnComboChanged(int controlId);
    void OnCheckBoxClicked(int controlId);
    void OnEditKillFocus(int controlId);
    void OnEditSetFocus(int controlId);
    // Space, Enter and F3 in the sub-audio edits; true when the key was theirs.
    bool CycleSubAudioKind(int controlId, int channel);
    bool OpenSubAudioPopup(int channel, int controlId);
    bool ToggleDcsPolarity(int controlId, int channel);
    // Stores the text of the edit being typed in, as leaving it would.
    void CommitPendingEdit();

    // The value of the combo's selected row; -1 without a selection.
    int GetComboSelValue(int controlId);
    // Whether the shown channel is in use and its fields may be edited.
    bool IsChannelEditable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* Combo(int controlId) const;
    HEditBase* Edit(int controlId) const;
    void FillCombo(int controlId, const std::vector<ST_DISPDATA>& rows);
    void FillPowerLowCombo();
    void FillPllRefCombos();
    void LocalizeTables();
    void ShowCombos();
    void ShowTexts();
    void SetEditText(int controlId, const std::string& text);
    void EnableFields(bool enable);
    void ApplyPaneRestrictions();
    void EnableTimers();
    void AfterEdit();
    void StepToChannel(int channel);
    void ApplyChannelStatus(bool chosen);
    void OfferChannelToZoneList();
    void StoreComboValue(int controlId, int value);
    bool HandleKey(QWidget* target, QKeyEvent& key);
    ZoneListPane* ZoneList() const;
    int ChannelCount() const;

    Byte* image_;
    int channel_;
    int flag_;
    bool popupOpen_ = false;
    ControlPane* controls_;
    std::vector<int> blankList_;
    std::vector<std::string>
        shownTexts_; // per edit: the text last shown, so an untouched edit stores nothing
    PaneHost* helpTopicHost_ = nullptr;
    std::function<HPainBaseDlg*()> zoneListSource_;
};
