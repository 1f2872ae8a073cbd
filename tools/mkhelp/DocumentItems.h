#pragma once
// The items of the document a person sets in a window: each control bound to an item, with the values its
// control offers (a combo's rows, a check box's two values, an edit's whole numbers where they are few),
// found by the item the binding's getter reads. A window that reads such an item while it is built and its
// rules run follows a setting made in another window; the help reads it again at each of the item's values.
// A control that only shows its item (another rule of its window writes it) may meet a value its list lacks,
// stored by another program or an older file; its window is read again at each such value too.

#include "frame/ui/PageTables.h"
#include "image/ItemAccess.h"

#include <string>
#include <vector>

struct DocumentItem {
    const PageTables* tables; // the window that sets it
    const ControlBinding* binding;
    ImageItem item;
    // The values a person can give it there, as stored, and as the control shows each.
    std::vector<int> values;
    std::vector<std::string> texts;
    // Shown only: `values` are every value the item's bits hold, those its control lists among them.
    bool shownOnly = false;

    // Whether the control's list offers the value (of an item it only shows: one a person can meet there).
    bool Listed(int value) const;

    // Stores the value at each record the reader read (an item of one record at its binding's).
    void Set(Byte* image, int value, const std::set<int>& records) const;
};

// Every item a window of the page registry sets through a binding, once (the first window that binds it);
// then each item of one byte a control only shows, with a value its list lacks.
const std::vector<DocumentItem>& DocumentItems();

// The settable items among those read, each with the records read of it: an item of one record, or the
// record its window sets.
std::vector<std::pair<const DocumentItem*, std::set<int>>> SettableItems(const ItemRecords& read);
