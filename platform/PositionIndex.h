#pragma once
// A hashed index for tables kept as arrays: it stores 4-byte positions
// only, the records stay where they are.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lignovar {

// Positions of records found by a key the records hold: open addressing
// with linear probing over 4-byte positions, at most half full.
class PositionIndex {
public:
    static constexpr std::uint32_t none = 0xFFFFFFFF;

    // A well-mixed hash of a 64-bit key.
    static std::uint64_t hashing(std::uint64_t key)
    {
        key ^= key >> 33;
        key *= 0xFF51AFD7ED558CCDull;
        key ^= key >> 33;
        key *= 0xC4CEB9FE1A85EC53ull;
        key ^= key >> 33;
        return key;
    }

    // The position under hash whose record has the key (same(position)), or none.
    template <class Same>
    std::uint32_t find(std::uint64_t hash, const Same& same) const
    {
        if (slots_.empty())
            return none;
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint32_t position = slots_[i];
            if (position == none || same(position))
                return position;
        }
    }

    // Adds a position not yet in the index; hashOf(position) gives the hash
    // of any position already added (to spread them over a larger index).
    template <class HashOf>
    void insert(std::uint64_t hash, std::uint32_t position, const HashOf& hashOf)
    {
        if ((used_ + 1) * 2 > slots_.size()) {
            std::vector<std::uint32_t> old(slots_.empty() ? 16 : slots_.size() * 2, none);
            old.swap(slots_);
            for (const std::uint32_t stored : old)
                if (stored != none)
                    place(hashOf(stored), stored);
        }
        place(hash, position);
        ++used_;
    }

private:
    void place(std::uint64_t hash, std::uint32_t position)
    {
        const size_t mask = slots_.size() - 1;
        size_t i = hash & mask;
        while (slots_[i] != none)
            i = (i + 1) & mask;
        slots_[i] = position;
    }

    std::vector<std::uint32_t> slots_;
    size_t used_ = 0;
};

} // namespace lignovar
