#pragma once
// The style of a list box that drops its list below it, as tall as its first rows with a scroll bar for the
// rest, as the lists of a Windows dialog do. Qt's own popup mode stretches a long list (256 squelch levels)
// over the whole height of the screen. UI thread only; the style lives as long as the application.

class QStyle;

QStyle* ListDropStyle();
