#pragma once
// The port box of the programs' connection settings: a drop-down list of this machine's ports that also takes
// a device typed by hand (a pseudo-terminal, an adapter the enumeration missed).

class QComboBox;

// Makes the box editable for a typed device. What is typed is the port: the box completes nothing, so a typed
// "pts/1" never grows into a listed "pts/10" or "pts/1 (QIC-20)". The box is never narrower than the widest
// names a port gets, whatever it lists when the window opens, in the box's own font. Return and Enter in
// the closed box do nothing: they neither open the list nor replace what was typed, nor press a button.
void SetUpTypedPortBox(QComboBox& box);
