// Objects, ownership, properties, events and the layer's errors.
#pragma once

#include "Types.h"

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace vcl {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler receives the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds a handler method of a window to an event, as a form resource wires it.
template <class Form>
TNotifyEvent Handler(Form* form, void (Form::*method)(TObject*)) {
    return [form, method](TObject* sender) { (form->*method)(sender); };
}

// A component belongs to an owner, which destroys it, and removes itself from the owner when it goes first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int i) const { return components_.at(std::size_t(i)); }

protected:
    // Destroys the owned components, newest first, so children go before their parents.
    void DestroyComponents();

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

// A property reads and writes through its owner's accessors, so `Panel1->Width = 450` reads like the design.
template <class Owner, class T, T (Owner::*Get)() const, void (Owner::*Set)(T)>
class Property {
public:
    explicit Property(Owner* owner) : owner_(owner) {}
    Property(const Property&) = delete;

    operator T() const { return (owner_->*Get)(); }
    Property& operator=(T value) {
        (owner_->*Set)(std::move(value));
        return *this;
    }
    Property& operator=(const Property& other) { return *this = static_cast<T>(other); }
    auto operator->() const
        requires std::is_pointer_v<T>
    {
        return (owner_->*Get)();
    }

private:
    Owner* owner_;
};

// A read-only property.
template <class Owner, class T, T (Owner::*Get)() const>
class ReadOnly {
public:
    explicit ReadOnly(Owner* owner) : owner_(owner) {}
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;
    operator T() const { return (owner_->*Get)(); }
    auto operator->() const
        requires std::is_pointer_v<T>
    {
        return (owner_->*Get)();
    }

private:
    Owner* owner_;
};

// The layer's error: what a failing platform call raises, with a message for the player.
class Exception : public std::runtime_error {
public:
    explicit Exception(const String& message) : std::runtime_error(message) {}
    String Message() const { return what(); }
};

// A file that cannot be opened.
class EFOpenError : public Exception {
    using Exception::Exception;
};

// A file that opens but holds no valid picture.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

} // namespace vcl
