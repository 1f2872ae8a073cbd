#pragma once
// What a window refuses with a message, declared beside the rule that refuses it, so the help names the
// message and when it comes: a choice or a text refused as the field is left or the choice is made, or on OK;
// or a question a button asks before it acts, which goes on only on OK.

#include <string>
#include <vector>

struct FieldRefusal {
    int controlId;
    int messageId; // the message's string id
    // When it comes and what follows, as it reads after the message: "when PRI-1 is chosen while no group
    // holds the radio's PRI-1 channel; Emergency Channel goes back to the choice it held".
    std::string when;
    // The window adds the field's name to the message ("Check "DTMF Code 1".").
    bool namesField = false;
    bool asks = false;     // a question: Cancel refuses
    bool cautions = false; // a caution: the choice is kept
};

using FieldRefusals = std::vector<FieldRefusal>;
