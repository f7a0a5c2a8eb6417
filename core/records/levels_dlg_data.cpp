/*
 * Keeps a list of named heights that may rest on one another, and works out absolute heights by
 * following the references. A reference is stored as a name, not an index, so erasing a level does
 * not shift it, but each step along a chain costs a search. The editing operations keep three
 * rules: names are unique ignoring case, a stored reference is empty or names an existing level,
 * and no chain closes on itself. Reading JSON goes through the same operations, so a document is
 * held to the same rules.
 */
#include "core/records/levels_dlg_data.h"

#include <nlohmann/json.hpp>

namespace {

const Vrk_String kWorld = u"wcs";

// addLevel refuses this word as a name, so a reference that says "wcs" cannot mean a level.
bool isWorld(const Vrk_String& reference) { return reference.isEmpty() || reference.equal(kWorld, false); }

}  // namespace

void HvLevelsDlgData::getNames(Vrk_StringArray& names) const {
    names.setLogicalLength(0);
    for (const Level& level : levels_)
        names.append(level.name);
}

bool HvLevelsDlgData::getLevelData(int index, Vrk_String& name, Vrk_String& reference, double& value,
                                   double& secondValue) const {
    if (!valid(index))
        return false;
    const Level& level = levels_[std::size_t(index)];
    name = level.name;
    reference = level.reference;
    value = level.value;
    secondValue = absoluteValue(index);
    return true;
}

bool HvLevelsDlgData::updateLevel(int index, double value) {
    if (!valid(index))
        return false;
    levels_[std::size_t(index)].value = value;
    return true;
}

bool HvLevelsDlgData::updateLevel(int index, const Vrk_String& reference) {
    if (!valid(index))
        return false;
    if (isWorld(reference)) {
        levels_[std::size_t(index)].reference.setEmpty();
        return true;
    }
    const int target = find(reference);
    // The last test refuses a target that already rests on this level. With Roof on First and
    // First on Ground, pointing Ground at Roof would close a loop.
    if (target < 0 || target == index || restsOn(target, index))
        return false;
    levels_[std::size_t(index)].reference = levels_[std::size_t(target)].name;
    return true;
}

bool HvLevelsDlgData::addLevel(const Vrk_String& name, int& index) {
    index = -1;
    if (name.isEmpty() || name.equal(kWorld, false) || find(name) >= 0)
        return false;
    levels_.push_back(Level{name, {}, 0});
    index = count() - 1;
    return true;
}

bool HvLevelsDlgData::deleteLevel(int index) {
    if (!valid(index))
        return false;
    // A copy, because the erase below destroys the level while its name, reference and value are
    // still needed.
    const Level gone = levels_[std::size_t(index)];
    levels_.erase(levels_.begin() + index);
    for (Level& level : levels_) {
        if (!level.reference.isEmpty() && level.reference.equal(gone.name, false)) {
            // Taking over both reference and value keeps the sum. With First 3000 above Ground and
            // Roof 2800.5 above First, deleting First leaves Roof 5800.5 above Ground. Levels
            // further up still name Roof and need no change.
            level.reference = gone.reference;
            level.value += gone.value;
        }
    }
    return true;
}

int HvLevelsDlgData::find(const Vrk_String& name) const {
    for (int i = 0; i < count(); ++i)
        if (levels_[std::size_t(i)].name.equal(name, false))
            return i;
    return -1;
}

// Adds up own values from the level down to the world. An index of -1 ends the walk, both at the
// world's origin and at a name that is not found.
double HvLevelsDlgData::absoluteValue(int index) const {
    // At most one step per level: a cycle (which no operation makes) cannot hang the sum.
    double sum = 0;
    for (int steps = 0; index >= 0 && steps < count(); ++steps) {
        const Level& level = levels_[std::size_t(index)];
        sum += level.value;
        index = isWorld(level.reference) ? -1 : find(level.reference);
    }
    return sum;
}

// A level counts as resting on itself, since the first step compares `from` unchanged. A chain
// without a cycle has at most count() levels, so the step limit cuts none short.
bool HvLevelsDlgData::restsOn(int from, int to) const {
    for (int steps = 0; from >= 0 && steps < count(); ++steps) {
        if (from == to)
            return true;
        const Level& level = levels_[std::size_t(from)];
        from = isWorld(level.reference) ? -1 : find(level.reference);
    }
    return false;
}

std::string HvLevelsDlgData::toJson() const {
    nlohmann::json levels = nlohmann::json::array();
    for (const Level& level : levels_)
        levels.push_back({{"name", level.name.toUtf8()}, {"reference", level.reference.toUtf8()}, {"value", level.value}});
    return nlohmann::json{{"levels", levels}}.dump(2);
}

bool HvLevelsDlgData::fromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    // The false turns exceptions off: malformed text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded())
        return fail("levels: the text is not JSON");
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array())
        return fail("levels: an object with a \"levels\" array is expected");

    // Filled apart from the current levels and moved over them at the end, so that a return on any
    // fault leaves them as they were.
    HvLevelsDlgData read;
    for (std::size_t i = 0; i < doc["levels"].size(); ++i) {
        const nlohmann::json& entry = doc["levels"][i];
        const std::string where = "levels[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            return fail(where + ": a \"name\" text is expected");
        if (entry.contains("reference") && !entry["reference"].is_string())
            return fail(where + ": \"reference\" must be a text");
        if (entry.contains("value") && !entry["value"].is_number())
            return fail(where + ": \"value\" must be a number");
        int index = -1;
        if (!read.addLevel(Vrk_String::fromUtf8(entry["name"].get<std::string>()), index))
            return fail(where + ": the name is empty, reserved or used twice");
        read.levels_.back().value = entry.value("value", 0.0);
    }
    // References once every name is known, so that a level may rest on one listed after it.
    for (std::size_t i = 0; i < doc["levels"].size(); ++i) {
        const Vrk_String reference = Vrk_String::fromUtf8(doc["levels"][i].value("reference", std::string()));
        // Each entry of the first pass was appended or ended the read, so entry i is level i. For
        // A on B and B on A, the first reference is accepted and the second refused.
        if (!read.updateLevel(int(i), reference))
            return fail("levels[" + std::to_string(i) + "]: the reference names no other level or makes a cycle");
    }
    *this = std::move(read);
    return true;
}
