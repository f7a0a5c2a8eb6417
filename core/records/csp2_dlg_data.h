#pragma once
// Cutting-stock projects: per project three tables of text rows, kept in three table blocks
// whose rows carry the identifier of the project they belong to. The rows of one project lie
// next to each other in a block, since storing a project removes its rows and appends the new
// ones at the end.
#include <string>
#include <string_view>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

class DlgCSP2Table {
public:
    Vrk_StringArray headers;
    Vrk_Array<int> rowProject;  // parallel to rows
    Vrk_Array<Vrk_StringArray> rows;

    // The rows of `project`, in table order.
    Vrk_Array<Vrk_StringArray> projectRows(int project) const;
    void removeProject(int project);
    // Replaces the rows of `project` with `rows`, appended at the end.
    void storeProject(int project, const Vrk_Array<Vrk_StringArray>& newRows);
    // Index of the first row of `project`, -1 when it has none.
    int firstRow(int project) const;

    friend bool operator==(const DlgCSP2Table& a, const DlgCSP2Table& b) {
        return a.headers == b.headers && a.rowProject == b.rowProject && a.rows == b.rows;
    }
};

class DlgCSP2Data {
public:
    static constexpr int kTables = 3;

    DlgCSP2Data() = default;
    DlgCSP2Data(const DlgCSP2Data&) = default;
    DlgCSP2Data& operator=(const DlgCSP2Data&) = default;
    virtual ~DlgCSP2Data() = default;

    bool exportMode = false;
    Vrk_Array<int> projectIds;
    Vrk_StringArray projectNames;  // parallel to projectIds
    DlgCSP2Table tables[kTables];

    int projectCount() const { return projectIds.length(); }
    // The largest identifier plus 1; 1 for the first project.
    int nextProjectId() const;
    // Index in the project list of the project with this identifier, -1 when there is none.
    int indexOf(int projectId) const;
    // Appends a project under a new identifier, which it returns. A name that cannot name a
    // folder (empty, with a separator, "..", ...) is refused with -1: the project's exchange
    // files would land outside its own folder.
    int addProject(const Vrk_String& name);
    // Removes the project at `index` with its rows of all three tables; false for an index
    // outside the list.
    bool removeProject(int index);

    // JSON for samples and fixtures: {"exportMode": false, "projects": [{"id": 1, "name": ...}],
    // "tables": [{"headers": [...], "rows": [{"project": 1, "cells": [...]}]}, x3]}.
    std::string toJson() const;
    // On any fault (malformed text, wrong types, two projects with one identifier, a project
    // name that cannot name a folder, a row of no project) the record is unchanged and `error`
    // says why.
    bool fromJson(std::string_view text, std::string* error = nullptr);

    friend bool operator==(const DlgCSP2Data& a, const DlgCSP2Data& b);
};

// The core's info record: a caption, the caption of the button that closes it, and lines.
class DlgInfoData {
public:
    DlgInfoData() = default;
    DlgInfoData(const DlgInfoData&) = default;
    DlgInfoData& operator=(const DlgInfoData&) = default;
    virtual ~DlgInfoData() = default;

    Vrk_String text1;  // caption
    Vrk_String text2;  // button
    Vrk_StringArray lines;
};

// Shows the lines to the person until they close it.
void ExportStartDlgInfo(const DlgInfoData& data);
