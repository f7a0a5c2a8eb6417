#pragma once
// The core's arrays: the host's array with a grow step of 8 and a message on the host's
// command line for an insertion or removal at an invalid index (which changes nothing).
#include <initializer_list>

#include "core/strings/vrk_string.h"
#include "platform/cad/ac_array.h"
#include "platform/cad/command_line.h"

template <typename T>
class Vrk_Array : public AcArray<T> {
public:
    Vrk_Array() : AcArray<T>(0, 8) {}
    Vrk_Array(std::initializer_list<T> values) : AcArray<T>(0, 8) {
        for (const T& v : values)
            AcArray<T>::append(v);
    }

    // Inserts before `index`, which must lie in 0..length.
    bool insertAt(int index, const T& value) {
        if (AcArray<T>::insertAt(index, value))
            return true;
        acutPrintf(u"*Error* Invalid index passed to insert.\n");
        return false;
    }
    // Removes the element at `index`, which must lie in 0..length-1.
    bool removeAt(int index) {
        if (AcArray<T>::removeAt(index))
            return true;
        acutPrintf(u"*Error* Invalid index passed to remove.\n");
        return false;
    }
};

// An ordered array of strings, searched with a case flag (false: ignore case).
class Vrk_StringArray : public Vrk_Array<Vrk_String> {
public:
    using Vrk_Array<Vrk_String>::Vrk_Array;

    // The first entry at or after `start` equal to `text`; its index goes into `index`.
    bool find(const Vrk_String& text, int& index, bool caseSensitive = true, int start = 0) const;
    // Index of the first entry at or after `start` equal to `text`, -1 when there is none.
    int findAt(const Vrk_String& text, int start = 0, bool caseSensitive = true) const;
    bool contains(const Vrk_String& text, bool caseSensitive = true) const;
};
