/*
 * Keeps the cutting-stock projects and their table rows in step, and turns the record into JSON
 * and back. Rows find their project by identifier, not by list index, so removing a project leaves
 * the rows of the others valid. Reading builds a separate record, projects before tables, and
 * takes it over only once each check has passed. At the end, a small function shows an info record
 * in a message box.
 */
#include "core/records/csp2_dlg_data.h"

#include <nlohmann/json.hpp>

#include "core/files/files.h"
#include "platform/win/common_dialogs.h"

Vrk_Array<Vrk_StringArray> DlgCSP2Table::projectRows(int project) const {
    Vrk_Array<Vrk_StringArray> out;
    // Bounded by both lengths, so that parallel arrays of unequal length are not read past the
    // shorter one.
    for (int i = 0; i < rows.length() && i < rowProject.length(); ++i)
        if (rowProject[i] == project)
            out.append(rows[i]);
    return out;
}

void DlgCSP2Table::removeProject(int project) {
    // One pass that keeps the others: removing row by row would cost a move per row.
    Vrk_Array<int> keptIds;
    Vrk_Array<Vrk_StringArray> keptRows;
    for (int i = 0; i < rows.length() && i < rowProject.length(); ++i) {
        if (rowProject[i] != project) {
            keptIds.append(rowProject[i]);
            // Moving leaves the old entry without defined content, which is fine as the whole
            // array is replaced below. Rows without a partner in the other array are dropped, so
            // both come out equally long.
            keptRows.append(std::move(rows[i]));
        }
    }
    rowProject = std::move(keptIds);
    rows = std::move(keptRows);
}

void DlgCSP2Table::storeProject(int project, const Vrk_Array<Vrk_StringArray>& newRows) {
    // Removal comes first, so `newRows` must not be this table's own `rows`. With row projects 1,
    // 2, 1, storing two rows for project 1 gives 2, 1, 1.
    removeProject(project);
    for (const Vrk_StringArray& row : newRows) {
        rowProject.append(project);
        rows.append(row);
    }
}

int DlgCSP2Table::firstRow(int project) const {
    for (int i = 0; i < rows.length() && i < rowProject.length(); ++i)
        if (rowProject[i] == project)
            return i;
    return -1;
}

int DlgCSP2Data::nextProjectId() const {
    int largest = 0;
    // Gaps are not filled: 1 and 4 give 5. The identifier of a removed last project does come
    // back, which works because removeProject also takes its rows out of the tables.
    for (int id : projectIds)
        largest = std::max(largest, id);
    return largest + 1;
}

int DlgCSP2Data::indexOf(int projectId) const {
    for (int i = 0; i < projectIds.length(); ++i)
        if (projectIds[i] == projectId)
            return i;
    return -1;
}

int DlgCSP2Data::addProject(const Vrk_String& name) {
    if (!isValidFileName(name))
        return -1;
    const int id = nextProjectId();
    projectIds.append(id);
    projectNames.append(name);
    return id;
}

bool DlgCSP2Data::removeProject(int index) {
    if (index < 0 || index >= projectIds.length() || index >= projectNames.length())
        return false;
    // The rows go first, because the loop still needs the identifier that removeAt then drops from
    // the list.
    for (DlgCSP2Table& table : tables)
        table.removeProject(projectIds[index]);
    projectIds.removeAt(index);
    projectNames.removeAt(index);
    return true;
}

bool operator==(const DlgCSP2Data& a, const DlgCSP2Data& b) {
    for (int t = 0; t < DlgCSP2Data::kTables; ++t)
        if (!(a.tables[t] == b.tables[t]))
            return false;
    return a.exportMode == b.exportMode && a.projectIds == b.projectIds && a.projectNames == b.projectNames;
}

namespace {

nlohmann::json texts(const Vrk_StringArray& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const Vrk_String& s : list)
        out.push_back(s.toUtf8());
    return out;
}

// Appends to `out` and stops at the first entry that is no text, leaving the earlier ones in it.
// The callers therefore pass parts of a record that is thrown away on failure.
bool readTexts(const nlohmann::json& j, Vrk_StringArray& out) {
    if (!j.is_array())
        return false;
    for (const nlohmann::json& s : j) {
        if (!s.is_string())
            return false;
        out.append(Vrk_String::fromUtf8(s.get<std::string>()));
    }
    return true;
}

}  // namespace

std::string DlgCSP2Data::toJson() const {
    nlohmann::json projects = nlohmann::json::array();
    // Reads both lists by one index, so projectNames must be as long as projectIds; the same holds
    // for rowProject and rows below.
    for (int i = 0; i < projectIds.length(); ++i)
        projects.push_back({{"id", projectIds[i]}, {"name", projectNames[i].toUtf8()}});
    nlohmann::json blocks = nlohmann::json::array();
    for (const DlgCSP2Table& table : tables) {
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < table.rows.length(); ++i)
            rows.push_back({{"project", table.rowProject[i]}, {"cells", texts(table.rows[i])}});
        blocks.push_back({{"headers", texts(table.headers)}, {"rows", rows}});
    }
    return nlohmann::json{{"exportMode", exportMode}, {"projects", projects}, {"tables", blocks}}.dump(2);
}

bool DlgCSP2Data::fromJson(std::string_view text, std::string* error) {
    // Always returns false, so a check can report and leave in one statement; `error` may be null.
    auto fail = [&](std::string why) {
        if (error)
            *error = "cutting stock: " + std::move(why);
        return false;
    };
    // With exceptions switched off, malformed text gives a discarded value instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return fail("a JSON object is expected");
    // Filled instead of this record, so that a fault halfway leaves the caller's data untouched.
    DlgCSP2Data read;
    if (doc.contains("exportMode")) {
        if (!doc["exportMode"].is_boolean())
            return fail("\"exportMode\" must be true or false");
        read.exportMode = doc["exportMode"].get<bool>();
    }
    if (doc.contains("projects")) {
        if (!doc["projects"].is_array())
            return fail("\"projects\" must be an array");
        for (const nlohmann::json& p : doc["projects"]) {
            if (!p.is_object() || !p.contains("id") || !p["id"].is_number_integer() || !p.contains("name") ||
                !p["name"].is_string())
                return fail("a project needs an integer \"id\" and a \"name\" text");
            // Taken as a 64-bit number so that the range is tested before narrowing: 4294967297
            // cut down to a 32-bit int would pass as 1.
            const auto id = p["id"].get<long long>();
            if (id < 1 || id > 1'000'000'000)
                return fail("a project identifier must lie between 1 and 1000000000");
            const Vrk_String name = Vrk_String::fromUtf8(p["name"].get<std::string>());
            if (!isValidFileName(name))
                return fail("the project name \"" + p["name"].get<std::string>() + "\" cannot name a folder");
            if (read.indexOf(int(id)) >= 0)
                return fail("the project identifier " + std::to_string(id) + " is used twice");
            read.projectIds.append(int(id));
            read.projectNames.append(name);
        }
    }
    if (doc.contains("tables")) {
        const nlohmann::json& blocks = doc["tables"];
        // Fewer than three blocks are accepted and the remaining tables stay empty; a fourth would
        // be written past the end of `tables`.
        if (!blocks.is_array() || blocks.size() > std::size_t(kTables))
            return fail("\"tables\" must be an array of at most three tables");
        for (std::size_t t = 0; t < blocks.size(); ++t) {
            const nlohmann::json& b = blocks[t];
            DlgCSP2Table& table = read.tables[t];
            const std::string where = "tables[" + std::to_string(t) + "]";
            if (!b.is_object())
                return fail(where + " must be an object");
            if (b.contains("headers") && !readTexts(b["headers"], table.headers))
                return fail(where + ": \"headers\" must be an array of texts");
            if (!b.contains("rows"))
                continue;
            if (!b["rows"].is_array())
                return fail(where + ": \"rows\" must be an array");
            for (const nlohmann::json& r : b["rows"]) {
                Vrk_StringArray cells;
                if (!r.is_object() || !r.contains("project") || !r["project"].is_number_integer() ||
                    !r.contains("cells") || !readTexts(r["cells"], cells))
                    return fail(where + ": a row needs an integer \"project\" and \"cells\" texts");
                const auto project = r["project"].get<long long>();
                // The projects are already read at this point, wherever they stand in the text, so
                // the lookup knows them all. The range test again comes before the narrowing.
                if (project < 1 || project > 1'000'000'000 || read.indexOf(int(project)) < 0)
                    return fail(where + ": a row belongs to no project");
                table.rowProject.append(int(project));
                table.rows.append(std::move(cells));
            }
        }
    }
    *this = std::move(read);
    return true;
}

void ExportStartDlgInfo(const DlgInfoData& data) {
    // The info window of the home platform is a list of lines with one button; here the lines
    // go into a box with a single button, which the driver answers like any other.
    Vrk_String text;
    for (int i = 0; i < data.lines.length(); ++i) {
        // Breaks go only between lines, so the text does not end in an empty one.
        if (i)
            text.append(u"\n");
        text.append(data.lines[i]);
    }
    MessageBox(HWND_NULL, text.view(), data.text1.view(), MB_OK);
}
