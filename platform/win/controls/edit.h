#pragma once
// "EDIT": a single- or multi-line text field with selection, caret and keyboard editing.
// Every change of the text, by a person or by code (SetWindowText, ReplaceSel), tells the
// parent EN_UPDATE and then EN_CHANGE, one pair per change: typing one character is one change.
// Focus comes and goes with EN_SETFOCUS and EN_KILLFOCUS.
#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/edit_buffer.h"
#include "platform/win/controls/person.h"
#include "platform/win/wnd.h"

class CEdit : public CWnd, public vrk::win::PersonActions {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Start -1 removes the selection; end -1 is the end of the text.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE) { SetSel(int(short(LOWORD(selection))), int(short(HIWORD(selection))), noScroll); }
    DWORD GetSel() const;
    void GetSel(int& start, int& end) const;
    void ReplaceSel(std::u16string_view text, BOOL canUndo = FALSE);
    // 0 restores the largest limit.
    void SetLimitText(UINT max);
    void LimitText(int max = 0) { SetLimitText(UINT(max)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void SetPasswordChar(char16_t ch);
    char16_t GetPasswordChar() const { return passwordChar_; }
    int GetLineCount() const { return buffer_.lineCount(); }
    int LineIndex(int line = -1) const;
    int LineLength(int line = -1) const;
    int LineFromChar(int index = -1) const;
    // The text of line `line` without its line break; its length, 0 beyond the last line.
    int GetLine(int line, std::u16string& text) const;
    BOOL GetModify() const { return modified_; }
    void SetModify(BOOL modified = TRUE) { modified_ = modified != FALSE; }
    BOOL CanUndo() const { return hasUndo_; }
    BOOL Undo();
    void EmptyUndoBuffer() { hasUndo_ = false; }
    void Clear();
    // Through the clipboard; a password field gives nothing away.
    void Copy();
    void Cut();
    void Paste();

    const vrk::win::EditBuffer& buffer() const { return buffer_; }

    // A person replaces the text: selects everything and types `text` (one change per character).
    bool personChoose(std::u16string_view text) override;
    bool personChooseIndex(int, bool = false) override { return false; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnCaptureChanged(CWnd* wnd) override;
    UINT OnGetDlgCode() override;

private:
    enum class Kind { Typing, Other };
    void syncOptions();
    // Snapshot for Undo before a change; consecutive typing is one undo step.
    void rememberUndo(Kind kind);
    void changed();  // EN_UPDATE, EN_CHANGE, repaint
    void refused();  // EN_MAXTEXT when the limit stopped typing
    void scrollToCaret();
    std::u16string display() const;  // the text as shown (password characters)
    int charFromPoint(CPoint point) const;
    CRect textRect() const;

    vrk::win::EditBuffer buffer_;
    char16_t passwordChar_ = 0;
    bool modified_ = false;
    bool focused_ = false;
    bool selecting_ = false;
    int scrollX_ = 0;     // pixels scrolled to the left (one line)
    int firstLine_ = 0;   // first line shown (multi-line)
    bool hasUndo_ = false;
    Kind lastKind_ = Kind::Other;
    std::u16string undoText_;
    int undoStart_ = 0, undoEnd_ = 0;
};
