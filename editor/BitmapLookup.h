#pragma once

// The editor's bitmaps as the kit is given them: the PNGs compiled into the library, found by
// name in any case (resources/Resources.h).

#include "platform/gui/CPngLookup.h"

// The embedded PNG called `name`; { nullptr, 0 } for a name that is not embedded. Any thread;
// allocates nothing.
CPngBytes findDuskmerePng(const char* name);

// Installs findDuskmerePng as the kit's PNG lookup. Any thread.
void installDuskmereBitmaps();
