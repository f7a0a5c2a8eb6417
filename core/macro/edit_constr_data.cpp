/*
 * Keeps the macro editor's current module as parallel lists, one position per row, and converts
 * the editor's records to and from JSON. setRows spreads a module over the lists and
 * constraintOfRow gathers one row again. For JSON, a `fields` overload per record names its
 * members once; write and read both walk it, so the two directions share their keys. Both fromJson
 * methods fill a fresh record and assign it to the object only on success, and the editor's one
 * also completes picture names and may build the rows from a macro's definition.
 */
#include "core/macro/edit_constr_data.h"

#include <concepts>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/settings/settings.h"

using nlohmann::json;

// Replaces the row, geometry, variable, dimension and equation lists, and leaves the macros,
// module names and current selection alone. That is why `m` may be a module inside this record's
// own `macros`, as it is when fromJson calls this.
void EditConstrData::setRows(const Vrk_EditModule& m) {
    for (auto* list : {&rowConstraintIds, &rowKinds, &choiceIndices})
        list->setLogicalLength(0);
    for (auto* list : {&rowTexts, &rowOptionImages, &choiceTexts})
        list->setLogicalLength(0);
    for (auto* list : {&textValues, &varNames, &variableNames, &dimensionNames, &dimensionValues, &equations})
        list->setLogicalLength(0);
    rowProperties.setLogicalLength(0);
    optionValues.setLogicalLength(0);
    flagsA.setLogicalLength(0);
    flagsB.setLogicalLength(0);
    // One append per list for each constraint keeps position i of every row list on constraint i.
    // A new row list has to be cleared above, appended here and checked in constraintOfRow, or the
    // rows drift apart.
    for (const Vrk_EditConstraint& c : m.constraints) {
        rowConstraintIds.append(c.id);
        rowKinds.append(c.kind);
        rowTexts.append(c.texts);
        rowOptionImages.append(c.optionImages);
        rowProperties.append(c.properties);
        textValues.append(c.textValue);
        varNames.append(c.varName);
        choiceIndices.append(c.choice);
        choiceTexts.append(c.choices);
        flagsA.append(c.flagA);
        flagsB.append(c.flagB);
        optionValues.append(c.optionValues);
    }
    geomTexts.setLogicalLength(0);
    geomFlexibility.setLogicalLength(0);
    geomOption.setLogicalLength(0);
    geomObjects.setLogicalLength(0);
    geomFlexValues.setLogicalLength(0);
    // Geometry rows are counted separately from constraint rows, so the two groups of lists may
    // differ in length.
    for (const Vrk_EditGeometry& g : m.geometries) {
        geomTexts.append(g.texts);
        geomFlexibility.append(g.flexibility);
        geomOption.append(g.option);
        geomObjects.append(g.object);
        geomFlexValues.append(g.flexValue);
    }
    variableValues.setLogicalLength(0);
    variableTypes.setLogicalLength(0);
    for (const Vrk_EditVariable& v : m.variables) {
        variableNames.append(v.name);
        variableValues.append(v.value);
        variableTypes.append(v.type);
    }
    // Copied whole because the module already keeps names and values as separate lists; no
    // per-item split is needed.
    dimensionNames = m.dimensionNames;
    dimensionValues = m.dimensionValues;
    equations = m.equations;
}

// `c` is written only when the result is true. Its menu, menuActions and menuChecked are left as
// they were even then, because no row list holds them.
bool EditConstrData::constraintOfRow(int row, Vrk_EditConstraint& c) const {
    // Every list of the row must hold it: a record whose lists disagree is never read past one.
    const bool valid = rowConstraintIds.isValid(row) && rowKinds.isValid(row) && rowTexts.isValid(row) &&
                       rowOptionImages.isValid(row) && rowProperties.isValid(row) && textValues.isValid(row) &&
                       varNames.isValid(row) && choiceIndices.isValid(row) && choiceTexts.isValid(row) &&
                       flagsA.isValid(row) && flagsB.isValid(row) && optionValues.isValid(row);
    if (!valid)
        return false;
    c.id = rowConstraintIds[row];
    c.kind = rowKinds[row];
    c.texts = rowTexts[row];
    c.optionImages = rowOptionImages[row];
    c.properties = rowProperties[row];
    c.textValue = textValues[row];
    c.varName = varNames[row];
    c.choice = choiceIndices[row];
    c.choices = choiceTexts[row];
    c.flagA = flagsA[row];
    c.flagB = flagsB[row];
    c.optionValues = optionValues[row];
    return true;
}

int findModule(const Vrk_StringArray& names, const Vrk_String& name) {
    // Refused first, since an empty name would count as the beginning of any module name in the
    // second loop.
    if (name.isEmpty())
        return -1;
    // Full matches are sought through the whole list before beginnings: with "Plate2", "Plate" in
    // that order, "Plate" gives 1, where a single mixed pass would stop at 0.
    for (int i = 0; i < names.length(); ++i)
        if (names[i].equal(name, false))
            return i;
    // Among several names that begin with the text, the first in list order wins.
    for (int i = 0; i < names.length(); ++i)
        if (names[i].startsWith(name, false))
            return i;
    return -1;
}

// ---------------------------------------------------------------- JSON

namespace {

// Lets one `fields` overload take both a const record, as write passes it, and a changeable one,
// as read does.
template <typename S, typename R>
concept Is = std::same_as<std::remove_const_t<S>, R>;

// Calls the visitor once per member with its JSON key. Unlike the row lists, this form carries the
// three menu members too.
template <typename V, Is<Vrk_EditConstraint> S>
void fields(V& v, S& s) {
    v("id", s.id), v("kind", s.kind), v("texts", s.texts), v("optionImages", s.optionImages);
    v("properties", s.properties), v("textValue", s.textValue), v("varName", s.varName);
    v("choice", s.choice), v("choices", s.choices), v("flagA", s.flagA), v("flagB", s.flagB);
    v("optionValues", s.optionValues), v("menu", s.menu), v("menuActions", s.menuActions);
    v("menuChecked", s.menuChecked);
}

template <typename V, Is<Vrk_EditGeometry> S>
void fields(V& v, S& s) {
    v("texts", s.texts), v("flexibility", s.flexibility), v("option", s.option), v("object", s.object);
    v("flexValue", s.flexValue);
}

template <typename V, Is<Vrk_EditVariable> S>
void fields(V& v, S& s) {
    v("name", s.name), v("value", s.value), v("type", s.type);
}

// The member lists hold other records, so the visitor comes back to the overloads above for their
// items.
template <typename V, Is<Vrk_EditModule> S>
void fields(V& v, S& s) {
    v("name", s.name), v("constraints", s.constraints), v("geometries", s.geometries);
    v("variables", s.variables), v("dimensionNames", s.dimensionNames);
    v("dimensionValues", s.dimensionValues), v("equations", s.equations);
}

// The quoted keys are the stored format. After a key is renamed, older text still reads without an
// error, but the value under the old key is ignored and the member keeps its default.
template <typename V, Is<MacroFilterData> S>
void fields(V& v, S& s) {
    v("filtersOn", s.filtersOn), v("distanceFiltersOn", s.distanceFiltersOn);
    v("axisActive", s.axisActive), v("axisEntries", s.axisEntries), v("axisMode", s.axisMode);
    v("axisValue1", s.axisValue1), v("axisValue2", s.axisValue2);
    v("sectionActive", s.sectionActive), v("sectionEntries", s.sectionEntries), v("sectionRanges", s.sectionRanges);
    v("pathActive", s.pathActive), v("pathEntries", s.pathEntries);
    v("pathValue1", s.pathValue1), v("pathValue2", s.pathValue2);
    v("sizeActive", s.sizeActive), v("sizeEntries", s.sizeEntries), v("sizeValue1", s.sizeValue1);
    v("sizeValue2", s.sizeValue2), v("sizeValue3", s.sizeValue3), v("sizeValue4", s.sizeValue4);
}

template <typename V, Is<MacroSettingsVariables> S>
void fields(V& v, S& s) {
    v("choice1", s.choice1), v("choice2", s.choice2), v("number", s.number), v("names", s.names);
    v("values", s.values);
}

template <typename V, Is<MacroSettingsGroups> S>
void fields(V& v, S& s) {
    v("text1", s.text1), v("text2", s.text2), v("names", s.names), v("texts", s.texts);
    v("numbers", s.numbers);
}

template <typename V, Is<MacroSettingsData> S>
void fields(V& v, S& s) {
    v("filter", s.filter), v("propertySets", s.propertySets), v("propertyNames", s.propertyNames);
    v("propertyLayouts", s.propertyLayouts), v("variables", s.variables), v("groups", s.groups);
}

template <typename V, Is<Vrk_EditMacro> S>
void fields(V& v, S& s) {
    v("id", s.id), v("name", s.name), v("modules", s.modules), v("settings", s.settings);
}

// Holds both the row lists and the full `macros`, so a saved record restores its rows without
// consulting a macro's definition.
template <typename V, Is<EditConstrData> S>
void fields(V& v, S& s) {
    v("macroObject", s.macroObject), v("currentModule", s.currentModule), v("moduleNames", s.moduleNames);
    v("rowConstraintIds", s.rowConstraintIds), v("currentConstraintId", s.currentConstraintId);
    v("rowKinds", s.rowKinds), v("rowTexts", s.rowTexts), v("rowOptionImages", s.rowOptionImages);
    v("rowProperties", s.rowProperties), v("textValues", s.textValues), v("varNames", s.varNames);
    v("choiceIndices", s.choiceIndices), v("choiceTexts", s.choiceTexts), v("flagsA", s.flagsA);
    v("flagsB", s.flagsB), v("optionValues", s.optionValues), v("geomTexts", s.geomTexts);
    v("geomFlexibility", s.geomFlexibility), v("geomOption", s.geomOption), v("geomObjects", s.geomObjects);
    v("geomFlexValues", s.geomFlexValues), v("variableNames", s.variableNames);
    v("variableValues", s.variableValues), v("variableTypes", s.variableTypes);
    v("dimensionNames", s.dimensionNames), v("dimensionValues", s.dimensionValues);
    v("equations", s.equations), v("macros", s.macros);
}

// A visitor that does nothing; it exists so that the concept below can ask whether a `fields` call
// would compile for a type.
struct NoVisit {
    template <typename T>
    void operator()(const char*, T&) {}
};
template <typename R>
concept Record = requires(R& r, NoVisit v) { fields(v, r); };

// Picks the JSON form by type at compile time. The last branch takes whatever the others did not,
// so a new member type must be a list that can be iterated or get a branch of its own.
template <typename T>
json write(const T& value) {
    if constexpr (std::is_same_v<T, Vrk_String>) {
        return value.toUtf8();
    } else if constexpr (std::is_arithmetic_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, AcDbObjectId>) {
        // Stored as a plain number, which read turns back with setFromOldId.
        return value.asOldId();
    } else if constexpr (Record<T>) {
        // Created as an object explicitly, because a default json value is null and a record
        // without members would be written as that.
        json out = json::object();
        auto visit = [&](const char* key, const auto& member) { out[key] = write(member); };
        fields(visit, value);
        return out;
    } else {
        // For the same reason an empty list is written as [] and not as null, which read would
        // refuse.
        json out = json::array();
        for (const auto& item : value)
            out.push_back(write(item));
        return out;
    }
}

// Carries a refusal from any depth of nested read calls straight to fromJson, so the levels
// between need no error returns.
struct Fault {
    std::string message;
};

// `where` grows with the depth, so a message names the exact spot, for example
// "EditConstrData.macros[0].modules[2].name: a text is expected". `value` may be half filled when
// this throws; the callers read into a temporary record for that reason.
template <typename T>
void read(const json& in, T& value, const std::string& where) {
    // Throws, so the code after a failed check is not reached and needs no else.
    auto fail = [&](const char* what) { throw Fault{where + ": " + what}; };
    if constexpr (std::is_same_v<T, Vrk_String>) {
        if (!in.is_string())
            fail("a text is expected");
        value = Vrk_String::fromUtf8(in.get_ref<const std::string&>());
    } else if constexpr (std::is_same_v<T, bool>) {
        // This branch has to precede the integral one, since bool is an integral type and would
        // otherwise demand a number.
        if (!in.is_boolean())
            fail("true or false is expected");
        value = in.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!in.is_number_integer())
            fail("a whole number is expected");
        const long long n = in.get<long long>();
        // Compared in the wide type before the cast: 3000000000 for a 32-bit int is refused here
        // instead of being cut to another number.
        if (n < (long long)std::numeric_limits<T>::min() || n > (long long)std::numeric_limits<T>::max())
            fail("the number is out of range");
        value = T(n);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers are accepted as well, so 5 reads as 5.0.
        if (!in.is_number())
            fail("a number is expected");
        value = in.get<double>();
    } else if constexpr (std::is_same_v<T, AcDbObjectId>) {
        if (!in.is_number_integer() || in.get<long long>() < 0)
            fail("an object identifier is expected");
        value.setFromOldId(in.get<long long>());
    } else if constexpr (Record<T>) {
        if (!in.is_object())
            fail("an object is expected");
        auto visit = [&](const char* key, auto& member) {
            // A missing key leaves the member at its default, and keys that no `fields` overload
            // names are ignored. Shortened text is therefore accepted, down to "{}".
            if (auto it = in.find(key); it != in.end())
                read(*it, member, where + "." + key);
        };
        fields(visit, value);
    } else {
        if (!in.is_array())
            fail("a list is expected");
        // Emptied first so that the list from the text replaces any earlier contents instead of
        // extending them.
        value.setLogicalLength(0);
        for (std::size_t i = 0; i < in.size(); ++i) {
            using Item = std::remove_cvref_t<decltype(value[0])>;
            // Value-initialised, so a plain number starts at zero and a record at its defaults
            // before its keys are read.
            Item item = Item();
            read(in[i], item, where + "[" + std::to_string(i) + "]");
            value.append(item);
        }
    }
}

}  // namespace

std::string EditConstrData::toJson() const { return write(*this).dump(2); }

// An indent of -1 puts the whole text on one line; 2 gives the same layout as the editor record.
std::string MacroSettingsData::toJson(bool compact) const { return write(*this).dump(compact ? -1 : 2); }

bool MacroSettingsData::fromJson(std::string_view text, std::string* error) {
    // The false turns off exceptions for malformed text; the parser then returns a discarded
    // value, which is tested inside the try block to give an ordinary Fault.
    const json doc = json::parse(text, nullptr, false);
    MacroSettingsData record;
    try {
        if (doc.is_discarded())
            throw Fault{"MacroSettingsData: the text is not JSON"};
        read(doc, record, "MacroSettingsData");
    } catch (const Fault& f) {
        // `error` is optional, and it is left untouched on success.
        if (error)
            *error = f.message;
        return false;
    }
    *this = std::move(record);
    return true;
}

bool EditConstrData::fromJson(std::string_view text, std::string* error) {
    const json doc = json::parse(text, nullptr, false);
    // A separate record takes the input, so a fault halfway through leaves this object as it was.
    EditConstrData record;
    try {
        if (doc.is_discarded())
            throw Fault{"EditConstrData: the text is not JSON"};
        read(doc, record, "EditConstrData");
    } catch (const Fault& f) {
        if (error)
            *error = f.message;
        return false;
    }
    // Option pictures named without a folder are the installation's ("icons\\").
    auto resolve = [](Vrk_StringArray& images) {
        // "plate.png" becomes the installation folder followed by "icons\plate.png". Names with a
        // backslash or a colon are taken as complete, so a name completed once stays the same when
        // the record is saved and read again. The marker "%radioBreak%" is no picture and is
        // skipped.
        for (Vrk_String& image : images)
            if (!image.isEmpty() && image != u"%radioBreak%" && image.find(u'\\') < 0 && image.find(u':') < 0)
                image = gSettings.vrkDir() + u"icons\\" + image;
    };
    // Done before the rows are built below, because setRows copies the pictures from the macros
    // and would otherwise copy the short names.
    for (Vrk_StringArray& images : record.rowOptionImages)
        resolve(images);
    for (Vrk_EditMacro& m : record.macros)
        for (Vrk_EditModule& module : m.modules)
            for (Vrk_EditConstraint& c : module.constraints)
                resolve(c.optionImages);
    // A sample names the macro and its module; the rows come from the macro's definition.
    if (!doc.contains("rowTexts") && !doc.contains("geomTexts") && !doc.contains("variableNames"))
        for (const Vrk_EditMacro& m : record.macros)
            if (m.id == record.macroObject) {
                // Rebuilt in the order of the macro's modules, so that the position findModule
                // returns fits both lists.
                record.moduleNames.setLogicalLength(0);
                for (const Vrk_EditModule& module : m.modules)
                    record.moduleNames.append(module.name);
                const int found = findModule(record.moduleNames, record.currentModule);
                // When no module matches, the row lists stay as they were read and the record is
                // still accepted.
                if (found >= 0) {
                    // The text may have given only the beginning of a name; "Pla" is replaced by
                    // the full "Plate" of the module found.
                    record.currentModule = m.modules[found].name;
                    record.setRows(m.modules[found]);
                }
            }
    *this = std::move(record);
    return true;
}
