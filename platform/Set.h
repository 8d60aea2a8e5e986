// A small set of enumeration values: `Icons << biMinimize` includes, `Icons >> biMaximize` excludes.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace vcl {

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E e : values) bits_ |= Bit(e);
    }
    // Free functions, so that a set property converts on the left as well.
    friend constexpr TSet operator<<(TSet s, E e) { return FromBits(s.bits_ | Bit(e)); }
    friend constexpr TSet operator>>(TSet s, E e) { return FromBits(s.bits_ & ~Bit(e)); }
    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet s;
        s.bits_ = bits;
        return s;
    }
    std::uint32_t bits_ = 0;
};

} // namespace vcl
