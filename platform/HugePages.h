#pragma once
// Large arrays filled once from end to end (a data file's bytes, the tables
// read from them) ask the kernel for 2 MiB pages: a few hundred MB in 4 KiB
// pages cost tens of thousands of page faults, a fifth of the CPU of a
// million-plant Compute. Only advice: where the kernel gives no huge pages,
// nothing changes.

#include <cstddef>
#include <vector>

namespace lignovar {

// Huge pages for the 2 MiB-aligned part of the bytes from data on, if any.
void advisingHugePages(void* data, size_t bytes);

// ... for the room a vector has reserved.
template <class T>
void advisingHugePages(std::vector<T>& values)
{
    advisingHugePages(values.data(), values.capacity() * sizeof(T));
}

} // namespace lignovar
