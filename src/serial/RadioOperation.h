#pragma once
// The numbers of the radio operations, as the runner, the operation table and the operations themselves
// name them.

enum RadioOperation : int {
    kOpUpload = 0,
    kOpDownload = 1,
    kOpBasicAdj = 2,
    kOpChannelFineAdj = 5,
    kOpAlignmentRead = 8,
    kOpAlignmentBaseline1 = 9,
    kOpAlignmentBaseline2 = 10,
    kOpRecovery = 11,
    kOpAdjToDefault = 12,
    kOpMaintenance = 13,
    kOpAnnouncementDownload = 14,
    kOpPartialDownload1 = 15,
    kOpPartialDownload2 = 16,
    kOpPartialDownload3 = 17,
    kOpChannelPageDownload = 18,
    kOpAlignmentWrite1 = 19,
    kOpAlignmentWrite2 = 20,
    kOpAlignmentWrite3 = 21,
};
