/*
 * Holds the text, selection and caret of an edit field and carries out editing and movement
 * without a window. The selection lies between anchor_ and caret_; typing, deleting and replaceSel
 * all end in insertAtCaret, which replaces it and reports whether the text differs. Lines are not
 * stored but found by scanning for "\r\n", and positions count UTF-16 units. goalColumn_ is the
 * column that vertical moves aim for, or -1 when none is set.
 */
#include "platform/win/controls/edit_buffer.h"

#include <algorithm>

namespace vrk::win {

namespace {

bool isWordChar(char16_t c) {
    return !(c == u' ' || c == u'\t' || c == u'\r' || c == u'\n');
}

}  // namespace

// Takes the text as it is: neither the limit nor the single-line rule is applied, so the text may
// be longer than the limit.
void EditBuffer::setText(std::u16string text) {
    text_ = std::move(text);
    anchor_ = caret_ = 0;
    goalColumn_ = -1;
}

void EditBuffer::setSel(int start, int end) {
    goalColumn_ = -1;
    if (start == -1) {
        anchor_ = caret_;
        return;
    }
    // A negative or too large position means the end: with length 5, (0, -1) selects everything
    // and (2, 99) selects 2 to 5.
    auto clamp = [&](int v) { return (v < 0 || v > length()) ? length() : v; };
    anchor_ = clamp(start);
    caret_ = clamp(end);
}

bool EditBuffer::replaceSel(std::u16string_view text) {
    // Room left once the selection is gone: limit 10, length 8 and 3 selected leave 5. The
    // comparison comes first because the sizes are unsigned and a text already over the limit
    // would wrap round.
    std::size_t room = options_.limit > text_.size() - std::size_t(selEnd() - selStart())
                           ? options_.limit - (text_.size() - std::size_t(selEnd() - selStart()))
                           : 0;
    if (text.size() > room) text = text.substr(0, room);
    if (!options_.multiLine) {
        // A single line keeps the part before the first line break.
        auto br = text.find_first_of(u"\r\n");
        if (br != std::u16string_view::npos) text = text.substr(0, br);
    }
    if (text.empty() && !hasSelection()) return false;
    return insertAtCaret(text);
}

bool EditBuffer::insertAtCaret(std::u16string_view text) {
    int s = selStart();
    std::u16string before = text_;
    text_.replace(std::size_t(s), std::size_t(selEnd() - s), text);
    anchor_ = caret_ = s + int(text.size());
    goalColumn_ = -1;
    // Replacing "a" with "a" counts as no change, so the caller sends no notification, though the
    // caret has moved.
    return text_ != before;
}

bool EditBuffer::typeChar(char16_t c) {
    if (options_.readOnly) return false;
    if (options_.numbersOnly && !(c >= u'0' && c <= u'9')) return false;
    if (c < 0x20 && c != u'\t') return false;
    std::size_t after = text_.size() - std::size_t(selEnd() - selStart()) + 1;
    if (after > options_.limit) return false;
    return insertAtCaret(std::u16string_view(&c, 1));
}

bool EditBuffer::typeNewLine() {
    if (options_.readOnly || !options_.multiLine) return false;
    // A line break takes two units of the limit.
    if (text_.size() - std::size_t(selEnd() - selStart()) + 2 > options_.limit) return false;
    return insertAtCaret(u"\r\n");
}

bool EditBuffer::backspace(bool word) {
    if (options_.readOnly) return false;
    if (!hasSelection()) {
        if (caret_ == 0) return false;
        int from = word ? wordLeft(caret_) : caret_ - 1;
        // A line break is one step.
        if (!word && from > 0 && text_[std::size_t(from)] == u'\n' && text_[std::size_t(from - 1)] == u'\r') --from;
        // The range to remove is turned into a selection, which insertAtCaret then replaces with
        // nothing.
        anchor_ = from;
    }
    return insertAtCaret(u"");
}

bool EditBuffer::deleteForward(bool word) {
    if (options_.readOnly) return false;
    if (!hasSelection()) {
        if (caret_ == length()) return false;
        int to = word ? wordRight(caret_) : caret_ + 1;
        // Takes the '\n' along with the '\r', so that no half of a line break stays behind.
        if (!word && text_[std::size_t(caret_)] == u'\r' && to < length() && text_[std::size_t(to)] == u'\n') ++to;
        anchor_ = to;
    }
    return insertAtCaret(u"");
}

int EditBuffer::wordLeft(int pos) const {
    while (pos > 0 && !isWordChar(text_[std::size_t(pos - 1)])) --pos;
    while (pos > 0 && isWordChar(text_[std::size_t(pos - 1)])) --pos;
    return pos;
}

// Passes the rest of the word and then the blanks, so it stops where the next word starts: from 0
// in "one two" it gives 4.
int EditBuffer::wordRight(int pos) const {
    while (pos < length() && isWordChar(text_[std::size_t(pos)])) ++pos;
    while (pos < length() && !isWordChar(text_[std::size_t(pos)])) ++pos;
    return pos;
}

// Clamps, so that move can ask for one step beyond either end. Without extend the anchor follows
// and the selection collapses.
void EditBuffer::place(int pos, bool extend) {
    caret_ = std::clamp(pos, 0, length());
    if (!extend) anchor_ = caret_;
}

void EditBuffer::move(Move how, bool extend) {
    bool vertical = how == Move::Up || how == Move::Down;
    if (!vertical) goalColumn_ = -1;
    int line = lineFromChar(caret_);
    switch (how) {
    case Move::Left:
        // Without Shift, Left collapses a selection to its start.
        if (hasSelection() && !extend) return place(selStart(), false);
        // Steps over both units of a line break, so the caret does not stop between '\r' and '\n'.
        if (caret_ > 1 && text_[std::size_t(caret_ - 1)] == u'\n' && text_[std::size_t(caret_ - 2)] == u'\r')
            return place(caret_ - 2, extend);
        return place(caret_ - 1, extend);
    case Move::Right:
        if (hasSelection() && !extend) return place(selEnd(), false);
        if (caret_ + 1 < length() && text_[std::size_t(caret_)] == u'\r' && text_[std::size_t(caret_ + 1)] == u'\n')
            return place(caret_ + 2, extend);
        return place(caret_ + 1, extend);
    case Move::WordLeft: return place(wordLeft(caret_), extend);
    case Move::WordRight: return place(wordRight(caret_), extend);
    case Move::Home: return place(lineIndex(line), extend);
    case Move::End: return place(lineIndex(line) + lineLength(line), extend);
    case Move::TextStart: return place(0, extend);
    case Move::TextEnd: return place(length(), extend);
    case Move::Up:
    case Move::Down: {
        int target = line + (how == Move::Up ? -1 : 1);
        // On the first or last line the caret stays where it is, but without Shift the selection
        // still collapses.
        if (target < 0 || target >= lineCount()) return place(caret_, extend);
        // The column is noted at the first vertical move and kept for the following ones: from
        // column 6, over a line of 2 characters, the caret goes to 2 and then back to 6 on a
        // longer line.
        if (goalColumn_ < 0) goalColumn_ = caret_ - lineIndex(line);
        int goal = goalColumn_;
        place(lineIndex(target) + std::min(goal, lineLength(target)), extend);
        goalColumn_ = goal;
        return;
    }
    }
}

int EditBuffer::lineCount() const {
    if (!options_.multiLine) return 1;
    int n = 1;
    for (std::size_t i = 0; i + 1 < text_.size(); ++i)
        if (text_[i] == u'\r' && text_[i + 1] == u'\n') ++n;
    return n;
}

int EditBuffer::lineFromChar(int pos) const {
    if (!options_.multiLine) return 0;
    int line = 0;
    for (int i = 0; i + 2 <= pos && i + 1 < length(); ++i)
        if (text_[std::size_t(i)] == u'\r' && text_[std::size_t(i + 1)] == u'\n') ++line;
    return line;
}

int EditBuffer::lineIndex(int line) const {
    if (line <= 0) return 0;
    int seen = 0;
    for (int i = 0; i + 1 < length(); ++i) {
        if (text_[std::size_t(i)] == u'\r' && text_[std::size_t(i + 1)] == u'\n' && ++seen == line) return i + 2;
    }
    // There is no such line. lineLength turns this into 0, and callers using it as an index must
    // test for it.
    return -1;
}

int EditBuffer::lineLength(int line) const {
    int start = lineIndex(line);
    if (start < 0) return 0;
    if (!options_.multiLine) return length();
    auto br = text_.find(u"\r\n", std::size_t(start));
    return int((br == std::u16string::npos ? text_.size() : br) - std::size_t(start));
}

}  // namespace vrk::win
