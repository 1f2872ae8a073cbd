#pragma once
// Overwrites secrets (typed passwords, password digits) once they have served, in a way the compiler may
// not drop as a dead store.

#include <array>
#include <string.h>
#include <string>

inline void WipeSecret(std::string& secret)
{
    explicit_bzero(secret.data(), secret.capacity());
    secret.clear();
}

template <typename T, std::size_t N> void WipeSecret(std::array<T, N>& secret)
{
    explicit_bzero(secret.data(), sizeof(T) * N);
}

inline void WipeSecret(void* bytes, std::size_t count)
{
    explicit_bzero(bytes, count);
}
