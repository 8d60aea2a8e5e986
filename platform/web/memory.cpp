// The C library's block copy and fill, as the WebAssembly instructions that do them whole: the library's own
// (built for size) go a byte at a time, and the program's start fills and copies whole pictures.
#include <cstddef>

extern "C" {

void* memset(void* to, int byte, std::size_t size) {
    __builtin_memset(to, byte, size);
    return to;
}

void* memcpy(void* to, const void* from, std::size_t size) {
    __builtin_memmove(to, from, size);
    return to;
}

void* memmove(void* to, const void* from, std::size_t size) {
    __builtin_memmove(to, from, size);
    return to;
}

}
