#pragma once
// Vocamint's own pictures of the phrase actions, drawn at run time: play (189), record (190) and stop (191).
#include <QIcon>

enum PhraseIconId : int {
    kIconPlay = 189,
    kIconRecord = 190,
    kIconStop = 191,
};

// The picture of the icon resource; a null icon for an id that is not one of them.
QIcon PhraseActionIcon(int iconId);
