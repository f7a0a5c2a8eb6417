#pragma once
// The host's system registry and the two services the module reaches through it: the
// dynamic linker ("DynamicLinker") and the command stack ("ACAD_REGISTERED_COMMANDS").
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/cad/acad.h"

inline constexpr const char16_t* ACRX_DYNAMIC_LINKER = u"DynamicLinker";
inline constexpr const char16_t* ACRX_COMMAND_DOCK = u"ACAD_REGISTERED_COMMANDS";

class AcRxObject {
public:
    virtual ~AcRxObject() = default;
};

// Entries by name. The registry does not own what it holds; the host's own services live as
// long as the process.
class AcRxDictionary : public AcRxObject {
public:
    // The entry under `key`, null when there is none.
    AcRxObject* at(const char16_t* key) const;
    // Puts `object` under `key` and returns what was there (null when nothing was).
    AcRxObject* atPut(const char16_t* key, AcRxObject* object);
    // Takes the entry out and returns it (null when there was none).
    AcRxObject* remove(const char16_t* key);
    bool has(const char16_t* key) const { return at(key) != nullptr; }

private:
    std::map<std::u16string, AcRxObject*> entries_;
};

// The host's system registry, holding the dynamic linker and the command stack.
AcRxDictionary* acrxSysRegistry();

// Which applications may be unloaded and which work with several open drawings. Applications
// are known by their packet, the pointer the host passes to their entry point.
class AcRxDynamicLinker : public AcRxObject {
public:
    // Null when `object` is no linker.
    static AcRxDynamicLinker* cast(AcRxObject* object);

    // An application is locked (cannot be unloaded) until it unlocks itself.
    bool unlockApplication(void* appId);
    bool lockApplication(void* appId);
    bool isApplicationLocked(const void* appId) const;
    bool registerAppMDIAware(void* appId);
    bool registerAppNotMDIAware(void* appId);
    bool isAppMDIAware(const void* appId) const;
    // Forgets everything about the application (when the host unloads it).
    void forget(const void* appId);

private:
    std::set<const void*> unlocked_;
    std::set<const void*> mdiAware_;
};

using AcRxFunctionPtr = void (*)();

// The registered commands, in groups. Names compare ignoring ASCII case, as the host's command
// line does.
class AcEdCommandStack : public AcRxObject {
public:
    // Null when `object` is no command stack.
    static AcEdCommandStack* cast(AcRxObject* object);

    // eDuplicateKey when the group already has a command of that global name; eInvalidInput
    // for an empty name or no function.
    Acad::ErrorStatus addCommand(const char16_t* groupName, const char16_t* globalName, const char16_t* localName,
                                 int flags, AcRxFunctionPtr function);
    // eKeyNotFound when there is no such command or group.
    Acad::ErrorStatus removeCmd(const char16_t* groupName, const char16_t* globalName);
    Acad::ErrorStatus removeGroup(const char16_t* groupName);
    bool hasGroup(const char16_t* groupName) const;
    // The function of a command by global or local name, searched in all groups; null when none.
    AcRxFunctionPtr lookupCmd(const char16_t* name) const;
    int commandCount() const;
    // Every group removal asked for, in order, found or not (for tests and the host's journal).
    const std::vector<std::u16string>& removedGroups() const { return removedGroups_; }
    void clearJournal() { removedGroups_.clear(); }

private:
    struct Command {
        std::u16string globalName;
        std::u16string localName;
        int flags = 0;
        AcRxFunctionPtr function = nullptr;
    };
    struct Group {
        std::u16string name;
        std::vector<Command> commands;
    };
    Group* findGroup(const char16_t* name);
    const Group* findGroup(const char16_t* name) const;

    std::vector<Group> groups_;
    std::vector<std::u16string> removedGroups_;
};

namespace vrk::cad {

// The host's own linker and command stack, whatever the registry holds at the moment.
AcRxDynamicLinker& hostLinker();
AcEdCommandStack& hostCommandStack();
// Puts the host's services back under their names and clears their state (for tests).
void resetHostRegistry();

}  // namespace vrk::cad
