#pragma once
// Set once the main window's middle row has created its panes. Panes test it before they refresh from the
// image, since a refresh before then would reach panes that do not exist yet. UI thread only.

extern bool g_paneLayoutReady;
