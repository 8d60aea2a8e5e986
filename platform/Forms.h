// Windows, the application object and the screen.
#pragma once

#include "Controls.h"
#include "Menus.h"

#include <memory>

namespace vcl {

enum class TPosition : std::uint8_t { poDesigned, poScreenCenter };
using enum TPosition;

// Key is the key's code; a handler that sets it to 0 has used the key and no control gets it.
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftStates Shift)>;

// The window decorations the layer accounts for, so that outer and client sizes have fixed differences.
struct NonClientMetrics {
    static constexpr int kCaption = 19;
    static constexpr int kMenuBar = 19;
    static constexpr int Frame(TFormBorderStyle style) {
        return style == bsNone ? 0 : style == bsSizeable ? 4 : 3;
    }
    static constexpr int Caption(TFormBorderStyle style) { return style == bsNone ? 0 : kCaption; }
};

// A top-level window. Its form resource (built in the constructor of the derived class) comes first; the
// creation handler OnCreate runs after it, when the application creates the window.
class TForm : public TWinControl, private native::WindowEvents {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Shows the window, or brings it to the front when it is already visible.
    void Show();
    // Shows the window while every other window of the program takes no input, until it is closed.
    int ShowModal();
    void Hide();
    // The main window ends the program; any other window is hidden.
    void Close();
    // Destroys the window once the event loop gets to it.
    void Release();
    // Paints the window now.
    void Update();
    // Runs the creation handler; an error inside it is reported and the rest of the handler skipped.
    void DoCreate();
    // The native object behind the window, for the front end's own use.
    native::Window* NativeWindow() const { return window_.get(); }
    // The control with the window's focus (kept while the window is hidden or another window is active);
    // nullptr for none.
    TControl* ActiveControl() const { return focused_; }
    // Gives the control the focus, as a click or a key does; a control that cannot take it now is refused.
    bool FocusControl(TControl* Control);
    // The next (or previous) control of the tab order that takes the focus now, from `from` (nullptr: from
    // the start or the end); nullptr when none does.
    TControl* NextTabStop(TControl* from, bool backwards) const;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    int ModalResult = 0;
    // With KeyPreview the window's OnKeyDown sees each key pressed in it before the focused control does.
    bool KeyPreview = false;
    TKeyEvent OnKeyDown;

protected:
    native::View* ClientView() const override;
    int GetWidth() const override;
    void SetWidth(int v) override;
    int GetHeight() const override;
    void SetHeight(int v) override;
    bool GetVisible() const override { return visible_; }
    void SetVisible(bool v) override;
    void BoundsChanged() override;
    void CaptionChanged() override;
    void ColorChanged() override;
    void FontChanged() override;
    void EnabledChanged() override {}
    void VisibleChanged() override {}
    void AccessibleTextChanged() override;

private:
    friend class TApplication;
    friend class TControl;
    // What the window hears from its native window.
    void NativeCloseRequested() override { Close(); }
    void NativeMoved(int left, int top) override;
    void NativeResized(int clientWidth, int clientHeight) override;
    void NativeClick() override { Click(); }
    bool NativeKeyDown(Word key, TShiftStates shift, native::View* focused) override;
    bool NativeKeyUp(Word key, TShiftStates shift, native::View* focused) override;

    int GetClientWidth() const { return clientWidth_; }
    void SetClientWidth(int v);
    int GetClientHeight() const { return clientHeight_; }
    void SetClientHeight(int v);
    TFormBorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle v);
    TBorderIcons GetBorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons v);
    TMainMenu* GetMenu() const { return menu_; }
    void SetMenu(TMainMenu* v);
    TCanvas* GetCanvas() const;
    int MenuHeight() const;
    void RebuildMenuBar();
    // Every control of the window in tab order: by TabOrder within each parent, a parent before its children.
    std::vector<TControl*> TabOrdered() const;
    // What comes before a hidden window shows: its place when centred, a fresh surface.
    void PrepareShow();
    // Called by Show as the window turns visible; see its definition for what is kept.
    void ResetRetainedDrawing();
    // Whether the control may take the focus now: of this window, focusable, enabled and shown.
    bool TakesFocus(const TControl* control) const;
    // A window shown gets back the control that had its focus, if it still takes it, or else its first tab
    // stop.
    void FocusOnShow();
    // The access key pressed: with Alt, or alone while a button has the focus, it presses the control that
    // marks it.
    bool AccessKeyDown(Word key, TShiftStates shift);
    // A control of the window is going.
    void ControlGone(const TControl* control);
    // The control the platform reports focused, when it names one, takes the window's focus.
    void TakePlatformFocus(native::View* focused);
    // The focus leaves the control or the close box that has it: a key held there is let go unpressed.
    void LeaveFocus();
    // Tab (backwards with Shift) from the focused control, through the close box where it takes the focus.
    void TabFrom(TControl* current, bool backwards);

    std::unique_ptr<native::Window> window_;
    int clientWidth_ = 300;
    int clientHeight_ = 200;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TMainMenu* menu_ = nullptr;
    bool shownBefore_ = false;
    TControl* focused_ = nullptr;
    // The close box has the focus (where the platform lets it), with Space held on it.
    bool closeBoxFocused_ = false;
    bool closeBoxHeld_ = false;
    detail::Surface surface_;
    TCanvas canvas_{surface_};
    // Set while the window lives, so a release the event loop runs late never reaches a window gone before.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    Property<TForm, int, &TForm::GetClientWidth, &TForm::SetClientWidth> ClientWidth{this};
    Property<TForm, int, &TForm::GetClientHeight, &TForm::SetClientHeight> ClientHeight{this};
    Property<TForm, TFormBorderStyle, &TForm::GetBorderStyle, &TForm::SetBorderStyle> BorderStyle{this};
    Property<TForm, TBorderIcons, &TForm::GetBorderIcons, &TForm::SetBorderIcons> BorderIcons{this};
    Property<TForm, TMainMenu*, &TForm::GetMenu, &TForm::SetMenu> Menu{this};
    TPosition Position = poDesigned;
    // Draws on the client area; what is drawn stays until drawn over, also after the window was covered.
    ReadOnly<TForm, TCanvas*, &TForm::GetCanvas> Canvas{this};
};

// Help commands of the help viewer.
inline constexpr int HELP_CONTEXT = 1;
inline constexpr int HELP_QUIT = 2;
inline constexpr int HELP_CONTENTS = 3;

// The figures of the program's version record.
struct TVersionInfo {
    String FileVersion;
    String ProductVersion;
    String Comments;
    // Language and code page of the record's texts, e.g. "ja_JP" and 932.
    String Locale;
    int CodePage = 0;
};

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize();
    // Makes a window owned by the application, stores it in Reference, then runs its creation handler. The
    // first window so created becomes the main window.
    template <class T>
    void CreateForm(T*& Reference) {
        Reference = static_cast<T*>(MakeForm(&NewForm<T>));
        Reference->DoCreate();
    }
    // Shows the main window and handles events until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Starts the help viewer on HelpFile with the command, without waiting for it.
    bool HelpCommand(int Command, int Data);
    // The standard error report: a box with the error's text, the error icon and the title as caption.
    void ShowException(const std::exception& E);
    TForm* MainForm() const { return mainForm_; }
    // Publishes the version record as the application's metadata.
    void SetVersionInfo(const TVersionInfo& Info);
    const TVersionInfo& VersionInfo() const { return version_; }

private:
    friend class TForm;
    // The window is made by a function called through its address: the browser's build cannot then fold the
    // window's constructor into the caller, which may wait in the creation handler and carries the code that
    // lets it wait, around everything it holds.
    template <class T>
    static TForm* NewForm(TComponent* owner) { return new T(owner); }
    TForm* MakeForm(TForm* (*make)(TComponent*));
    void FormCreated(TForm* form);
    String GetTitle() const { return title_; }
    void SetTitle(String v);
    String GetHelpFile() const { return helpFile_; }
    void SetHelpFile(String v) { helpFile_ = std::move(v); }

    String title_;
    String helpFile_;
    TVersionInfo version_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;

public:
    Property<TApplication, String, &TApplication::GetTitle, &TApplication::SetTitle> Title{this};
    Property<TApplication, String, &TApplication::GetHelpFile, &TApplication::SetHelpFile> HelpFile{this};
};

class TScreen : public TObject {
private:
    int GetWidth() const;
    int GetHeight() const;

public:
    ReadOnly<TScreen, int, &TScreen::GetWidth> Width{this};
    ReadOnly<TScreen, int, &TScreen::GetHeight> Height{this};
};

extern TApplication* Application;
extern TScreen* Screen;

} // namespace vcl
