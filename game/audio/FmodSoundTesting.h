// Test seam of the audio wrapper. Only test programs call it.
#pragma once

// Puts FmodSound back as the program starts: the music and the shared effect
// objects' sounds are released through the layer in use, the effect objects
// lose their file names, and every static takes its start value (no system,
// volume 0 until Init, sound on).
void FmodSoundResetForTests();
