#include "effect/Duskmere.h"

// Placeholder until the audio path lands: the effect loads, reports its latency and answers
// every call, but renders silence.
void Duskmere::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    (void)inputs;
    for (VstInt32 n = 0; n < sampleFrames; ++n)
        outputs[0][n] = outputs[1][n] = 0.0f;
}
