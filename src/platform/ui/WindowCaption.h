#pragma once
// A window manager draws a window's caption in its title bar, in a bold face, beside the window menu's icon
// and the minimise, maximise and close buttons; a window narrower than that cuts the caption short
// ("Select C…ect Type"). The rule is stated here once: the dialog frame and the message box keep to it, and
// the layout check of the window tour checks it.

class QString;

// The width a top-level window needs for its caption to show whole: the caption in the title bar's font
// (the application's font, bold) and the room of the frame's icon and buttons. 0 for no caption.
int CaptionWidth(const QString& caption);
