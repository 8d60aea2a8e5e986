// The controls a window is built from: panels, group boxes, bevels, labels, texts, memos, images and buttons.
#pragma once

#include "Graphics.h"
#include "NativeTypes.h"

#include <vector>

namespace vcl {

class TWinControl;

enum class TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised };
using enum TBevelCut;
enum class TBevelShape : std::uint8_t { bsBox, bsFrame };
using enum TBevelShape;
enum class TBevelStyle : std::uint8_t { bsLowered, bsRaised };
using enum TBevelStyle;

// Anything placed on a window. Left and Top are relative to the parent.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // Raises OnClick, as a click of the player does.
    virtual void Click();
    NativeWidget* Widget() const { return widget_; }
    // Tells assistive technology (a screen reader) of a change of the control, with the words to speak
    // now, e.g. the line a guess added to a history. Nothing on screen changes.
    void Announce(const String& Text);

    TNotifyEvent OnClick;
    TFont* const Font = &font_;

protected:
    // Each kind of control makes its widget in its constructor and hands it over here.
    void AttachWidget(NativeWidget* widget);
    virtual void FontChanged();
    virtual void CaptionChanged() {}
    virtual void ColorChanged() {}

    virtual int GetLeft() const;
    virtual void SetLeft(int v);
    virtual int GetTop() const;
    virtual void SetTop(int v);
    virtual int GetWidth() const;
    virtual void SetWidth(int v);
    virtual int GetHeight() const;
    virtual void SetHeight(int v);
    virtual bool GetEnabled() const;
    virtual void SetEnabled(bool v);
    virtual bool GetVisible() const;
    virtual void SetVisible(bool v);
    String GetCaption() const { return caption_; }
    void SetCaption(String v);
    TColor GetColor() const { return color_; }
    void SetColor(TColor v);
    int GetTabOrder() const { return tabOrder_; }
    void SetTabOrder(int v);
    TWinControl* GetParent() const { return parent_; }
    void SetParent(TWinControl* v);
    String GetAccessibleName() const { return accessibleName_; }
    void SetAccessibleName(String v);
    String GetAccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(String v);

    String caption_;
    TColor color_ = clBtnFace;
    bool visible_ = true;

private:
    NativeWidget* widget_ = nullptr;
    TWinControl* parent_ = nullptr;
    int tabOrder_ = -1;
    TFont font_;
    String accessibleName_;
    String accessibleDescription_;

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
    Property<TControl, String, &TControl::GetAccessibleName, &TControl::SetAccessibleName> AccessibleName{this};
    Property<TControl, String, &TControl::GetAccessibleDescription, &TControl::SetAccessibleDescription>
        AccessibleDescription{this};
};

// A control that holds other controls.
class TWinControl : public TControl {
public:
    using TControl::TControl;
    // The widget children are placed on.
    virtual NativeWidget* ClientWidget() const { return Widget(); }
    const std::vector<TControl*>& Controls() const { return controls_; }

private:
    friend class TControl;
    std::vector<TControl*> controls_;
};

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);

private:
    TBevelCut GetBevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut v);
    TBevelCut GetBevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut v);
    int GetBevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int v);
    void CaptionChanged() override;
    void ColorChanged() override;

    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    friend class PanelWidget;

public:
    Property<TPanel, TBevelCut, &TPanel::GetBevelOuter, &TPanel::SetBevelOuter> BevelOuter{this};
    Property<TPanel, TBevelCut, &TPanel::GetBevelInner, &TPanel::SetBevelInner> BevelInner{this};
    Property<TPanel, int, &TPanel::GetBevelWidth, &TPanel::SetBevelWidth> BevelWidth{this};
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);

private:
    void CaptionChanged() override;
};

// A lowered or raised box drawn around other controls.
class TBevel : public TControl {
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;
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
    void ColorChanged() override;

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
    std::function<void()> OnChange;

private:
    std::vector<String> lines_;
};

// A multi-line text box. Disabled, it is greyed and its text cannot be focused or selected.
class TMemo : public TControl {
public:
    explicit TMemo(TComponent* AOwner);
    TStrings* const Lines = &lines_;

private:
    void SetEnabled(bool v) override;
    void LinesChanged();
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
    TBitmap picture_;

public:
    ReadOnly<TImage, TBitmap*, &TImage::GetPicture> Picture{this};
    ReadOnly<TImage, TCanvas*, &TImage::GetCanvas> Canvas{this};
};

// A button with a 32 x 16 glyph of two images: the first shown normally, the second while disabled. The
// glyph's bottom-left pixel gives its transparent colour.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    TBitmap* const Glyph = &glyph_;

private:
    TBitmap glyph_;
};

// A push button with a glyph and a caption; it takes the keyboard focus.
class TBitBtn : public TControl {
public:
    explicit TBitBtn(TComponent* AOwner);
    TBitmap* const Glyph = &glyph_;

private:
    void CaptionChanged() override;
    TBitmap glyph_;
};

// Radio buttons with the same parent exclude each other. OnClick runs each time one changes from unchecked
// to checked, by mouse, keyboard or program; clicking the checked one runs nothing.
class TRadioButton : public TControl {
public:
    explicit TRadioButton(TComponent* AOwner);

private:
    bool GetChecked() const;
    void SetChecked(bool v);
    void CaptionChanged() override;

public:
    Property<TRadioButton, bool, &TRadioButton::GetChecked, &TRadioButton::SetChecked> Checked{this};
};

} // namespace vcl
