#pragma once
// The one guard for an index that comes from a scene or a press (a relay's parameterInt, a
// section number): whether it names an entry, and that entry when it is set.
#include <vector>

#include "engine/core/handle.h"

namespace eng {

// True when i indexes v; negative indices never do.
template <class V>
constexpr bool InRange(const V& v, int i) noexcept {
  return i >= 0 && static_cast<size_t>(i) < v.size();
}

// v[i] when i indexes v and the reference there is set and alive; null otherwise.
template <class T>
T* EntryAt(const std::vector<Ref<T>>& v, int i) {
  return InRange(v, i) ? v[static_cast<size_t>(i)].get() : nullptr;
}

// &v[i] when i indexes v (a list of records); null otherwise.
template <class T>
T* RecordAt(std::vector<T>& v, int i) {
  return InRange(v, i) ? &v[static_cast<size_t>(i)] : nullptr;
}

}  // namespace eng
