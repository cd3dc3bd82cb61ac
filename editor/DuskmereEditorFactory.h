#pragma once

// The editor layer's side of effect/EditorFactory.h.

class AEffEditor;
class Duskmere;

// Makes the real editor of `effect`: null when its memory cannot be had; throws std::bad_alloc
// when its timer cannot be made. Host thread that builds the effect; allocates.
AEffEditor* createDuskmereEditor(Duskmere* effect);

// Makes every effect built from now on get the real editor, and gives the kit the editor's
// bitmaps (installDuskmereBitmaps). Any thread.
void installDuskmereEditor();
