// Holds the precompiled headers that the window-free test programs share; it has no code of its own.
