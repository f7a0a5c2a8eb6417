#pragma once
// The text model of an edit field: the text, the selection (anchor and caret), and the editing
// a keyboard does to them, without any window. Lines of a multi-line text end in "\r\n".
#include <string>
#include <string_view>

namespace vrk::win {

class EditBuffer {
public:
    enum class Move { Left, Right, WordLeft, WordRight, Home, End, Up, Down, TextStart, TextEnd };

    struct Options {
        bool multiLine = false;
        bool readOnly = false;
        bool numbersOnly = false;        // typing accepts digits only
        std::size_t limit = 0x7FFFFFFE;  // the most characters typing and ReplaceSel may produce
    };

    Options& options() { return options_; }
    const Options& options() const { return options_; }

    const std::u16string& text() const { return text_; }
    // Replaces the whole text; the caret goes to the start, as after WM_SETTEXT. Not limited.
    void setText(std::u16string text);

    int length() const { return int(text_.size()); }
    int anchor() const { return anchor_; }
    int caret() const { return caret_; }
    int selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    int selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    std::u16string selectedText() const { return text_.substr(std::size_t(selStart()), std::size_t(selEnd() - selStart())); }

    // EM_SETSEL: start -1 removes the selection (the caret stays), end -1 is the end of the text;
    // values beyond the text are clamped. The caret is at `end`.
    void setSel(int start, int end);
    void selectAll() { setSel(0, -1); }

    // Puts `text` in place of the selection, cut to the limit; returns whether the text changed.
    // Works on a read-only field too, as the platform's ReplaceSel does.
    bool replaceSel(std::u16string_view text);

    // What a person does. Each returns whether the text changed; refusals change nothing.
    bool typeChar(char16_t c);
    bool typeNewLine();
    bool backspace(bool word = false);
    bool deleteForward(bool word = false);
    void move(Move how, bool extend);

    int lineCount() const;
    int lineFromChar(int pos) const;
    int lineIndex(int line) const;
    int lineLength(int line) const;

private:
    bool insertAtCaret(std::u16string_view text);
    int wordLeft(int pos) const;
    int wordRight(int pos) const;
    void place(int pos, bool extend);

    std::u16string text_;
    int anchor_ = 0;
    int caret_ = 0;
    int goalColumn_ = -1;  // kept across Up/Down so a short line does not lose the column
    Options options_;
};

}  // namespace vrk::win
