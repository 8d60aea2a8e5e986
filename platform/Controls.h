// The controls a window is built from: panels, group boxes, bevels, labels, texts, memos, images and buttons.
#pragma once

#include "Graphics.h"
#include "native.h"

#include <memory>
#include <vector>

namespace vcl {

class TForm;
class TWinControl;

// Anything placed on a window. Left and Top are relative to the parent. The control keeps its state and
// tells its native view of each change; a form has a native window instead of a view.
class TControl : public TComponent, private native::ViewEvents {
  public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // Raises OnClick, as a click of the player does.
    virtual void Click();
    // A key pressed while the control has the focus, which neither the window's shortcuts nor its key
    // preview used; true when the control used it.
    virtual bool KeyDown(Word Key, TShiftStates Shift);
    // A key let go while the control has the focus; true when the control used it.
    virtual bool KeyUp(Word, TShiftStates) { return false; }
    // The focus leaves the control: a key it holds is let go without its press.
    virtual void FocusLeft() {}
    // Tells assistive technology (a screen reader) of a change of the control, with the words to speak
    // now, e.g. the line a guess added to a history. Nothing on screen changes.
    void Announce(const String& Text);
    // The native object behind the control, for the front end's own use; a form has none (see TForm).
    native::View* NativeView() const { return view_.get(); }
    // Whether the control can take the focus at all and, then, whether Tab stops at it now.
    virtual bool CanFocus() const { return false; }
    virtual bool IsTabStop() const { return CanFocus() && enabled_; }
    // Whether the control is shown: it and every parent up to its window visible (the window itself may
    // be hidden).
    bool Showing() const;
    // The window the control stands on, through its parents; nullptr while it stands on none.
    TForm* Form() const;
    // The access key its caption marks with "&" ('A'..'Z', '0'..'9'); 0 for none.
    Word AccessKey() const;

    TNotifyEvent OnClick;
    TFont* const Font = &font_;

  protected:
    // Controls other than forms make their view in their constructor and hand it over here; the view
    // is then told the control's whole state.
    void AttachView(native::ViewKind kind);
    // The view the control's children are placed on.
    virtual native::View* ClientView() const { return view_.get(); }
    // Tells the view of each kind of change; forms send them to their window instead.
    virtual void BoundsChanged();
    virtual void FontChanged();
    virtual void CaptionChanged();
    virtual void ColorChanged();
    virtual void EnabledChanged();
    virtual void VisibleChanged();
    virtual void AccessibleTextChanged();
    // What lies beneath the control changed: its parent, or the parent's colour.
    virtual void BeneathChanged() {}
    // The colour that shows beneath the control: that of the nearest panel or window it stands on.
    TColor ColourBeneath() const;

    int GetLeft() const { return left_; }
    void SetLeft(int v);
    int GetTop() const { return top_; }
    void SetTop(int v);
    virtual int GetWidth() const { return width_; }
    virtual void SetWidth(int v);
    virtual int GetHeight() const { return height_; }
    virtual void SetHeight(int v);
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool v);
    virtual bool GetVisible() const { return visible_; }
    virtual void SetVisible(bool v);
    String GetCaption() const { return caption_; }
    void SetCaption(String v);
    TColor GetColor() const { return color_; }
    void SetColor(TColor v);
    int GetTabOrder() const { return tabOrder_; }
    void SetTabOrder(int v) { tabOrder_ = v; }
    TWinControl* GetParent() const { return parent_; }
    void SetParent(TWinControl* v);
    String GetAccessibleName() const { return accessibleName_; }
    void SetAccessibleName(String v);
    String GetAccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(String v);

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    String caption_;
    TColor color_ = clBtnFace;
    TFont font_;
    String accessibleName_;
    String accessibleDescription_;

    // The player's click, as the view reports it whatever the control's state.
    void NativeClick() override;

  private:
    friend class TForm;
    std::unique_ptr<native::View> view_;
    TWinControl* parent_ = nullptr;
    int tabOrder_ = -1;

  public:
    Property<TControl, int, &TControl::GetLeft, &TControl::SetLeft> Left{this};
    Property<TControl, int, &TControl::GetTop, &TControl::SetTop> Top{this};
    Property<TControl, int, &TControl::GetWidth, &TControl::SetWidth> Width{this};
    Property<TControl, int, &TControl::GetHeight, &TControl::SetHeight> Height{this};
    Property<TControl, bool, &TControl::GetEnabled, &TControl::SetEnabled> Enabled{this};
    Property<TControl, bool, &TControl::GetVisible, &TControl::SetVisible> Visible{this};
    Property<TControl, String, &TControl::GetCaption, &TControl::SetCaption> Caption{this};
    Property<TControl, TColor, &TControl::GetColor, &TControl::SetColor> Color{this};
    Property<TControl, int, &TControl::GetTabOrder, &TControl::SetTabOrder> TabOrder{this};
    Property<TControl, TWinControl*, &TControl::GetParent, &TControl::SetParent> Parent{this};
    // What assistive technology reads for the control: a short name and a longer description. Empty,
    // the front end's own default stands (a button's caption, say). Nothing on screen changes.
    Property<TControl, String, &TControl::GetAccessibleName, &TControl::SetAccessibleName> AccessibleName{
        this};
    Property<TControl, String, &TControl::GetAccessibleDescription, &TControl::SetAccessibleDescription>
        AccessibleDescription{this};
};

// A control that holds other controls.
class TWinControl : public TControl {
  public:
    using TControl::TControl;
    const std::vector<TControl*>& Controls() const { return controls_; }

  private:
    friend class TControl;
    std::vector<TControl*> controls_;
};

// A box in its colour with raised or lowered edges, holding other controls. Its face is drawn here, the
// same pixels on every front end, and shown as an image's picture is; the caption is the view's.
class TPanel : public TWinControl {
  public:
    explicit TPanel(TComponent* AOwner);

  protected:
    void BoundsChanged() override;
    void ColorChanged() override;

  private:
    TBevelCut GetBevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut v);
    TBevelCut GetBevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut v);
    int GetBevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int v);
    void PaintFace();

    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    detail::Surface face_;

  public:
    Property<TPanel, TBevelCut, &TPanel::GetBevelOuter, &TPanel::SetBevelOuter> BevelOuter{this};
    Property<TPanel, TBevelCut, &TPanel::GetBevelInner, &TPanel::SetBevelInner> BevelInner{this};
    Property<TPanel, int, &TPanel::GetBevelWidth, &TPanel::SetBevelWidth> BevelWidth{this};
};

class TGroupBox : public TWinControl {
  public:
    explicit TGroupBox(TComponent* AOwner);
};

// A lowered or raised box drawn around other controls, beneath them; inside its frame the colour beneath
// shows. Its face is drawn here and shown as an image's picture is.
class TBevel : public TControl {
  public:
    explicit TBevel(TComponent* AOwner);

  protected:
    void BoundsChanged() override;
    void BeneathChanged() override;

  private:
    TBevelShape GetShape() const { return shape_; }
    void SetShape(TBevelShape v);
    TBevelStyle GetStyle() const { return style_; }
    void SetStyle(TBevelStyle v);
    void PaintFace();

    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
    detail::Surface face_;

  public:
    Property<TBevel, TBevelShape, &TBevel::GetShape, &TBevel::SetShape> Shape{this};
    Property<TBevel, TBevelStyle, &TBevel::GetStyle, &TBevel::SetStyle> Style{this};
};

// A line of text. With AutoSize it takes the size of its text; a Width set afterwards is kept and the text
// beyond it is cut off.
class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* AOwner);
    bool AutoSize = true;

  protected:
    void CaptionChanged() override;
    void FontChanged() override;

  private:
    void FitText();
};

// Text like a label's, as a control of its own.
class TStaticText : public TLabel {
  public:
    using TLabel::TLabel;
};

// Lines of text kept in order.
class TStrings {
  public:
    void Clear();
    void Add(const String& S);
    int Count() const { return int(lines_.size()); }
    const String& operator[](int i) const { return lines_.at(std::size_t(i)); }
    // The lines joined by "\n".
    String Text() const;
    std::function<void()> OnChange;

  private:
    std::vector<String> lines_;
};

// A multi-line text box. Disabled, it is greyed and its text cannot be focused or selected.
class TMemo : public TControl {
  public:
    explicit TMemo(TComponent* AOwner);
    TStrings* const Lines = &lines_;

  public:
    bool CanFocus() const override { return true; }

  private:
    TStrings lines_;
};

// Shows a bitmap at its own size from the top-left corner. Its Canvas makes, on first use, a white bitmap
// of the control's size and keeps it.
class TImage : public TControl {
  public:
    explicit TImage(TComponent* AOwner);

  private:
    TBitmap* GetPicture() const { return const_cast<TBitmap*>(&picture_); }
    TCanvas* GetCanvas() const;
    void BoundsChanged() override;
    void BeneathChanged() override;
    // Shows the picture; where it leaves part of the control uncovered (a smaller picture, none drawn
    // yet), the picture over the colour beneath, made here, so that every front end shows the same pixels.
    void Present();
    void PictureChanged(const TRect& r);
    TBitmap picture_;
    detail::Surface backdrop_;
    const detail::Surface* shown_ = nullptr;

  public:
    ReadOnly<TImage, TBitmap*, &TImage::GetPicture> Picture{this};
    ReadOnly<TImage, TCanvas*, &TImage::GetCanvas> Canvas{this};
};

// What glyph buttons share: a 32 x 16 glyph of two images, the first shown normally, the second while
// disabled. The glyph's bottom-left pixel gives its transparent colour.
class TGlyphButton : public TControl {
  public:
    TBitmap* const Glyph = &glyph_;

  protected:
    TGlyphButton(TComponent* AOwner, native::ViewKind kind);

  private:
    void GlyphChanged();
    TBitmap glyph_;
};

// A flat button with a glyph; it never takes the focus.
class TSpeedButton : public TGlyphButton {
  public:
    explicit TSpeedButton(TComponent* AOwner);
};

// A push button with a glyph and a caption; it takes the keyboard focus.
class TBitBtn : public TGlyphButton {
  public:
    explicit TBitBtn(TComponent* AOwner);
    bool CanFocus() const override { return true; }
    bool KeyDown(Word Key, TShiftStates Shift) override;
    bool KeyUp(Word Key, TShiftStates Shift) override;
    void FocusLeft() override;

  private:
    // Space is held on the button: it shows pressed, and is pressed as Space is let go.
    bool held_ = false;
};

// Radio buttons with the same parent exclude each other. OnClick runs each time one changes from unchecked
// to checked, by mouse, keyboard or program; clicking the checked one runs nothing. Tab stops only at the
// checked button of a group (at its first button while none is checked), so the focus comes to the level
// in force; the arrow keys move the check through the group.
class TRadioButton : public TControl {
  public:
    explicit TRadioButton(TComponent* AOwner);
    void Click() override;
    bool CanFocus() const override { return true; }
    bool IsTabStop() const override;
    // The arrow keys move the check to the group's next or previous enabled button in tab order.
    bool KeyDown(Word Key, TShiftStates Shift) override;

  private:
    std::vector<TRadioButton*> Group() const;
    bool GetChecked() const { return checked_; }
    void SetChecked(bool v);
    bool checked_ = false;

  public:
    Property<TRadioButton, bool, &TRadioButton::GetChecked, &TRadioButton::SetChecked> Checked{this};
};

} // namespace vcl
