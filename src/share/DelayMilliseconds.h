#pragma once
// Fixed pauses of the radio protocol (between bytes and frames). Waits at least the given milliseconds on the
// steady clock and returns promptly after; 0 or less returns at once. The thread sleeps meanwhile, so a
// pause on the worker thread costs no processor time.

void DelayMilliseconds(int milliseconds);
