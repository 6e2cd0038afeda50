// Test seam of the SDL2_mixer audio layer. Only test programs call it.
#pragma once

// Closes the audio device and forgets the system, so that the next
// AudSystemInit opens the device anew (or reports that there is none).
// Release every sound first: closing frees none of them.
void AudLayerSdlMixerCloseForTests();
