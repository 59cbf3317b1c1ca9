/*
 * Asks the kernel for huge pages strictly inside the given bytes, and does nothing where
 * MADV_HUGEPAGE is undefined.
 */
#include "platform/HugePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace lignovar {

void advisingHugePages([[maybe_unused]] void* data, [[maybe_unused]] size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t hugePage = std::uintptr_t{1} << 21;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Start rounds up, end down: 4 MiB from address 3 MiB leaves 4 to 6 MiB, one huge page.
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(hugePage - 1);
    // Advice only: a refusal leaves the pages as they are.
    if (data != nullptr && end > first)
        (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

} // namespace lignovar
