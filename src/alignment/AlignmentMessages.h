#pragma once
// Messages shared by the alignment run, its pages and its measurements.

// A live command to the radio failed ("Cmd Request Error!").
constexpr int kMsgCmdRequestError = 33059;
