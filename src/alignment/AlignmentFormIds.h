#pragma once
// The form id of a tuning page: it selects the page's language texts and help topics. Pages that share one
// class show different forms per sub-mode (wide or narrow, power level, squelch point).

// The page classes that have forms of their own; every other window passes Other.
enum class AlignmentPageClass {
    Frequency,
    MaxDev,
    ModBal,
    Battery,
    Battery2,
    Vox,
    RxTune1,
    Sql2,
    RxTune2,
    RxTune3,
    SubAudioCtcss,
    SubAudioDcs,
    Dtmf,
    SeqTone,
    TxPower,
    RxVco,
    TxVco,
    Sql3,
    Select,
    Other,
};

// Any sub-mode: the class has one form whatever its sub-mode.
constexpr int kAnySubMode = -1;

// The form of the page class and sub-mode; the default id for a sub-mode without a form of its own and
// for every class without forms.
int GetAlignmentFormId(int subMode, int defaultFormId, AlignmentPageClass page);
