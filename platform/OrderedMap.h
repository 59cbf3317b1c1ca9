#pragma once
// Every map of the data model iterates in the order its keys were first added
// (listings, sums and report rows follow that order) with hashed lookup.

#include <QHash>
#include <QString>
#include <tsl/ordered_map.h>

#include <functional>
#include <vector>

namespace lignovar {

template <class Key, class Value, class Hash = std::hash<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, std::equal_to<Key>, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

} // namespace lignovar
