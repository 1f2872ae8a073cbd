#pragma once
// Which page a menu command opens: the first of its rows whose case holds now (OpensWhen). Most commands
// have one page; Key Function opens the portable or the mobile radio's page by the image's product type,
// Scan Setting and MDC1200 Common the Expert or Basic page by the setup type the user chose.

#include "app/ui/PageTable.h"
#include "image/RadioImage.h"

#include <span>

// Whether the row is the page its command opens for the image and the settings.
bool OpensNow(const PageDescriptor& page, const Byte* image);

// The page the command opens now, among the pages; null when it has none.
const PageDescriptor* FindPageFor(std::span<const PageDescriptor> pages, int commandId, const Byte* image);
// The same among the page table's pages.
const PageDescriptor* FindPageFor(int commandId, const Byte* image);
