#pragma once
// The host's array template: a growable array of owned elements with value semantics.
//
// The capacity ("physical length") is always a multiple of the grow length. When an append
// needs more room the array grows by whole grow steps, at least one and at least half the
// current capacity, so that long runs of appends stay linear in cost.
//
// Element access outside 0..length-1 is a programming error and aborts; insertions and
// removals at an invalid index change nothing and answer false.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <utility>

template <typename T>
class AcArray {
public:
    explicit AcArray(int initPhysicalLength = 0, int initGrowLength = 8)
        : grow_(initGrowLength > 0 ? initGrowLength : 8) {
        if (initPhysicalLength > 0)
            reallocate(initPhysicalLength);
    }
    AcArray(std::initializer_list<T> values) : AcArray(static_cast<int>(values.size())) {
        for (const T& v : values)
            append(v);
    }
    AcArray(const AcArray& other) : grow_(other.grow_) {
        reallocate(other.capacity_);
        std::copy(other.begin(), other.end(), data_.get());
        length_ = other.length_;
    }
    AcArray(AcArray&& other) noexcept
        : data_(std::move(other.data_)), length_(std::exchange(other.length_, 0)),
          capacity_(std::exchange(other.capacity_, 0)), grow_(other.grow_) {}
    AcArray& operator=(const AcArray& other) {
        if (this != &other) {
            AcArray copy(other);
            swap(copy);
        }
        return *this;
    }
    AcArray& operator=(AcArray&& other) noexcept {
        AcArray moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~AcArray() = default;

    void swap(AcArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(length_, other.length_);
        std::swap(capacity_, other.capacity_);
        std::swap(grow_, other.grow_);
    }

    int length() const { return length_; }
    int logicalLength() const { return length_; }
    int physicalLength() const { return capacity_; }
    int growLength() const { return grow_; }
    AcArray& setGrowLength(int n) {
        if (n > 0)
            grow_ = n;
        return *this;
    }
    bool isEmpty() const { return length_ == 0; }
    bool isValid(int index) const { return index >= 0 && index < length_; }

    T& operator[](int index) { return data_[checked(index)]; }
    const T& operator[](int index) const { return data_[checked(index)]; }
    T& at(int index) { return (*this)[index]; }
    const T& at(int index) const { return (*this)[index]; }
    T& first() { return (*this)[0]; }
    const T& first() const { return (*this)[0]; }
    T& last() { return (*this)[length_ - 1]; }
    const T& last() const { return (*this)[length_ - 1]; }

    T* begin() { return data_.get(); }
    T* end() { return data_.get() + length_; }
    const T* begin() const { return data_.get(); }
    const T* end() const { return data_.get() + length_; }
    T* asArrayPtr() { return data_.get(); }
    const T* asArrayPtr() const { return data_.get(); }

    // Returns the index of the new element.
    int append(const T& value) {
        T copy(value);  // value may live in this array
        makeRoom(length_ + 1);
        data_[length_] = std::move(copy);
        return length_++;
    }
    int append(T&& value) {
        T moved(std::move(value));
        makeRoom(length_ + 1);
        data_[length_] = std::move(moved);
        return length_++;
    }
    AcArray& append(const AcArray& other) {
        AcArray copy(other);
        makeRoom(length_ + copy.length_);
        std::move(copy.begin(), copy.end(), data_.get() + length_);
        length_ += copy.length_;
        return *this;
    }

    // Inserts before `index` (0..length).
    bool insertAt(int index, const T& value) {
        if (index < 0 || index > length_)
            return false;
        T copy(value);
        makeRoom(length_ + 1);
        std::move_backward(data_.get() + index, data_.get() + length_, data_.get() + length_ + 1);
        data_[index] = std::move(copy);
        ++length_;
        return true;
    }
    bool removeAt(int index) {
        if (!isValid(index))
            return false;
        std::move(data_.get() + index + 1, data_.get() + length_, data_.get() + index);
        data_[--length_] = T();
        return true;
    }
    bool removeFirst() { return removeAt(0); }
    bool removeLast() { return removeAt(length_ - 1); }
    // Removes the first element equal to `value` at or after `start`.
    bool remove(const T& value, int start = 0) {
        int index = -1;
        return find(value, index, start) && removeAt(index);
    }
    AcArray& removeAll() {
        for (int i = 0; i < length_; ++i)
            data_[i] = T();
        length_ = 0;
        return *this;
    }

    bool find(const T& value, int& index, int start = 0) const {
        for (int i = std::max(start, 0); i < length_; ++i)
            if (data_[i] == value) {
                index = i;
                return true;
            }
        return false;
    }
    // The index of the first element equal to `value`, -1 when there is none.
    int find(const T& value) const {
        int index = -1;
        return find(value, index) ? index : -1;
    }
    bool contains(const T& value, int start = 0) const {
        int index = -1;
        return find(value, index, start);
    }

    // Growing adds default elements; shrinking drops the elements past the new length.
    AcArray& setLogicalLength(int n) {
        n = std::max(n, 0);
        if (n > length_)
            makeRoom(n);
        for (int i = n; i < length_; ++i)
            data_[i] = T();
        length_ = n;
        return *this;
    }
    AcArray& setPhysicalLength(int n) {
        n = std::max(n, 0);
        if (n != capacity_)
            reallocate(n);
        return *this;
    }
    AcArray& setAll(const T& value) {
        std::fill(begin(), end(), value);
        return *this;
    }
    AcArray& reverse() {
        std::reverse(begin(), end());
        return *this;
    }
    bool swap(int i, int j) {
        if (!isValid(i) || !isValid(j))
            return false;
        std::swap(data_[i], data_[j]);
        return true;
    }

    friend bool operator==(const AcArray& a, const AcArray& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    int checked(int index) const {
        if (!isValid(index)) {
            std::fprintf(stderr, "AcArray: index %d outside 0..%d\n", index, length_ - 1);
            std::abort();
        }
        return index;
    }

    void makeRoom(int needed) {
        if (needed <= capacity_)
            return;
        int target = std::max(needed, capacity_ + std::max(grow_, capacity_ / 2));
        reallocate((target + grow_ - 1) / grow_ * grow_);
    }

    // New capacity n (elements beyond n are dropped).
    void reallocate(int n) {
        std::unique_ptr<T[]> fresh = n > 0 ? std::make_unique<T[]>(static_cast<std::size_t>(n)) : nullptr;
        length_ = std::min(length_, n);
        if (data_)
            std::move(data_.get(), data_.get() + length_, fresh.get());
        data_ = std::move(fresh);
        capacity_ = n;
    }

    std::unique_ptr<T[]> data_;
    int length_ = 0;
    int capacity_ = 0;
    int grow_ = 8;
};
