#include "module/macrodetail/section_choice.h"

#include "core/dialogs/select_prof.h"
#include "core/settings/settings.h"

bool chooseSection(const Vrk_String& current, Vrk_String& chosen) {
    DlgSelectProfData data;
    data.setInitialUnknownName(current);
    if (!DlgSelectProf(data, true))
        return false;
    chosen = data.profName();
    const Vrk_String library = gSettings.libDir();
    // Paths of the library compare ignoring case, as the home platform's do.
    if (!library.isEmpty() && chosen.startsWith(library, false))
        chosen = chosen.getSubStringAt(library.length());
    return !chosen.isEmpty();
}
