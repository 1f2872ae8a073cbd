#pragma once
// Measures a shown window for the layout rules (LayoutRules.h): every visible control with its rectangle,
// the box it lies in and the texts it draws, measured in its own font. A page that a scroll area holds is
// measured as a window of its own, since it may be larger than what shows of it.

#include "LayoutRules.h"

#include <string>
#include <vector>

class QWidget;

// The window, then each scrolled page inside it.
std::vector<LayoutWindow> MeasureWindow(const QWidget& window, const std::string& name);

// Every fault the rules find in the window and its pages.
std::vector<std::string> CheckWindowLayout(const QWidget& window, const std::string& name);
