#pragma once

// How an effect gets its editor without the effect layer knowing any window kit. The last step
// of the effect's construction calls the installed factory; the editor layer provides the real
// one and the plug-in's entry installs it before it builds an effect. A test program of the
// effect layer alone installs none and builds effects without an editor (and without its
// timer), so nothing ticks behind its back.

class AEffEditor;
class Duskmere;

// Makes the editor of an effect that is otherwise complete; null when it cannot (the effect's
// construction then fails as a whole). May throw std::bad_alloc.
using EditorFactory = AEffEditor* (*)(Duskmere* effect);

// Installs the factory used by every effect constructed afterwards (null: none). Any thread.
void setEditorFactory(EditorFactory factory);
// The installed factory, or null. Any thread.
EditorFactory editorFactory();
