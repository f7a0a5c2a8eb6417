/*
 * Takes the section name from the driver's answer, held as either string type; no answer, another
 * type or an empty name returns false, the empty one after overwriting profName().
 */
#include "core/dialogs/select_prof.h"

#include <any>
#include <string>

#include "platform/win/driver.h"

bool DlgSelectProf(DlgSelectProfData& data, bool /*fromMacro*/) {
    std::optional<std::any> answer = vrk::win::pickFromDriver("section");
    if (!answer)
        return false;
    if (const Vrk_String* name = std::any_cast<Vrk_String>(&*answer))
        data.setProfName(*name);
    else if (const std::u16string* text = std::any_cast<std::u16string>(&*answer))
        data.setProfName(Vrk_String(*text));
    else
        return false;
    // An empty choice chooses nothing.
    return !data.profName().isEmpty();
}
