#include "effect/Duskmere.h"

// Placeholders until the sample-rate handling and the deferred recomputations land: the rate
// is only stored, and the delay lines keep the lengths the constructor gave them.
void Duskmere::setSampleRate(float newSampleRate)
{
    AudioEffectX::setSampleRate(newSampleRate);
}

void Duskmere::updateEarlyReflectionTimes() {}

void Duskmere::updatePreDelay() {}
