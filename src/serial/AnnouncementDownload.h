#pragma once
// Operation 14: writing a prepared announcement memory into the radio's announcement pages.

#include "image/RadioImage.h"
#include "serial/OperationContext.h"

// The buffer is image-sized; its flash pages 0-223 are the announcement memory in radio order and go to
// radio pages 216-439. Nothing else of the buffer is sent. Worker thread.
bool AnnouncementDownloadOperation(OperationContext& context, Byte* buffer);

constexpr int kAnnouncementPageCount = 224;
constexpr int kAnnouncementFirstRadioPage = 216;
