/*
 * Keeps a process-wide table of named services and implements the two put into it: per-application
 * lock and MDI state, and commands sorted into groups. Callers get the table from
 * acrxSysRegistry(), which fills it on the first call, and turn an entry back into its type with
 * cast(). The table stores bare pointers to function-local statics, so removing or replacing an
 * entry leaves the service and its state as they were.
 */
#include "platform/cad/rx_registry.h"

#include <algorithm>
#include <utility>

namespace {

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; }

// The sizes must be compared first: std::equal reads as many characters from `b` as `a` has.
bool sameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return asciiLower(x) == asciiLower(y); });
}

// A null pointer becomes an empty view, since a string_view must not be built from null; null and
// "" therefore count as the same name.
std::u16string_view view(const char16_t* s) { return s ? std::u16string_view(s) : std::u16string_view(); }

// Takes the registry as a parameter because it runs inside the static initialiser of
// acrxSysRegistry(), which must not be entered again from here.
void installHostServices(AcRxDictionary& registry) {
    registry.atPut(ACRX_DYNAMIC_LINKER, &vrk::cad::hostLinker());
    registry.atPut(ACRX_COMMAND_DOCK, &vrk::cad::hostCommandStack());
}

}  // namespace

// Keys compare exactly, unlike command names: u"dynamiclinker" does not find u"DynamicLinker".
AcRxObject* AcRxDictionary::at(const char16_t* key) const {
    auto it = entries_.find(std::u16string(view(key)));
    return it == entries_.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const char16_t* key, AcRxObject* object) {
    // A new key first gets a null slot, which is what the exchange then returns. Putting null
    // keeps the key, but at() and has() report it as absent.
    AcRxObject*& slot = entries_[std::u16string(view(key))];
    return std::exchange(slot, object);
}

AcRxObject* AcRxDictionary::remove(const char16_t* key) {
    auto it = entries_.find(std::u16string(view(key)));
    if (it == entries_.end())
        return nullptr;
    AcRxObject* object = it->second;
    entries_.erase(it);
    return object;
}

AcRxDictionary* acrxSysRegistry() {
    // The initialiser runs once, so a service removed later stays out until resetHostRegistry()
    // puts it back.
    static AcRxDictionary* registry = [] {
        static AcRxDictionary dictionary;
        installHostServices(dictionary);
        return &dictionary;
    }();
    return registry;
}

AcRxDynamicLinker* AcRxDynamicLinker::cast(AcRxObject* object) { return dynamic_cast<AcRxDynamicLinker*>(object); }

// Only unlocked applications are stored, so an unknown one counts as locked. The result is false
// only for null; unlocking twice still gives true.
bool AcRxDynamicLinker::unlockApplication(void* appId) {
    if (!appId)
        return false;
    unlocked_.insert(appId);
    return true;
}

bool AcRxDynamicLinker::lockApplication(void* appId) {
    if (!appId)
        return false;
    unlocked_.erase(appId);
    return true;
}

bool AcRxDynamicLinker::isApplicationLocked(const void* appId) const { return !unlocked_.contains(appId); }

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) {
    if (!appId)
        return false;
    mdiAware_.insert(appId);
    return true;
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) {
    if (!appId)
        return false;
    mdiAware_.erase(appId);
    return true;
}

bool AcRxDynamicLinker::isAppMDIAware(const void* appId) const { return mdiAware_.contains(appId); }

// Returns the application to the defaults, locked and not MDI aware, so a packet address used
// again inherits nothing.
void AcRxDynamicLinker::forget(const void* appId) {
    unlocked_.erase(appId);
    mdiAware_.erase(appId);
}

AcEdCommandStack* AcEdCommandStack::cast(AcRxObject* object) { return dynamic_cast<AcEdCommandStack*>(object); }

// The pointer leads into groups_ and holds only until a group is added or removed.
AcEdCommandStack::Group* AcEdCommandStack::findGroup(const char16_t* name) {
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return sameName(g.name, view(name)); });
    return it == groups_.end() ? nullptr : &*it;
}

const AcEdCommandStack::Group* AcEdCommandStack::findGroup(const char16_t* name) const {
    return const_cast<AcEdCommandStack*>(this)->findGroup(name);
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const char16_t* groupName, const char16_t* globalName,
                                               const char16_t* localName, int flags, AcRxFunctionPtr function) {
    if (view(groupName).empty() || view(globalName).empty() || !function)
        return Acad::eInvalidInput;
    Group* group = findGroup(groupName);
    // The group keeps the spelling of its first use; later calls may write it in another case.
    if (!group)
        group = &groups_.emplace_back(Group{std::u16string(view(groupName)), {}});
    // Only global names within this group are checked, so another group may hold the same name,
    // and local names may repeat.
    for (const Command& c : group->commands)
        if (sameName(c.globalName, view(globalName)))
            return Acad::eDuplicateKey;
    std::u16string local(view(localName).empty() ? view(globalName) : view(localName));
    group->commands.push_back(Command{std::u16string(view(globalName)), std::move(local), flags, function});
    return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const char16_t* groupName, const char16_t* globalName) {
    Group* group = findGroup(groupName);
    if (!group)
        return Acad::eKeyNotFound;
    // The group stays even when its last command goes, so hasGroup() remains true.
    auto removed = std::erase_if(group->commands, [&](const Command& c) { return sameName(c.globalName, view(globalName)); });
    return removed ? Acad::eOk : Acad::eKeyNotFound;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const char16_t* groupName) {
    removedGroups_.emplace_back(view(groupName));
    auto removed = std::erase_if(groups_, [&](const Group& g) { return sameName(g.name, view(groupName)); });
    return removed ? Acad::eOk : Acad::eKeyNotFound;
}

bool AcEdCommandStack::hasGroup(const char16_t* groupName) const { return findGroup(groupName) != nullptr; }

AcRxFunctionPtr AcEdCommandStack::lookupCmd(const char16_t* name) const {
    // The first match wins, in the order groups and commands were added, so a local name in an
    // earlier group hides an equal global name in a later one.
    for (const Group& g : groups_)
        for (const Command& c : g.commands)
            if (sameName(c.globalName, view(name)) || sameName(c.localName, view(name)))
                return c.function;
    return nullptr;
}

int AcEdCommandStack::commandCount() const {
    int n = 0;
    for (const Group& g : groups_)
        n += static_cast<int>(g.commands.size());
    return n;
}

namespace vrk::cad {

AcRxDynamicLinker& hostLinker() {
    static AcRxDynamicLinker linker;
    return linker;
}

AcEdCommandStack& hostCommandStack() {
    static AcEdCommandStack stack;
    return stack;
}

void resetHostRegistry() {
    // Assigning into the statics empties them, journal included, but keeps their addresses, so
    // pointers fetched earlier stay valid. Registry entries under other names are not touched.
    hostLinker() = AcRxDynamicLinker();
    hostCommandStack() = AcEdCommandStack();
    installHostServices(*acrxSysRegistry());
}

}  // namespace vrk::cad
