// Fuzz target (libFuzzer) for the spreadsheet settings reader: any bytes of a settings file or a
// corner-cell tag give a list whose text form reads back to the same text, and settings that
// can be written again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "module/spreadsheet/simple_props_list.h"
#include "module/spreadsheet/ss_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Vrk_SimplePropsList list;
    list.fromText(Vrk_String::fromCp1252(bytes));
    const Vrk_String text = list.toText();
    Vrk_SimplePropsList back;
    if (back.fromText(text) != list.length() || back.toText() != text) __builtin_trap();

    HvSSSettings settings;
    settings.fromList(list);
    if (settings.varNames.length() != settings.varValues.length()) __builtin_trap();
    if (settings.toText().isEmpty()) __builtin_trap();  // nothing read can hold the separator
    return 0;
}
