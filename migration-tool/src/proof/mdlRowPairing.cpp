#include "mdlRowPairing.h"

#include <algorithm>
#include <unordered_map>

std::string FormText(const std::vector<std::optional<std::string>>& values) {
  std::string form;
  for (const std::optional<std::string>& value : values) {
    // Length-prefixed, so that no two rows run together into the same text.
    form += value ? std::to_string(value->size()) + ":" + *value : std::string("-");
  }
  return form;
}

std::uint64_t RowDigest(const std::vector<std::optional<std::string>>& values) {
  return std::hash<std::string>{}(FormText(values));
}

namespace {

constexpr std::size_t kWindow = 64;
constexpr std::size_t kCandidatesPerRow = 4;

// How alike two rows are: the values that are the same, and the values that say anything (a
// column that is NULL on both sides tells two rows apart from none).
struct TLikeness {
  std::size_t same = 0, telling = 0;
};

TLikeness Likeness(const TRowForms& expected, const TRowForms& actual, const TSameValue& same) {
  TLikeness likeness;
  for (std::size_t i = 0; i < expected.Values.size() && i < actual.Values.size(); ++i) {
    if (!expected.Values[i] && !actual.Values[i]) continue;
    ++likeness.telling;
    if (same(i, expected.Values[i], actual.Values[i])) ++likeness.same;
  }
  return likeness;
}

}  // namespace

TRowPairing PairRows(const std::vector<TRowForms>& expected, const std::vector<TRowForms>& actual,
                     const TSameValue& same) {
  TRowPairing pairing;
  std::vector<bool> expectedPaired(expected.size(), false), actualPaired(actual.size(), false);
  std::unordered_multimap<std::uint64_t, std::size_t> byDigest;
  for (std::size_t a = 0; a < actual.size(); ++a) byDigest.emplace(RowDigest(actual[a].Values), a);
  for (std::size_t e = 0; e < expected.size(); ++e) {
    auto [first, last] = byDigest.equal_range(RowDigest(expected[e].Values));
    for (auto it = first; it != last; ++it) {
      if (actual[it->second].Values != expected[e].Values) continue;
      pairing.Pairs.emplace_back(e, it->second);
      expectedPaired[e] = actualPaired[it->second] = true;
      byDigest.erase(it);
      break;
    }
  }
  // The rows left, in order; a row is compared with the rows near its own position only.
  std::vector<std::size_t> expectedOpen, actualOpen;
  for (std::size_t e = 0; e < expected.size(); ++e) {
    if (!expectedPaired[e]) expectedOpen.push_back(e);
  }
  for (std::size_t a = 0; a < actual.size(); ++a) {
    if (!actualPaired[a]) actualOpen.push_back(a);
  }
  struct TCandidate {
    std::size_t same, distance, e, a;
  };
  // The most alike first; of equally alike ones the nearest.
  const auto better = [](const TCandidate& x, const TCandidate& y) {
    return x.same != y.same ? x.same > y.same : x.distance < y.distance;
  };
  std::vector<TCandidate> candidates, ofRow;
  for (std::size_t i = 0; i < expectedOpen.size(); ++i) {
    ofRow.clear();
    const std::size_t from = i > kWindow ? i - kWindow : 0;
    for (std::size_t j = from; j < actualOpen.size() && j <= i + kWindow; ++j) {
      const TLikeness likeness = Likeness(expected[expectedOpen[i]], actual[actualOpen[j]], same);
      if (likeness.same == 0 || 2 * likeness.same < likeness.telling) continue;
      ofRow.push_back({likeness.same, i > j ? i - j : j - i, expectedOpen[i], actualOpen[j]});
    }
    // A few candidates per row keep the memory small.
    const std::size_t kept = std::min<std::size_t>(ofRow.size(), kCandidatesPerRow);
    std::partial_sort(ofRow.begin(), ofRow.begin() + static_cast<std::ptrdiff_t>(kept), ofRow.end(),
                      better);
    candidates.insert(candidates.end(), ofRow.begin(),
                      ofRow.begin() + static_cast<std::ptrdiff_t>(kept));
  }
  std::sort(candidates.begin(), candidates.end(), better);
  for (const TCandidate& candidate : candidates) {
    if (expectedPaired[candidate.e] || actualPaired[candidate.a]) continue;
    pairing.Pairs.emplace_back(candidate.e, candidate.a);
    expectedPaired[candidate.e] = actualPaired[candidate.a] = true;
  }
  for (std::size_t e = 0; e < expected.size(); ++e) {
    if (!expectedPaired[e]) pairing.ExpectedLeft.push_back(e);
  }
  for (std::size_t a = 0; a < actual.size(); ++a) {
    if (!actualPaired[a]) pairing.ActualLeft.push_back(a);
  }
  return pairing;
}
