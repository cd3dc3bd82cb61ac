// The effects of the plug-in module get the real editor. Installed while the host loads the
// library, before it can call VSTPluginMain; the effect layer itself knows no window kit.
#include "editor/DuskmereEditorFactory.h"

namespace
{

struct CEditorInstaller
{
    CEditorInstaller() { installDuskmereEditor(); }
} editorInstaller;

} // namespace
