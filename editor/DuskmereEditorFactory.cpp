#include "editor/DuskmereEditorFactory.h"

#include "editor/BitmapLookup.h"
#include "editor/DuskmereEditor.h"
#include "effect/EditorFactory.h"

#include <new>

AEffEditor* createDuskmereEditor(Duskmere* effect)
{
    return new (std::nothrow) DuskmereEditor(effect);
}

void installDuskmereEditor()
{
    installDuskmereBitmaps();
    setEditorFactory(&createDuskmereEditor);
}
