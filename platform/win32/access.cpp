// The accessible objects of the program's windows and controls, and its announcements (see access.h).
// The system's standard object for a window gives only its caption and the role "client", and Wine's none
// for a button; the game's own object gives what the shared classes said of each control.
#include "access.h"
#include "winfrontend.h"

#include <commctrl.h>
#include <oleacc.h>

#include <map>

namespace vcl::win32::access {

namespace {

struct Entry {
    bool window = false;
    native::ViewKind kind = native::ViewKind::Panel;
    WindowRole role = WindowRole::Window;
    std::wstring name, description;
};

std::map<HWND, Entry>& Entries() {
    static std::map<HWND, Entry> entries;
    return entries;
}

const Entry* Find(HWND hwnd) {
    const auto it = Entries().find(hwnd);
    return it == Entries().end() ? nullptr : &it->second;
}

std::wstring TextOf(HWND hwnd) {
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

// A caption without its access mark ("はい(&Y)" reads "はい(Y)"), and the key it marks.
std::wstring WithoutMark(const std::wstring& caption, wchar_t* key = nullptr) {
    std::wstring out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) {
            ++i;
            if (key && caption[i] != L'&' && !*key) *key = caption[i];
        }
        out += caption[i];
    }
    return out;
}

LONG RoleOf(const Entry& e) {
    if (e.window) return e.role == WindowRole::Alert ? ROLE_SYSTEM_ALERT : ROLE_SYSTEM_CLIENT;
    using enum native::ViewKind;
    switch (e.kind) {
    case Panel: return ROLE_SYSTEM_PANE;
    case GroupBox: return ROLE_SYSTEM_GROUPING;
    case Bevel: return ROLE_SYSTEM_SEPARATOR;
    case Label: return ROLE_SYSTEM_STATICTEXT;
    case Memo: return ROLE_SYSTEM_TEXT;
    case Image: return ROLE_SYSTEM_GRAPHIC;
    case SpeedButton:
    case BitBtn: return ROLE_SYSTEM_PUSHBUTTON;
    case RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
    }
    return ROLE_SYSTEM_CLIENT;
}

bool IsButton(const Entry& e) {
    using enum native::ViewKind;
    return !e.window && (e.kind == SpeedButton || e.kind == BitBtn || e.kind == RadioButton);
}

BSTR Bstr(const std::wstring& s) {
    return s.empty() ? nullptr : SysAllocStringLen(s.data(), UINT(s.size()));
}

bool Self(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The object of one window: what the shared classes said of it, the rest from the standard object.
class Accessible final : public IAccessible {
  public:
    Accessible(HWND hwnd, IAccessible* standard) : hwnd_(hwnd), standard_(standard) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) || IsEqualIID(iid, __uuidof(IAccessible))) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG n = InterlockedDecrement(&refs_);
        if (n == 0) {
            standard_->Release();
            delete this;
        }
        return ULONG(n);
    }

    // IDispatch: the standard object's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return standard_->GetTypeInfoCount(n); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID lcid, ITypeInfo** info) override {
        return standard_->GetTypeInfo(i, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT n, LCID lcid, DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, n, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT* arg) override {
        return standard_->Invoke(id, iid, lcid, flags, params, result, info, arg);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override { return standard_->get_accChildCount(n); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        const Entry* e = Find(hwnd_);
        if (!name) return E_POINTER;
        if (!Self(child) || !e) return standard_->get_accName(child, name);
        const std::wstring text = e->name.empty() ? WithoutMark(TextOf(hwnd_)) : e->name;
        // A memo's text is its value, not its name.
        *name = !e->window && e->kind == native::ViewKind::Memo && e->name.empty() ? nullptr : Bstr(text);
        return *name ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        const Entry* e = Find(hwnd_);
        if (!value) return E_POINTER;
        if (Self(child) && e && !e->window && e->kind == native::ViewKind::Memo) {
            *value = Bstr(TextOf(hwnd_));
            return *value ? S_OK : S_FALSE;
        }
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        const Entry* e = Find(hwnd_);
        if (!description) return E_POINTER;
        if (!Self(child) || !e) return standard_->get_accDescription(child, description);
        *description = Bstr(e->description);
        return *description ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        const Entry* e = Find(hwnd_);
        if (!role) return E_POINTER;
        if (!Self(child) || !e) return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = RoleOf(*e);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const Entry* e = Find(hwnd_);
        if (!state) return E_POINTER;
        if (!Self(child) || !e) return standard_->get_accState(child, state);
        LONG s = 0;
        if (!IsWindowVisible(hwnd_)) s |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(hwnd_)) s |= STATE_SYSTEM_UNAVAILABLE;
        // The kinds that take the focus (the shared classes move it among them).
        using enum native::ViewKind;
        if (!e->window && (e->kind == BitBtn || e->kind == Memo || e->kind == RadioButton)) s |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == hwnd_) s |= STATE_SYSTEM_FOCUSED;
        if (!e->window && e->kind == native::ViewKind::RadioButton) {
            if (const auto* view = dynamic_cast<const Win32View*>(Handler::Of(hwnd_)); view && view->Checked())
                s |= STATE_SYSTEM_CHECKED;
        }
        if (!e->window && e->kind == native::ViewKind::Memo && (GetWindowLongPtrW(hwnd_, GWL_STYLE) & ES_READONLY))
            s |= STATE_SYSTEM_READONLY;
        if (e->window && GetForegroundWindow() == hwnd_) s |= STATE_SYSTEM_FOCUSABLE;
        state->vt = VT_I4;
        state->lVal = s;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        const Entry* e = Find(hwnd_);
        if (!shortcut) return E_POINTER;
        if (!Self(child) || !e || !IsButton(*e)) return standard_->get_accKeyboardShortcut(child, shortcut);
        wchar_t key = 0;
        WithoutMark(TextOf(hwnd_), &key);
        *shortcut = key ? Bstr(std::wstring(L"Alt+") + wchar_t(towupper(key))) : nullptr;
        return *shortcut ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        const Entry* e = Find(hwnd_);
        if (!action) return E_POINTER;
        if (!Self(child) || !e || !IsButton(*e)) return standard_->get_accDefaultAction(child, action);
        *action = Bstr(e->kind == native::ViewKind::RadioButton ? L"Check" : L"Press");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return standard_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT child) override {
        return standard_->accLocation(x, y, w, h, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG dir, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(dir, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    // A button is pressed as by a click: the shared class decides what that does (nothing while disabled).
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        const Entry* e = Find(hwnd_);
        if (!Self(child) || !e || !IsButton(*e)) return standard_->accDoDefaultAction(child);
        auto* view = dynamic_cast<Win32View*>(Handler::Of(hwnd_));
        if (!view || !view->Events()) return DISP_E_MEMBERNOTFOUND;
        HWND hwnd = hwnd_;
        native::ViewEvents* events = view->Events();
        // Not from inside the reader's call: the click may open a modal window.
        native::Platform().RunLater([hwnd, events] {
            if (IsWindow(hwnd)) events->NativeClick();
        });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    LONG refs_ = 1;
    HWND hwnd_;
    IAccessible* standard_;
};

// Answers WM_GETOBJECT for the client area before the window's own procedure; forgets the window as it goes.
LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    if (msg == WM_GETOBJECT && LONG(lp) == OBJID_CLIENT && Find(hwnd)) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&standard)))) {
            auto* object = new Accessible(hwnd, standard);
            const LRESULT result = LresultFromObject(__uuidof(IAccessible), wp, object);
            object->Release();
            return result;
        }
    }
    if (msg == WM_NCDESTROY) {
        Entries().erase(hwnd);
        RemoveWindowSubclass(hwnd, &Subclass, 0);
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

void Add(HWND hwnd, Entry entry) {
    if (!hwnd) return;
    // The objects are handed out through COM, in this thread's apartment.
    static const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    (void)com;
    const bool known = Find(hwnd) != nullptr;
    Entries()[hwnd] = std::move(entry);
    if (!known) SetWindowSubclass(hwnd, &Subclass, 0, 0);
}

// ---- Announcements --------------------------------------------------------------------------------------

// UiaRaiseNotificationEvent (Windows 10 1709) and the host provider of a window, from UIAutomationCore.dll
// where the system has it.
using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, BSTR words, BSTR activity);
constexpr int kNotificationOther = 4, kProcessingMostRecent = 3;

struct Uia {
    HostProvider host = nullptr;
    RaiseNotification raise = nullptr;
};

const Uia& UiaCalls() {
    static const Uia calls = [] {
        Uia u;
        if (HMODULE core = LoadLibraryW(L"UIAutomationCore.dll")) {
            u.host = reinterpret_cast<HostProvider>(reinterpret_cast<void*>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
            u.raise = reinterpret_cast<RaiseNotification>(
                reinterpret_cast<void*>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
        }
        return u;
    }();
    return calls;
}

bool Notify(HWND hwnd, const std::wstring& words) {
    const Uia& uia = UiaCalls();
    if (!uia.host || !uia.raise) return false;
    IUnknown* provider = nullptr;
    if (FAILED(uia.host(hwnd, &provider)) || !provider) return false;
    BSTR text = SysAllocString(words.c_str());
    BSTR activity = SysAllocString(L"HueCracker");
    const HRESULT hr = uia.raise(provider, kNotificationOther, kProcessingMostRecent, text, activity);
    SysFreeString(text);
    SysFreeString(activity);
    provider->Release();
    return SUCCEEDED(hr);
}

constexpr wchar_t kLiveClass[] = L"HcLive";

// The live region of a window: a child of one pixel outside its client area, so it covers nothing, whose
// name is the words; an alert event on it has a reader speak them.
HWND LiveRegionOf(HWND top, bool make) {
    if (HWND child = FindWindowExW(top, nullptr, kLiveClass, nullptr); child || !make) return child;
    static const bool registered = [] {
        WNDCLASSEXW live{sizeof live, 0, &DefWindowProcW, 0, 0, GetModuleHandleW(nullptr), nullptr, nullptr, nullptr,
                         nullptr, kLiveClass, nullptr};
        return RegisterClassExW(&live) != 0;
    }();
    (void)registered;
    HWND live = CreateWindowExW(WS_EX_TRANSPARENT | WS_EX_NOACTIVATE, kLiveClass, L"", WS_CHILD | WS_VISIBLE, -1, -1, 1,
                                1, top, nullptr, GetModuleHandleW(nullptr), nullptr);
    Entry entry;
    entry.window = true;
    entry.role = WindowRole::Alert;
    Add(live, entry);
    return live;
}

} // namespace

void Expose(HWND hwnd, native::ViewKind kind) {
    Entry entry;
    entry.kind = kind;
    if (const Entry* old = Find(hwnd)) entry.name = old->name, entry.description = old->description;
    Add(hwnd, std::move(entry));
}

void Expose(HWND hwnd, WindowRole role) {
    Entry entry;
    entry.window = true;
    entry.role = role;
    if (const Entry* old = Find(hwnd)) entry.name = old->name, entry.description = old->description;
    Add(hwnd, std::move(entry));
}

void SetRole(HWND hwnd, WindowRole role) {
    Expose(hwnd, role);
    if (role == WindowRole::Alert && IsWindowVisible(hwnd))
        NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void SetName(HWND hwnd, const std::wstring& name) {
    if (const auto it = Entries().find(hwnd); it != Entries().end()) it->second.name = name;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void SetDescription(HWND hwnd, const std::wstring& description) {
    if (const auto it = Entries().find(hwnd); it != Entries().end()) it->second.description = description;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void Announce(HWND hwnd, const std::wstring& words) {
    if (words.empty()) return;
    if (Notify(hwnd, words)) return;
    HWND top = GetAncestor(hwnd, GA_ROOT);
    HWND live = LiveRegionOf(top ? top : hwnd, true);
    // The words are its name and its description, which a reader reads as the region changes.
    SetWindowTextW(live, words.c_str());
    if (const auto it = Entries().find(live); it != Entries().end()) it->second.description = words;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, live, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, live, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, live, OBJID_CLIENT, CHILDID_SELF);
}

HWND LiveRegion(HWND hwnd) {
    HWND top = GetAncestor(hwnd, GA_ROOT);
    return LiveRegionOf(top ? top : hwnd, false);
}

} // namespace vcl::win32::access
