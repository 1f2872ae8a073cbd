/*
 * Pairs Vocamint's string ids with their texts in one constant table and hands it out as a view.
 */
#include "vocamint/VocamintStrings.h"

namespace {

constexpr ProgramString kVocamintStrings[] = {
    {kStrWavFormatError, "Wav Format Error"},
    {kStrSaveChanges, "save changes to %s?"},
    {kStrEngineerWarning,
     "There may be possibility to have fatal damage to the radio control when using the Engineer Mode.\n"
     "Norvane LMR, Inc. does not have any responsibility for the defected radio by using Engineer Mode."},
    {kStrManufactureWarning,
     "There may be possibility to have fatal damage to the radio control when using the Manufacture Mode.\n"
     "Norvane LMR, Inc. does not have any responsibility for the defected radio by using Manufacture Mode."},
    {kStrReadOnlyFile, "The File's attribute is Read_Only.\nFile Name = "},
};

} // namespace

// The span points into a table that lasts as long as the program, so a caller may keep it and has
// nothing to free.
std::span<const ProgramString> VocamintStringTable()
{
    return kVocamintStrings;
}
